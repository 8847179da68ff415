#pragma once

#include "core/model/ArchivableRecord.h"

#include <memory>

// The user record of every people list, search result and user-info reply, filled by key from
// one reply object (keys it lacks are ignored). Besides the server's fields it carries a few the
// client sets itself: the mine tab's badge counts and the person page's shown list. Holders share one record by
// pointer, so a change is seen by all of them.
class UserInfoModel : public ArchivableRecord {
public:
// clang-format off
#define USER_INFO_FIELDS(F)                                                                   \
    F(tempStr) F(user_id) F(portrait_uri) F(user_name) F(nick_name) F(user_gender) F(user_area)     \
    F(user_birthday) F(attention_state) F(user_note) F(user_type)                                   \
    F(achievement_video_count) F(attention_count) F(praise_sent_count) F(fans_count)                \
    F(gift_received_count) F(gift_received_new_count) F(user_newsCount) F(user_draftCount)          \
    F(fans_new_count) F(unread_attention_count) F(unread_comment_count) F(unread_invitation_count)  \
    F(unread_praise_count) F(unread_atme_count) F(user_question_count) F(user_authentic)            \
    F(answer_droit) F(question_total) F(answer_total) F(play_total) F(question_price)               \
    F(question_all_total) F(user_totalNew)
    // clang-format on
    LUMEKO_RECORD_FIELDS(USER_INFO_FIELDS)
#undef USER_INFO_FIELDS

    // Which list the person page shows: 0 videos, 1 fans, 2 follows, 3 questions and answers.
    int homeType = 0;

    // "user_gender" "1" is a man; anything else a woman.
    bool isMale() const
    {
        return user_gender == QStringLiteral("1");
    }
    // A star (verified user) has a user type above 10; text that is no number counts as 0.
    bool isStar() const
    {
        return user_type.integerValue() > 10;
    }
    // A follow button shows the followed state only for exactly "true".
    bool isFollowed() const
    {
        return attention_state.isTrue();
    }
    // Exactly "false": not followed (anything else is unknown).
    bool isUnfollowed() const
    {
        return attention_state.isFalse();
    }
    // A follow change the server accepted, written back as it would send it.
    void setFollowed(bool followed)
    {
        attention_state = RecordValue::flag(followed);
    }
    // "answer_droit": "1" the person answers paid questions, "0" not (anything else is unknown).
    bool answersQuestions() const
    {
        return answer_droit == QStringLiteral("1");
    }
    bool refusesQuestions() const
    {
        return answer_droit == QStringLiteral("0");
    }
};

using UserInfoModelPtr = std::shared_ptr<UserInfoModel>;
