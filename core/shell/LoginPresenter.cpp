#include "core/shell/LoginPresenter.h"

#include "core/shell/PlainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {
LoginPresenter::Maker& maker()
{
    static LoginPresenter::Maker current;
    return current;
}
}

void LoginPresenter::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

ViewController* LoginPresenter::makeLoginScreen()
{
    if (maker())
        if (ViewController* screen = maker()())
            return screen;
    return new PlainScreen(QStringLiteral("登录"));
}

bool LoginPresenter::presentLogin()
{
    Window* window = Window::current();
    ViewController* root = window ? window->rootViewController() : nullptr;
    if (!root)
        return false;
    return root->presentViewController(new NavigationController(makeLoginScreen()), true);
}
