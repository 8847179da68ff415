/*
 * Brings the app's tab shell up in a window for feed tests and drives it with taps, swipes and a
 * hand-moved clock. launch() has to come before calls that touch the screen, and each launch sets
 * tabs_, a plain pointer, anew. Gestures end in finishTransitions(), which runs the clock past the
 * animations and settles the harness, so a caller can check the result at once.
 */
#include "tests/feeds/HomeTab.h"

#include "core/accounts/LoginViewController.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "feeds/ChannelStripView.h"
#include "feeds/HomeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QPushButton>

HomeTab::HomeTab(QSize screen)
{
    DeviceProfile::setScreenSize(screen);
    MessagingClient::resetForTesting();
    ClockAnimation::setInstant(true);
}

HomeTab::~HomeTab()
{
    // The window goes while the harness still stands, and settling lets the work it leaves behind
    // finish before the shared state is cleared. The values set below are static, so they would
    // otherwise carry over into the next test.
    window_.reset();
    harness.settle();
    HttpClient::shared().manager().clearConnectionCache();
    MessagingClient::resetForTesting();
    ClockAnimation::setInstant(false);
    DeviceProfile::setScreenSize(QSize(375, 667));
}

void HomeTab::launch()
{
    window_ = std::make_unique<Window>();
    window_->resize(DeviceProfile::screenSize());
    tabs_ = new MainTabBarController;
    window_->setRootViewController(tabs_);
    window_->show();
    harness.settle();
}

void HomeTab::relaunch()
{
    window_.reset();
    harness.settle();
    HttpClient::shared().resetForTesting();
    UserDefaults::reset();
    launch();
}

HomeViewController* HomeTab::home() const
{
    return HomeViewController::shared();
}

ScreenDriver HomeTab::driver() const
{
    return ScreenDriver(window_.get());
}

ScrollView* HomeTab::pager() const
{
    return home()->myCollectionView();
}

bool HomeTab::waitForHome()
{
    // The second wait starts only if the first succeeded, so a missing channel list fails without
    // waiting for the hot page too.
    return harness.waitForReplies("gethomepagetoolbar") && harness.waitForReplies("homepagehot");
}

bool HomeTab::tapChannel(int position)
{
    const QList<QPushButton*> buttons = home()->navView()->channelButtons();
    if (position >= buttons.size())
        return false;
    const bool tapped = driver().tap(buttons[position]);
    finishTransitions();
    return tapped;
}

void HomeTab::swipePager(qreal pages)
{
    ScrollView* view = pager();
    const QPoint middle = view->mapTo(window_.get(), view->rect().center());
    // The finger moves against the page direction: 1 page on a 375 wide pager ends 375 pixels left
    // of the middle, -1 page as far to the right.
    const QPoint to = middle - QPoint(int(pages * view->width()), 0);
    driver().drag(middle, to, 12);
    harness.advance(ScrollView::springMs);
    finishTransitions();
}

bool HomeTab::loginPresented() const
{
    // qobject_cast passes null through, so with nothing presented this is simply false.
    auto* nav = qobject_cast<NavigationController*>(window_->presentedViewController());
    return nav && qobject_cast<LoginViewController*>(nav->rootViewController());
}

void HomeTab::dismissPresented()
{
    window_->dismissPresented(false);
    finishTransitions();
}

QStringList HomeTab::alertTexts() const
{
    QStringList texts;
    for (const AlertSpec& alert : AlertCenter::shared().visible())
        texts.append(alert.message);
    return texts;
}

QStringList HomeTab::takePosted()
{
    const QStringList names = NotificationCenter::shared().postedNames();
    NotificationCenter::shared().clearPosted();
    return names;
}

void HomeTab::finishTransitions()
{
    // The sum of both durations covers a push and a presentation even when one follows the other.
    harness.advance(NavigationController::transitionMs + Window::presentMs);
    if (window_)
        window_->finishTransition();
    harness.settle();
    // What went away with the transitions is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
