/*
 * Checks the sign-in before the target, so a signed-out tap leads to the login screen even when
 * the id is empty or there is no screen to push from.
 */
#include "shared/PersonOpener.h"

#include "core/session/Session.h"
#include "core/shell/LoginPresenter.h"
#include "core/shell/Router.h"
#include "platform/ui/NavigationController.h"
#include "shared/SharedRoutes.h"

void PersonOpener::open(ViewController* from, const QString& userId)
{
    if (!Session::isSignedIn()) {
        LoginPresenter::presentLogin();
        return;
    }
    if (NavigationController* nav = from ? from->navigationController() : nullptr; nav && !userId.isEmpty())
        nav->pushViewController(Router::open(SharedRoutes::personHome, userId, nullptr), true);
}
