/*
 * Turns unread counts, the stored read state and the drafts archive into one badge for a tab.
 * count() gathers the numbers, leaves them as text in the user record and returns the style;
 * show() then draws that style with the total it reads back from the record. So count() has to run
 * on a record before show() is given it.
 */
#include "core/shell/MineTabBadge.h"

#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/shell/TabBarCustomBadge.h"
#include "platform/foundation/Archive.h"
#include "platform/services/MessagingClient.h"

namespace {
// The messaging client answers -1 for a conversation it does not have.
qint64 unread(const QString& kind)
{
    // A -1 let through would cancel a real item: 3 gifts and a -1 would add up to 2.
    return qMax(0, MessagingClient::shared().getUnreadCount(MessagingMessage::Private, kind));
}
}

MineTabBadge::Style MineTabBadge::count(UserInfoModel& user)
{
    MessagingClient::shared().clearMessagesUnreadStatus(MessagingMessage::Private, NoticeKinds::videoKind);
    const int drafts = draftCount();
    const qint64 gifts = unread(NoticeKinds::gift);
    const qint64 questions = user.answersQuestions()
        ? unread(NoticeKinds::vipReceiveQuestion) + unread(NoticeKinds::vipAnswerVip)
        : unread(NoticeKinds::vipAnswerUser);
    const qint64 news = NoticeReadState::unreadTotal().toLongLong();
    const qint64 total = news + questions + gifts;
    user.user_draftCount = QString::number(drafts);
    user.gift_received_new_count = QString::number(gifts);
    user.user_question_count = QString::number(questions);
    user.user_newsCount = QString::number(news);
    user.user_totalNew = QString::number(total);
    // Drafts stay out of the total: 2 gifts and 4 drafts give Number with 2, and the 4 drafts
    // alone give Dot.
    if (total != 0)
        return Number;
    return drafts != 0 ? Dot : None;
}

void MineTabBadge::show(TabBar* bar, Style style, const UserInfoModel& user, int index)
{
    TabBarCustomBadge::setTabIconWidth(bar, 50);
    TabBarCustomBadge::setBadgeTop(bar, 25);
    TabBarCustomBadge::setBadgeStyle(bar, style, user.user_totalNew.intValue(), index);
}

int MineTabBadge::draftCount()
{
    const std::optional<QVariant> drafts = Archive::read(AppFilePaths::draftsArchive());
    return drafts && drafts->typeId() == QMetaType::QVariantList ? int(drafts->toList().size()) : 0;
}
