#include "core/notices/NoticeRouter.h"

#include "core/notices/NoticeKinds.h"
#include "platform/services/ApplicationIconBadge.h"
#include "platform/services/MessagingClient.h"

namespace {
NoticeRoute listRoute(const QString& screen)
{
    NoticeRoute route;
    route.screen = screen;
    route.presentedModally = true;
    route.clearsUnread = true;
    return route;
}

NoticeRoute questionListRoute(int questionPushType)
{
    NoticeRoute route;
    route.screen = NoticeRouter::questionListScreen;
    route.presentedModally = true;
    route.questionPushType = questionPushType;
    return route;
}

const QHash<QString, QString>& listScreens()
{
    static const QHash<QString, QString> lists{
        {NoticeKinds::comment, NoticeRouter::commentsScreen},
        {NoticeKinds::attention, NoticeRouter::newFansScreen},
        {NoticeKinds::invitation, NoticeRouter::invitationsScreen},
        {NoticeKinds::atMe, NoticeRouter::mentionsScreen},
        {NoticeKinds::praiseVideo, NoticeRouter::likesScreen},
        {NoticeKinds::gift, NoticeRouter::giftsScreen},
        {NoticeKinds::system, NoticeRouter::systemScreen},
    };
    return lists;
}
}

QStringList NoticeRouter::screens()
{
    QStringList all = listScreens().values();
    all.sort();
    all << questionListScreen << questionDetailScreen;
    return all;
}

std::optional<NoticeRoute> NoticeRouter::routeFor(const QString& kind, const QString& questionId)
{
    const QHash<QString, QString>& lists = listScreens();
    if (const auto it = lists.constFind(kind); it != lists.constEnd())
        return listRoute(*it);
    if (kind == NoticeKinds::vipReceiveQuestion)
        return questionListRoute(0);
    if (kind == NoticeKinds::vipAnswerVip || kind == NoticeKinds::vipAnswerUser) {
        if (questionId.isEmpty())
            return questionListRoute(1);
        NoticeRoute route;
        route.screen = questionDetailScreen;
        route.presentedModally = true;
        route.questionID = questionId;
        return route;
    }
    return std::nullopt;
}

void NoticeRouter::route(const QString& kind, const ScreenMaker& make, const Presenter& presenter,
                         const QString& questionId)
{
    openScreen(kind, make, presenter, questionId);
    ApplicationIconBadge::shared().setApplicationIconBadgeNumber(0);
}

void NoticeRouter::openScreen(const QString& kind, const ScreenMaker& make, const Presenter& presenter,
                              const QString& questionId)
{
    const auto route = routeFor(kind, questionId);
    if (!route)
        return;
    std::unique_ptr<QWidget> screen = make ? make(*route) : nullptr;
    // Without a screen shown, the kind stays unread: the notice is not lost from the counts.
    if (!screen || !presenter || !presenter(std::move(screen)))
        return;
    if (route->clearsUnread)
        MessagingClient::shared().clearMessagesUnreadStatus(MessagingMessage::Private, kind);
}
