#include "core/shell/LoginPresenter.h"

#include "core/accounts/LoginViewController.h"
#include "platform/ui/Window.h"

bool LoginPresenter::presentLogin()
{
    Window* window = Window::current();
    ViewController* root = window ? window->rootViewController() : nullptr;
    return root && LoginViewController::presentFrom(root, true);
}
