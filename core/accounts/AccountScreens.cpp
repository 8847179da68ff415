/*
 * Binds the login route to the login screen, presented with animation and its default status.
 */
#include "core/accounts/AccountScreens.h"

#include "core/accounts/LoginViewController.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"

void AccountScreens::registerRoutes()
{
    Router::add(ShellRoutes::login, [](ViewController* root) { return LoginViewController::presentFrom(root, true); });
}
