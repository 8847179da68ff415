#pragma once

#include "core/model/UserInfoModel.h"

class TabBar;

// The badge of the mine tab "我的", counted the same way by every screen that counts it (the
// home tab keeps it up to date, the mine tab recounts it on its own), so it never changes
// with whichever counted last. From the user's record and the messaging client's unread counts
// it writes the badge counts into the record and picks the style: a number for what is
// unread, a dot for drafts when nothing is, or nothing.
class MineTabBadge {
public:
    enum Style { Dot = 0, Number = 1, None = 2 };
    static constexpr int mineTabIndex = 3;

    // Clears the unread state of the channel-list notices, then writes "user_draftCount",
    // "gift_received_new_count", "user_question_count" (new questions and answers for a user
    // who can be asked, "answer_droit" "1"; else answers to the user's own questions),
    // "user_newsCount" and "user_totalNew" as decimal text, and returns the style.
    static Style count(UserInfoModel& user);
    // Sets the bar's badge geometry and shows the style at the tab.
    static void show(TabBar* bar, Style style, const UserInfoModel& user, int index = mineTabIndex);

    // The records in the drafts archive; 0 when there is none or it does not read.
    static int draftCount();
};
