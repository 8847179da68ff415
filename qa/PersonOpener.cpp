/*
 * Sends a request to see a person either to the login screen or onto the caller's navigation
 * stack; a caller without a navigation controller opens nothing.
 */
#include "qa/PersonOpener.h"

#include "core/session/Session.h"
#include "core/shell/LoginPresenter.h"
#include "platform/ui/NavigationController.h"
#include "playback/PersonHomePageFactory.h"

void PersonOpener::open(ViewController* from, const QString& userId)
{
    if (!Session::isSignedIn()) {
        LoginPresenter::presentLogin();
        return;
    }
    if (NavigationController* nav = from->navigationController(); nav && !userId.isEmpty())
        nav->pushViewController(PersonHomePageFactory::make(userId, nullptr), true);
}
