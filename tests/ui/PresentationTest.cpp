/*
 * Tests flows presented over the root screen, alerts and the app's life-cycle states. A presented
 * flow is a navigation controller of its own, stacked on the window, and is dismissed as a whole
 * whichever of its screens asks. Dismissed or refused controllers are deleted later, so tests
 * flush deletions before looking at a QPointer. Alerts go through a shared centre and appear in
 * the window only once the event loop has been settled.
 */
#include "core/ui/BaseViewController.h"
#include "core/ui/MainNavigationController.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>

namespace {
// Dismissed controllers go with the next turn of the event loop.

class Screen : public BaseViewController {
    Q_OBJECT
public:
    // The log is optional and borrowed. Without one the screen's hooks record nothing.
    Screen(QString name, QStringList* log = nullptr) : name_(std::move(name)), log_(log) {}

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        setTitle(name_);
    }
    void viewWillAppear(bool animated) override
    {
        BaseViewController::viewWillAppear(animated);
        note("willAppear");
    }
    void viewDidDisappear(bool) override { note("didDisappear"); }

private:
    void note(const char* hook)
    {
        if (log_)
            log_->append(name_ + ":" + hook);
    }
    QString name_;
    QStringList* log_;
};

struct PresentationApp {
    // Declared ahead of the window and the screen, so it outlives what writes to it.
    QStringList log;
    Window window;
    Screen* home = new Screen("home", &log);
    PresentationApp()
    {
        window.setRootViewController(new MainNavigationController(home));
        window.show();
    }
};
}

class PresentationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void presentedStackIsDismissedWhole()
    {
        TestHarness harness;
        PresentationApp app;
        // Drops the entries made while the home screen first appeared.
        app.log.clear();
        auto* login = new Screen("login", &app.log);
        QVERIFY(app.home->presentViewController(new NavigationController(login), true));
        harness.advance(Window::presentMs);
        // mid(1) cuts off the first entry, so the expected log is login:willAppear followed by
        // home:didDisappear.
        QCOMPARE(app.log, QStringList({"home:willAppear", "login:willAppear", "home:didDisappear"}).mid(1));
        // The flow pushes inside its own stack, then closes as one.
        QPointer<Screen> registration = new Screen("register", &app.log);
        login->navigationController()->pushViewController(registration, false);
        // The presenter is the window's root navigation controller, although the home screen
        // inside it made the call.
        QCOMPARE(login->presentingViewController(), app.window.rootViewController());
        app.log.clear();
        // Called on a pushed screen, yet it closes the whole stack, login included.
        registration->dismissViewController(true);
        harness.advance(Window::presentMs);
        TestHarness::flushDeletes();
        QVERIFY(!app.window.presentedViewController());
        QVERIFY(!registration);
        // Only the flow's top screen reports didDisappear. The login screen lay covered beneath it
        // and logs nothing.
        QCOMPARE(app.log, QStringList({"home:willAppear", "register:didDisappear"}));
        QVERIFY(ScreenDriver::isShown(app.home));
    }

    void secondPresentFromTheRootIsRefused()
    {
        TestHarness harness;
        PresentationApp app;
        auto* login = new Screen("login");
        QVERIFY(app.window.presentViewController(new NavigationController(login), false));
        QPointer<ViewController> second = new NavigationController(new Screen("recorder"));
        // The root already has a flow over it, so the call returns false and the refused
        // controller is deleted. A caller must not use it afterwards.
        QVERIFY(!app.home->presentViewController(second, false));
        TestHarness::flushDeletes();
        QVERIFY(!second);
        QCOMPARE(app.window.presentedControllers().size(), 1);
        // From the top of the open flow a present goes on top of it.
        auto* agreement = new Screen("agreement");
        // Allowed, because login belongs to the flow that is on top; the window then holds two.
        QVERIFY(login->presentViewController(new NavigationController(agreement), false));
        QCOMPARE(app.window.presentedControllers().size(), 2);
        QCOMPARE(agreement->presentingViewController(), login->navigationController());
        // The root dismisses everything above it.
        app.window.dismissPresented(false);
        harness.settle();
        QVERIFY(app.window.presentedControllers().isEmpty());
    }

    void alertFromABackgroundThreadShowsOnTheMainThread()
    {
        TestHarness harness;
        PresentationApp app;
        QThread* worker = QThread::create([]() { SharedHelpers::showMessage(QStringLiteral("网络不给力")); });
        worker->start();
        // Blocks the main thread without running its event loop, so an alert sent over from the
        // worker is still waiting at the next check.
        worker->wait();
        delete worker;
        QVERIFY(AlertCenter::shared().visible().isEmpty());
        harness.settle();
        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        const AlertSpec alert = AlertCenter::shared().visible().first();
        QCOMPARE(alert.title, QStringLiteral("提示"));
        QCOMPARE(alert.message, QStringLiteral("网络不给力"));
        QCOMPARE(alert.buttons, QStringList({"确定"}));
        AlertView* view = app.window.alertView();
        QVERIFY(view);
        // The view belongs to the main thread although the worker asked for it, as Qt requires of
        // widgets.
        QCOMPARE(view->thread(), QCoreApplication::instance()->thread());
        TestHarness::grab(&app.window, "standard-alert");
        ScreenDriver driver(&app.window);
        // Pressing the only button takes the alert out of both the centre's list and the window.
        QVERIFY(driver.tap(view->button(0)));
        QVERIFY(AlertCenter::shared().visible().isEmpty());
        QVERIFY(!app.window.alertView());
    }

    void alertCoversTheScreenUntilPressed()
    {
        TestHarness harness;
        PresentationApp app;
        // Starts at -1, which is no button index, so a callback that never ran cannot look like a
        // press.
        int pressed = -1;
        AlertCenter::shared().show(
            {QString(), QStringLiteral("确定要退出登录吗？"), {"取消", "确定"}, 888, [&](int index) {
                 pressed = index;
             }});
        harness.settle();
        ScreenDriver driver(&app.window);
        // Taps outside the box reach nothing below.
        driver.tap("backControl");
        // The tap on the back control did not close the alert either.
        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        // Buttons count from 0 in the order given, so 1 is the second, and the callback receives
        // that same index.
        QVERIFY(driver.tap(app.window.alertView()->button(1)));
        QCOMPARE(pressed, 1);
    }

    void lifecycleStepsThroughTheStates()
    {
        AppLifecycle& life = AppLifecycle::shared();
        // The life-cycle object is shared, so earlier tests could have left it in another state.
        life.resetForTesting();
        QStringList seen;
        // Ends the four connections when it is destroyed. It is declared after seen, so it goes
        // first and no lambda can touch a dead list.
        QObject scope;
        connect(&life, &AppLifecycle::willResignActive, &scope, [&]() { seen << "resign"; });
        connect(&life, &AppLifecycle::didEnterBackground, &scope, [&]() { seen << "background"; });
        connect(&life, &AppLifecycle::willEnterForeground, &scope, [&]() { seen << "foreground"; });
        connect(&life, &AppLifecycle::didBecomeActive, &scope, [&]() { seen << "active"; });
        // Going to the background passes through resign first, and coming back passes through
        // foreground before active.
        life.enterBackground();
        QCOMPARE(life.state(), AppLifecycle::State::Background);
        life.becomeActive();
        QCOMPARE(seen, QStringList({"resign", "background", "foreground", "active"}));
        // Already active, so nothing is emitted and the count stays at 4.
        life.becomeActive();
        QCOMPARE(seen.size(), 4);
    }
};

LUMEKO_TEST(PresentationTest)
#include "PresentationTest.moc"
