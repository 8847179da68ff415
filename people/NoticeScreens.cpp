/*
 * Gives NoticeRouter a factory for each notice list and for the new fans list, keyed by route
 * name. install() has to run before a route with one of these names is opened through its factory.
 */
#include "people/NoticeScreens.h"

#include "core/notices/NoticeRouter.h"
#include "people/CommentNoticesViewController.h"
#include "people/InvitationNoticesViewController.h"
#include "people/LikeNoticesViewController.h"
#include "people/MentionNoticesViewController.h"
#include "people/NewFansViewController.h"
#include "people/SystemNoticesViewController.h"

namespace {
// Each call of the factory makes a new screen and passes on the route's isPush before handing over
// ownership. Screen needs a default constructor and setIsPush().
template <class Screen> void registerScreen(const QString& routeName)
{
    NoticeRouter::setScreenFactory(routeName, [](const NoticeRoute& route) {
        auto screen = std::make_unique<Screen>();
        screen->setIsPush(route.isPush);
        return screen;
    });
}
}

// The route names are lookup keys and are kept exactly as spelled, even where they differ from the
// class names.
void NoticeScreens::install()
{
    registerScreen<CommentNoticesViewController>(QStringLiteral("CommentController"));
    registerScreen<NewFansViewController>(QStringLiteral("XinFriendController"));
    registerScreen<InvitationNoticesViewController>(QStringLiteral("InvatedViewController"));
    registerScreen<MentionNoticesViewController>(QStringLiteral("AtMyineViewController"));
    registerScreen<LikeNoticesViewController>(QStringLiteral("ReceiveFaceController"));
    registerScreen<SystemNoticesViewController>(QStringLiteral("SystemMessageViewController"));
}
