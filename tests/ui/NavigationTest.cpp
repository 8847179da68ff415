/*
 * Tests push, pop, edge swipe and tab selection on a small tab shell, by taps and drags as well as
 * by direct calls. The screens append their life-cycle hooks to one shared log, so the order
 * across several screens can be compared as a single list. Animated changes finish only after the
 * harness has advanced by the transition time, while unanimated ones are complete when the call
 * returns. Tests therefore check some results before that advance and others after it.
 */
#include "core/ui/BaseViewController.h"
#include "core/ui/MainNavigationController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>

namespace {
// A screen that writes its life-cycle hooks into a shared log.
class LoggingScreen : public BaseViewController {
    Q_OBJECT
public:
    // The log is borrowed, not owned, and must outlive the screen.
    LoggingScreen(QString name, QStringList* log) : name_(std::move(name)), log_(log) {}
    int backs = 0;
    bool overridesBack = false;

    // Counts the call first, then pops through the base class unless overridesBack is set. A test
    // can thus tell a back that was asked for from one that took effect.
    void goBack() override
    {
        ++backs;
        if (!overridesBack)
            BaseViewController::goBack();
    }

protected:
    void viewDidLoad() override
    {
        // The base class loads first; the title and the log entry follow.
        BaseViewController::viewDidLoad();
        setTitle(name_);
        log(QStringLiteral("load"));
    }
    void viewWillAppear(bool animated) override
    {
        BaseViewController::viewWillAppear(animated);
        log(QStringLiteral("willAppear"));
    }
    void viewDidAppear(bool) override { log(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { log(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { log(QStringLiteral("didDisappear")); }

private:
    void log(const QString& hook) { log_->append(name_ + ":" + hook); }
    QString name_;
    QStringList* log_;
};

// Refuses the controllers listed in refused and records those it is told were selected. The
// pointers serve for comparison only.
class VetoDelegate : public TabBarControllerDelegate {
public:
    QList<ViewController*> refused;
    QList<ViewController*> selected;
    bool shouldSelectViewController(TabBarController*, ViewController* controller) override
    {
        return !refused.contains(controller);
    }
    void didSelectViewController(TabBarController*, ViewController* controller) override
    {
        selected.append(controller);
    }
};

// The tab shell in small: two tabs, each a main navigation controller around a base screen.
struct Shell {
    // Declared first, so it exists before the screens that write to it and is destroyed after the
    // window.
    QStringList log;
    Window window;
    TabBarController* tabs = new TabBarController;
    // The screens come before the navigation controllers, as members are initialised in this order
    // and each controller takes its screen.
    LoggingScreen* home = new LoggingScreen("home", &log);
    LoggingScreen* mine = new LoggingScreen("mine", &log);
    MainNavigationController* homeNav = new MainNavigationController(home);
    MainNavigationController* mineNav = new MainNavigationController(mine);
    ScreenDriver driver{&window};

    Shell()
    {
        // Only the two navigation controllers carry tab titles; the screens set their own
        // navigation titles when they load.
        homeNav->tabBarItem().title = "首页";
        mineNav->tabBarItem().title = "我的";
        tabs->setViewControllers({homeNav, mineNav});
        window.setRootViewController(tabs);
        window.show();
    }
};
}

class NavigationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pushHidesTabBarAndBackPops()
    {
        TestHarness harness;
        Shell shell;
        QVERIFY(shell.tabs->isTabBarShown());
        auto* detail = new LoggingScreen("detail", &shell.log);
        shell.homeNav->pushViewController(detail, true);
        // The pushed screen is marked to hide the tab bar, the root is not, and the bar is gone
        // before the transition ends.
        QVERIFY(detail->hidesBottomBarWhenPushed());
        QVERIFY(!shell.home->hidesBottomBarWhenPushed());
        QVERIFY(!shell.tabs->isTabBarShown());
        harness.advance(NavigationController::transitionMs);
        QCOMPARE(shell.homeNav->navigationBar()->titleText(), QStringLiteral("detail"));
        TestHarness::grab(&shell.window, "navigation-pushed");

        // "返回" and the arrow are one 70 x 40 control: a tap on the label pops.
        QVERIFY(shell.driver.tap(shell.driver.find("backLabel")));
        harness.advance(NavigationController::transitionMs);
        // The tap went through goBack() once, and with overridesBack unset the base class did the
        // pop.
        QCOMPARE(detail->backs, 1);
        QCOMPARE(shell.homeNav->viewControllers().size(), 1);
        QVERIFY(shell.tabs->isTabBarShown());
        QCOMPARE(shell.homeNav->navigationBar()->titleText(), QStringLiteral("home"));
    }

    void lifeCycleHooksFireInOrder()
    {
        TestHarness harness;
        Shell shell;
        // Showing the shell loads the home tab alone; nothing from the other screen is in the log
        // yet.
        QCOMPARE(shell.log, QStringList({"home:load", "home:willAppear", "home:didAppear"}));
        shell.log.clear();
        auto* detail = new LoggingScreen("detail", &shell.log);
        shell.homeNav->pushViewController(detail, true);
        // An animated push fires these three hooks at once and holds back both "did" hooks until
        // the transition is over.
        QCOMPARE(shell.log, QStringList({"detail:load", "home:willDisappear", "detail:willAppear"}));
        harness.advance(NavigationController::transitionMs);
        // Skips the three entries checked above, leaving what the transition's end added.
        QCOMPARE(shell.log.mid(3), QStringList({"home:didDisappear", "detail:didAppear"}));
        shell.log.clear();
        shell.homeNav->popViewController(false);
        // Without animation the four hooks have fired when the call returns, so no time needs to
        // pass.
        QCOMPARE(shell.log,
                 QStringList({"detail:willDisappear", "home:willAppear", "detail:didDisappear", "home:didAppear"}));
        shell.log.clear();
        // The other tab loads only when it is first selected.
        shell.tabs->setSelectedIndex(1);
        // The new tab's screen loads after the old one is told to leave and before its own
        // willAppear.
        QCOMPARE(shell.log,
                 QStringList(
                     {"home:willDisappear", "mine:load", "mine:willAppear", "home:didDisappear", "mine:didAppear"}));
    }

    void overriddenBackRunsOnlyTheOverrideButSwipePops()
    {
        TestHarness harness;
        Shell shell;
        auto* form = new LoggingScreen("form", &shell.log);
        form->overridesBack = true;
        shell.homeNav->pushViewController(form, false);
        QVERIFY(shell.driver.tap("backControl"));
        // The override ran and swallowed the back, so the form is still on top.
        QCOMPARE(form->backs, 1);
        QCOMPARE(shell.homeNav->topViewController(), form);

        // The edge swipe pops without asking the screen.
        const QPoint edge(4, 300);
        // Starts 4 points from the left edge and moves 120 to the right, ending at x = 124.
        shell.driver.drag(edge, edge + QPoint(120, 0));
        harness.advance(NavigationController::transitionMs);
        // Still 1 from the earlier tap: the swipe removed the screen without calling goBack().
        QCOMPARE(form->backs, 1);
        QCOMPARE(shell.homeNav->viewControllers().size(), 1);
    }

    void swipeBackCanBeSwitchedOff()
    {
        TestHarness harness;
        Shell shell;
        shell.homeNav->pushViewController(new LoggingScreen("a", &shell.log), false);
        shell.homeNav->setSwipeBackEnabled(false);
        const QPoint edge(4, 300);
        shell.driver.drag(edge, edge + QPoint(120, 0));
        harness.advance(NavigationController::transitionMs);
        // Root and pushed screen both remain. The same drag is repeated after switching the swipe
        // on, which shows that the setting stopped it and not the gesture.
        QCOMPARE(shell.homeNav->viewControllers().size(), 2);
        shell.homeNav->setSwipeBackEnabled(true);
        shell.driver.drag(edge, edge + QPoint(120, 0));
        harness.advance(NavigationController::transitionMs);
        QCOMPARE(shell.homeNav->viewControllers().size(), 1);
    }

    void backOnTheOnlyScreenDoesNothing()
    {
        TestHarness harness;
        Shell shell;
        QVERIFY(shell.driver.tap("backControl"));
        harness.advance(NavigationController::transitionMs);
        // The tap did reach goBack(), but with a single screen there was nothing to pop.
        QCOMPARE(shell.home->backs, 1);
        QCOMPARE(shell.homeNav->topViewController(), shell.home);
    }

    void everyPushAboveTheRootHidesTheBar()
    {
        TestHarness harness;
        Shell shell;
        auto* first = new LoggingScreen("first", &shell.log);
        auto* second = new LoggingScreen("second", &shell.log);
        shell.homeNav->pushViewController(first, false);
        shell.homeNav->pushViewController(second, false);
        QVERIFY(first->hidesBottomBarWhenPushed());
        QVERIFY(second->hidesBottomBarWhenPushed());
        // Drops two screens in one step, and the tab bar returns with the root.
        shell.homeNav->popToRootViewController(true);
        harness.advance(NavigationController::transitionMs);
        QVERIFY(shell.tabs->isTabBarShown());
        QCOMPARE(shell.homeNav->viewControllers().size(), 1);
    }

    void delegateMayRefuseATab()
    {
        TestHarness harness;
        Shell shell;
        VetoDelegate delegate;
        delegate.refused.append(shell.mineNav);
        shell.tabs->setDelegate(&delegate);
        // Items are numbered from 0, so this is the second tab, the one that holds mineNav.
        QVERIFY(shell.driver.tap("tabBarItem1"));
        QCOMPARE(shell.tabs->selectedIndex(), 0);
        // A refused tap leaves the index alone and sends no didSelect call.
        QVERIFY(delegate.selected.isEmpty());
        delegate.refused.clear();
        QVERIFY(shell.driver.tap("tabBarItem1"));
        QCOMPARE(shell.tabs->selectedIndex(), 1);
        QCOMPARE(delegate.selected, QList<ViewController*>({shell.mineNav}));
        // Selection by code asks nobody.
        delegate.refused.append(shell.homeNav);
        // homeNav is on the refused list now, yet the index changes, because the delegate is
        // consulted for taps and not for this call.
        shell.tabs->setSelectedIndex(0);
        QCOMPARE(shell.tabs->selectedIndex(), 0);
    }

    void baseScreenLook()
    {
        TestHarness harness;
        Shell shell;
        NavigationBar* bar = shell.homeNav->navigationBar();
        QCOMPARE(bar->barTintColor(), QColor("#ffffff"));
        QCOMPARE(bar->titleColor(), QColor("#8497a2"));
        QCOMPARE(bar->titleFont().pixelSize(), 19);
        QCOMPARE(shell.home->palette().color(QPalette::Window), QColor("#F6F7F9"));
        auto* label = shell.driver.find<QLabel>("backLabel");
        QCOMPARE(label->text(), QStringLiteral("返回"));
        QCOMPARE(label->size(), QSize(40, 20));
        // The control is larger than its 40 x 20 label, so a tap beside the text still counts.
        QCOMPARE(shell.driver.find("backControl")->size(), QSize(70, 40));
    }
};

LUMEKO_TEST(NavigationTest)
#include "NavigationTest.moc"
