#pragma once

#include <functional>

class ViewController;

// Opens the login screen over the app: inside a new navigation controller, animated, presented
// from the window's root controller. The window refuses a present while another flow is
// presented over the root, so a second login screen never stacks on an open flow.
class LoginPresenter {
public:
    using Maker = std::function<ViewController*()>;

    // False when nothing was presented.
    static bool presentLogin();
    // Tests and the accounts part may put another login screen maker in place.
    static void setMaker(Maker maker);
    static ViewController* makeLoginScreen();
};
