/*
 * Runs the whole app delegate inside a test and gives access to the window, tabs and presented
 * flow that result. The constructor puts the device services in their starting state; stored state
 * such as the seen guide or a splash picture is then prepared, and launch() starts the app over
 * it. relaunch() keeps the sandbox and the server but drops what the app held in memory.
 */
#include "tests/support/ShellFixture.h"

#include "core/accounts/LoginViewController.h"
#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/shell/SplashPicture.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ApplicationIconBadge.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/PushRegistry.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/PlainScreen.h"

#include <QFile>
#include <QImage>

namespace {
// These services are shared by the whole process, so what one test leaves in them would reach the
// next.
void resetDevice()
{
    MessagingClient::resetForTesting();
    LocalNotificationCenter::shared().resetForTesting();
    PushRegistry::shared().resetForTesting();
    ApplicationIconBadge::shared().setApplicationIconBadgeNumber(0);
    AppLifecycle::shared().resetForTesting();
    UrlOpener::shared().resetForTesting();
}
}

ShellFixture::ShellFixture(QSize screen)
{
    // Set only here, after the harness member is built: its constructor clears every configuration
    // override, the screen size among them, and turns instant animations off.
    DeviceProfile::setScreenSize(screen);
    resetDevice();
    ClockAnimation::setInstant(true);
}

ShellFixture::~ShellFixture()
{
    // The app goes first, while the harness still has its clock and server, and the work it leaves
    // queued runs before the services are reset.
    app.reset();
    harness.settle();
    resetDevice();
    ClockAnimation::setInstant(false);
}

void ShellFixture::markGuideSeen()
{
    UserDefaults::shared().setObject("CFBundleVersion", QStringLiteral(LUMEKO_BUILD_NUMBER));
    UserDefaults::shared().synchronize();
}

void ShellFixture::storeSplash(QColor colour)
{
    QImage picture(DeviceProfile::screenSize(), QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(SplashPicture::path(), "PNG");
}

void ShellFixture::useStandInTabs()
{
    // In the order of MainTabBarController::tabs(), since one index picks both the route and its
    // title.
    const Route<ViewController*()>* roots[] = {&ShellRoutes::homeTab, &ShellRoutes::qaTab, &ShellRoutes::discoverTab,
                                               &ShellRoutes::mineTab};
    for (int i = 0; i < 4; ++i) {
        const QString title = MainTabBarController::tabs()[i].title;
        Router::add(*roots[i], [title]() -> ViewController* { return new PlainScreen(title); });
    }
}

void ShellFixture::launch(const AppDelegate::LaunchOptions& options)
{
    app = std::make_unique<AppDelegate>();
    app->didFinishLaunchingWithOptions(options);
    harness.settle();
}

void ShellFixture::relaunch(const AppDelegate::LaunchOptions& options)
{
    // The old app must be gone and its requests dropped before the session and defaults are reset,
    // or late replies could write into the new run. Notifications, push and the badge keep their
    // state here.
    app.reset();
    harness.settle();
    TestHarness::dropRequests();
    MessagingClient::resetForTesting();
    Session::resetForTesting();
    UserDefaults::reset();
    launch(options);
}

Window* ShellFixture::window() const
{
    return app ? app->window() : nullptr;
}

MainTabBarController* ShellFixture::tabs() const
{
    // Null before launch, and also while the window's root is some other screen.
    return window() ? qobject_cast<MainTabBarController*>(window()->rootViewController()) : nullptr;
}

ScreenDriver ShellFixture::driver() const
{
    // Each call makes a new driver with no finger down, so press(), moveTo() and release() need
    // one driver kept by the caller.
    return ScreenDriver(window());
}

ViewController* ShellFixture::presentedScreen() const
{
    // Needs a launched app, as window() is null before that.
    auto* nav = qobject_cast<NavigationController*>(window()->presentedViewController());
    return nav ? nav->rootViewController() : nullptr;
}

bool ShellFixture::loginPresented() const
{
    return qobject_cast<LoginViewController*>(presentedScreen()) != nullptr;
}

bool ShellFixture::waitForReplies(const QString& command, int count)
{
    return harness.waitForReplies(command, count);
}

bool ShellFixture::waitForStoredSplash()
{
    return harness.waitFor([&]() {
        // Waiting alone only processes events; settling also runs the reply worker and the global
        // pool.
        harness.settle();
        return QFile::exists(SplashPicture::path());
    });
}
