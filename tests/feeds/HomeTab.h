#pragma once

#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"

#include <QSize>
#include <QStringList>
#include <memory>

class HomeViewController;
class MainTabBarController;
class ScrollView;
#include "platform/ui/Window.h"

// The app's tab shell on a phone screen with the home tab installed, the way the app starts it:
// fresh harness (sandbox, manual clock, dev server), the messaging client fresh, animations
// instant. The shell comes up with launch(); relaunch() starts it again over the same sandbox.
class HomeTab {
public:
    explicit HomeTab(QSize screen = QSize(375, 667));
    ~HomeTab();

    TestHarness harness;

    DevServer& server() { return harness.server(); }
    void launch();
    void relaunch();

    Window* window() const { return window_.get(); }
    MainTabBarController* tabs() const { return tabs_; }
    HomeViewController* home() const;
    ScreenDriver driver() const;
    ScrollView* pager() const;

    // Waits for the launch's channel list and the hot page's first page.
    bool waitForHome();
    // Taps the strip's channel button at `position`.
    bool tapChannel(int position);
    // A finger swipe on the pager from the middle of the page by `pages` page widths (negative:
    // towards the left pages), and the settling after it.
    void swipePager(qreal pages);
    // The login screen is presented over the window; dismissPresented() closes it.
    bool loginPresented() const;
    void dismissPresented();
    QStringList alertTexts() const;
    // Names posted since the last call.
    QStringList takePosted();
    void finishTransitions();

private:
    std::unique_ptr<Window> window_;
    MainTabBarController* tabs_ = nullptr;
};
