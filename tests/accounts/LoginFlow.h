#pragma once

#include "core/accounts/LoginViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"

#include <QPointer>

// The app in small, as the account tests need it: a window with a root screen that presents
// the login screen in its own navigation controller, the people screens installed.
class LoginFlow {
public:
    explicit LoginFlow(QSize screen = QSize(375, 667), std::function<void()> beforeLogin = {});
    ~LoginFlow();

    TestHarness h;
    std::unique_ptr<Window> window;
    ViewController* root = nullptr;
    QPointer<NavigationController> nav;
    QPointer<LoginViewController> login;
    std::unique_ptr<ScreenDriver> driver;

    // The device has the three social apps, so the login screen offers them (a beforeLogin).
    static void installSocialApps();
    // The flow's screen on top, or nullptr when the flow is closed.
    ViewController* top() const;
    bool flowClosed();
    // Ends running pushes, pops and presentation changes.
    void finishTransitions();
    // Messages of the alerts on screen, oldest first.
    static QStringList alerts();
    // Waits for real loopback traffic until `condition` holds, then lets queued work run.
    bool waitUntil(const std::function<bool()>& condition);
    // Gives requests that should not exist a moment to show up; true when none of `command` did.
    bool nothingSent(const QString& command);
    void type(const QString& field, const QString& text);
};
