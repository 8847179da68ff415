#pragma once

// How the shell opens the login screen: inside a new navigation controller, animated, presented
// from the window's root controller. The window refuses a present while another flow is
// presented over the root, so a second login screen never stacks on an open flow.
class LoginPresenter {
public:
    // False when nothing was presented.
    static bool presentLogin();
};
