#pragma once

#include "core/app/AppDelegate.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tools/devserver/transport/MessagingHub.h"

#include <QSize>
#include <memory>

class MainTabBarController;
class ViewController;
class Window;

// A fresh install of the app on a phone screen: the harness (sandbox, manual clock, dev server,
// empty session), the messaging client, push, local notifications, the icon badge and the life
// cycle as after a reboot, animations instant. launch() runs the app delegate's start-up.
class ShellFixture {
public:
    explicit ShellFixture(QSize screen = QSize(375, 667));
    ~ShellFixture();

    TestHarness harness;
    std::unique_ptr<AppDelegate> app;

    DevServer& server() { return harness.server(); }

    // The guide of this build was already seen: the next launch goes to the tab shell.
    static void markGuideSeen();
    // Leaves a splash picture from an earlier launch in the Documents folder.
    static void storeSplash(QColor colour = QColor(0x0b, 0x6f, 0xb0));

    void launch(const AppDelegate::LaunchOptions& options = {});
    // For tests of the shell's own behaviour: the four tabs get plain roots titled as the tabs,
    // so that nothing the real tab screens show (hint bubbles, requests) gets in between.
    static void useStandInTabs();
    // The app ends and starts again over the same sandbox.
    void relaunch(const AppDelegate::LaunchOptions& options = {});

    Window* window() const;
    MainTabBarController* tabs() const;
    ScreenDriver driver() const;
    // The root screen of the flow presented over the window, if any.
    ViewController* presentedScreen() const;
    // The login screen is the root of the flow presented over the window.
    bool loginPresented() const;

    // Waits until the server has had `count` of `command` and the app has handled the replies.
    bool waitForReplies(const QString& command, int count = 1);
    // Waits for the splash download of this launch to land in the Documents folder.
    bool waitForStoredSplash();
};
