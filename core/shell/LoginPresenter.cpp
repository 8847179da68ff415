/*
 * Asks the router to open the login route from the current window's root; without a window or root
 * it returns false.
 */
#include "core/shell/LoginPresenter.h"

#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "platform/ui/Window.h"

bool LoginPresenter::presentLogin()
{
    Window* window = Window::current();
    ViewController* root = window ? window->rootViewController() : nullptr;
    return root && Router::open(ShellRoutes::login, root);
}
