#include "core/notices/NoticeRouter.h"

#include "core/notices/NoticeKinds.h"
#include "platform/services/ApplicationIconBadge.h"
#include "platform/services/MessagingClient.h"

namespace {
NoticeRoute listRoute(const QString& screen)
{
    NoticeRoute route;
    route.screen = screen;
    route.isPush = QStringLiteral("YES");
    route.clearsUnread = true;
    return route;
}

NoticeRoute questionListRoute(int questionPushType)
{
    NoticeRoute route;
    route.screen = QStringLiteral("QuestionViewController");
    route.isPush = QStringLiteral("YES");
    route.questionPushType = questionPushType;
    return route;
}
}

QHash<QString, NoticeRouter::ScreenFactory>& NoticeRouter::factories()
{
    static QHash<QString, ScreenFactory> registered;
    return registered;
}

std::optional<NoticeRoute> NoticeRouter::routeFor(const QString& kind, const QString& questionId)
{
    static const QHash<QString, QString> lists{
        {NoticeKinds::comment, QStringLiteral("CommentController")},
        {NoticeKinds::attention, QStringLiteral("XinFriendController")},
        {NoticeKinds::invitation, QStringLiteral("InvatedViewController")},
        {NoticeKinds::atMe, QStringLiteral("AtMyineViewController")},
        {NoticeKinds::praiseVideo, QStringLiteral("ReceiveFaceController")},
        {NoticeKinds::gift, QStringLiteral("ReceivedGiftViewController")},
        {NoticeKinds::system, QStringLiteral("SystemMessageViewController")},
    };
    if (const auto it = lists.constFind(kind); it != lists.constEnd())
        return listRoute(*it);
    if (kind == NoticeKinds::vipReceiveQuestion)
        return questionListRoute(0);
    if (kind == NoticeKinds::vipAnswerVip || kind == NoticeKinds::vipAnswerUser) {
        if (questionId.isEmpty())
            return questionListRoute(1);
        NoticeRoute route;
        route.screen = QStringLiteral("DiviceQusetionDeatilViewController");
        route.isPushFlag = true;
        route.questionID = questionId;
        return route;
    }
    return std::nullopt;
}

void NoticeRouter::setScreenFactory(const QString& screen, ScreenFactory factory)
{
    factories().insert(screen, std::move(factory));
}

void NoticeRouter::removeScreenFactory(const QString& screen)
{
    factories().remove(screen);
}

bool NoticeRouter::hasScreenFactory(const QString& screen)
{
    return factories().contains(screen);
}

void NoticeRouter::route(const QString& kind, const Presenter& presenter, const QString& questionId)
{
    openScreen(kind, presenter, questionId);
    ApplicationIconBadge::shared().setApplicationIconBadgeNumber(0);
}

void NoticeRouter::openScreen(const QString& kind, const Presenter& presenter, const QString& questionId)
{
    const auto route = routeFor(kind, questionId);
    if (!route)
        return;
    const ScreenFactory factory = factories().value(route->screen);
    std::unique_ptr<QWidget> screen = factory ? factory(*route) : nullptr;
    // Without a screen shown, the kind stays unread: the notice is not lost from the counts.
    if (!screen || !presenter || !presenter(std::move(screen)))
        return;
    if (route->clearsUnread)
        MessagingClient::sharedClient().clearMessagesUnreadStatus(MessagingMessage::Private, kind);
}
