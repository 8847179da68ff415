/*
 * Runs the app's tab shell at given screen sizes and checks its layout, its root screens and what
 * taps on the tabs and the centre button do. Tests start with launchShell, then tap through the
 * fixture's driver and read the selected index, the presented screen and the NotificationCenter
 * post counts. Tabs 2 and 3 and the centre button need a session: without one, a tap presents the
 * login screen. A tap on tab 0, 1 or 2 while it is already selected posts that tab's refresh
 * notification.
 */
#include "core/session/Session.h"
#include "core/shell/MainTabBar.h"
#include "core/shell/MainTabBarController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/Window.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {
// Guide, tabs and session are prepared before launch, so that the shell starts in the wanted
// state. With standInTabs false the app's own screens are the tab roots.
void launchShell(ShellFixture& f, bool signedIn, bool standInTabs = true)
{
    ShellFixture::markGuideSeen();
    if (standInTabs)
        ShellFixture::useStandInTabs();
    if (signedIn)
        f.harness.signIn();
    f.launch();
    QVERIFY(f.tabs());
}

bool tapShellTab(ShellFixture& f, int index)
{
    return f.driver().tap(f.tabs()->tabBar()->buttonAt(index));
}

// The count is a running total, so a value that a tap leaves unchanged means that the tap posted
// nothing under that name.
int posted(const QString& name)
{
    return NotificationCenter::shared().postCount(name);
}
}

class TabShellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fourTabsAroundTheCentreButton_data()
    {
        QTest::addColumn<QSize>("screen");
        // How far the button's middle sits above the middle of the 61-point bar: 30.5 - 4 = 26.5
        // from the top on the two smaller screens, 30.5 - 5 = 25.5 at 414.
        QTest::addColumn<int>("lift");
        QTest::newRow("375x667") << QSize(375, 667) << 4;
        QTest::newRow("320x480") << QSize(320, 480) << 4;
        QTest::newRow("414x736") << QSize(414, 736) << 5;
    }
    void fourTabsAroundTheCentreButton()
    {
        QFETCH(QSize, screen);
        QFETCH(int, lift);
        ShellFixture f(screen);
        launchShell(f, false);
        MainTabBarController* tabs = f.tabs();
        MainTabBar* bar = tabs->mainTabBar();
        QCOMPARE(bar->geometry(), QRect(0, screen.height() - 61, screen.width(), 61));
        const int slot = screen.width() / 5;
        // Slot 2 of the five belongs to the centre button, so items 2 and 3 move on to slots 3 and
        // 4.
        const int itemSlots[] = {0, 1, 3, 4};
        for (int i = 0; i < 4; ++i) {
            TabBarButton* item = bar->buttonAt(i);
            // Multiplying before dividing keeps rounding from adding up: at 414, item 2 starts at
            // 1242 / 5 = 248, not at 3 * 82 = 246. The items take the lower 49 points of the bar.
            QCOMPARE(item->geometry(), QRect(itemSlots[i] * screen.width() / 5, 12, slot, 49));
            QCOMPARE(item->item().title, MainTabBarController::tabs()[i].title);
            QVERIFY(!item->item().image.isNull() && !item->item().selectedImage.isNull());
            QCOMPARE(tabs->viewControllers()[i]->title(), MainTabBarController::tabs()[i].title);
        }
        const QRectF plus = bar->plusBtn()->geometry();
        // 70 points, or the width of its slot on a narrower bar.
        const qreal side = qMin(70, slot);
        // The side is 64 at a width of 320 and 70 at the other two sizes.
        QCOMPARE(plus.size(), QSizeF(side, side));
        QVERIFY(qAbs(plus.center().x() - screen.width() / 2.0) <= 0.5);
        QVERIFY(qAbs(plus.center().y() - (61 / 2.0 - lift)) <= 0.5);
        QCOMPARE(bar->backdrop()->geometry(), QRect(0, 0, screen.width(), 61));
        QVERIFY(!bar->backdrop()->pixmap().isNull());
        TestHarness::grab(f.window(), QString("shell-%1x%2").arg(screen.width()).arg(screen.height()));
    }

    void tabRootsAreTheAppsOwnScreens()
    {
        ShellFixture f;
        launchShell(f, false, false);
        const char* roots[] = {"HomeViewController", "QuestionTabViewController", "DiscoverViewController",
                               "MineCentreViewController"};
        for (int i = 0; i < 4; ++i) {
            auto* nav = qobject_cast<NavigationController*>(f.tabs()->viewControllers()[i]);
            // QCOMPARE on two const char* compares their text, not the pointers.
            QCOMPARE(nav->rootViewController()->metaObject()->className(), roots[i]);
            QCOMPARE(nav->rootViewController()->tabBarItem().title, MainTabBarController::tabs()[i].title);
        }
    }

    void withoutSessionMineAndDiscoverPresentTheLoginScreen()
    {
        ShellFixture f;
        launchShell(f, false);
        for (int index : {3, 2}) {
            QVERIFY(tapShellTab(f, index));
            // The tap is not carried out behind the login screen: home stays selected.
            QCOMPARE(f.tabs()->selectedIndex(), 0);
            QVERIFY(f.presentedScreen());
            QVERIFY(f.loginPresented());
            if (index == 3)
                TestHarness::grab(f.window(), "shell-login-for-mine-375x667");
            // Dismissed and settled before the next tap, or the login screen raised for tab 3
            // would still be up and pass for that of tab 2.
            f.window()->dismissPresented(false);
            f.harness.settle();
        }
        QCOMPARE(posted("RefreshDiscverPage"), 0);
        // Home and vu need no session.
        QVERIFY(tapShellTab(f, 1));
        QCOMPARE(f.tabs()->selectedIndex(), 1);
        QVERIFY(!f.presentedScreen());
    }

    void reTapsAskTheTabsToRefresh()
    {
        ShellFixture f;
        launchShell(f, true);
        // Home is selected from launch, so even the first tap on it counts as a re-tap.
        QVERIFY(tapShellTab(f, 0));
        QCOMPARE(posted("RefreshHomePage"), 1);
        // The first tap only selects tab 1 and posts nothing; the second one posts.
        QVERIFY(tapShellTab(f, 1));
        QCOMPARE(posted("RefreshDiviceQusetionList"), 0);
        QVERIFY(tapShellTab(f, 1));
        QCOMPARE(posted("RefreshDiviceQusetionList"), 1);
        QVERIFY(tapShellTab(f, 2));
        QCOMPARE(f.tabs()->selectedIndex(), 2);
        QCOMPARE(posted("RefreshDiscverPage"), 0);
        QVERIFY(tapShellTab(f, 2));
        QCOMPARE(posted("RefreshDiscverPage"), 1);
        QVERIFY(tapShellTab(f, 3));
        QCOMPARE(f.tabs()->selectedIndex(), 3);
        QVERIFY(tapShellTab(f, 3));
        QCOMPARE(f.tabs()->selectedIndex(), 3);
        QCOMPARE(posted("RefreshHomePage"), 1);
        QVERIFY(!f.presentedScreen());

        // The publisher's "goToFollowingFeed" brings the home tab back.
        NotificationCenter::shared().post("goToFocusVC");
        // Nothing settles between the post and this check, so the selection has to change from 3
        // to 0 before post returns.
        QCOMPARE(f.tabs()->selectedIndex(), 0);
    }

    void theCentreButtonOpensTheRecorderOrTheLoginScreen()
    {
        ShellFixture f;
        launchShell(f, false);
        MainTabBar* bar = f.tabs()->mainTabBar();
        QVERIFY(f.driver().tap(bar->plusBtn()));
        QVERIFY(f.loginPresented());
        // The event is reported for a visitor too. Other entries may surround it, hence a search
        // instead of a look at the last one.
        const QList<QJsonObject> reported = Analytics::entries();
        QVERIFY(std::any_of(reported.begin(), reported.end(), [](const QJsonObject& entry) {
            return entry.value("kind") == QLatin1String("event") && entry.value("name") == QStringLiteral("视频录制");
        }));
        QVERIFY(!f.tabs()->makeVideo());
        f.window()->dismissPresented(false);
        f.harness.settle();

        // The session starts while the shell is running, and the same button now opens the
        // recorder, so the choice must be made at each tap and not once at launch.
        f.harness.signIn();
        QVERIFY(f.driver().tap(bar->plusBtn()));
        QVERIFY(f.tabs()->makeVideo());
        QCOMPARE(f.presentedScreen(), f.tabs()->makeVideo());
        QCOMPARE(f.presentedScreen()->metaObject()->className(), "RecordingViewController");
    }
};

LUMEKO_TEST(TabShellTest)
#include "TabShellTest.moc"
