/*
 * Launches the app in a ShellFixture and checks what start-up leaves behind: the order of its
 * steps, push and messaging on or off, the first-run guide or the tab shell, and the routing of a
 * notification. Each test puts its conditions (guide seen, signed in, stored settings) in place
 * before launch(), because the launch decides by them. Results are read from launchTrace(), the
 * root controller, the test server and the shared platform objects. relaunch() starts the app
 * again over the settings the first launch stored.
 */
#include "core/session/Session.h"
#include "core/shell/FirstRunGuideViewController.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/PagingScrollView.h"
#include "core/shell/TabBarCustomBadge.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/PushRegistry.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {
// Null when another controller is the root, so the tests use it both to reach the guide and to ask
// whether it is still up.
FirstRunGuideViewController* guideOf(const ShellFixture& f)
{
    return qobject_cast<FirstRunGuideViewController*>(f.window()->rootViewController());
}

// Must be the user that harness.signIn() signs in: with another id, the check that nobody is
// online with push off would pass for nothing.
const QString signedInUserId = QStringLiteral("10001");
}

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpRunsInOrderWithPushOn()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.harness.signIn();
        f.launch();

        // The whole list is compared, so a step added, dropped or moved fails here.
        QCOMPARE(f.app->launchTrace(),
                 QStringList({"window", "navigationBarAppearance", "restoreSession", "tabController",
                              "resetTokenRetries", "analytics", "pushRegister", "reachability", "messagingStart",
                              "messagingConnect", "registerMessageTypes", "messagingDelegates", "socialClient"}));
        QVERIFY(f.tabs());
        QStringList reported;
        // A key that an entry lacks reads as an empty string, so one format serves entries with a
        // channel and entries with a name.
        for (const QJsonObject& entry : Analytics::entries())
            reported.append(entry.value("kind").toString() + ":" + entry.value("channel").toString()
                            + entry.value("name").toString());
        QCOMPARE(reported,
                 QStringList({"start:AppStore", "start:AppStore", "start:App Store", "version:" LUMEKO_SHORT_VERSION}));
        QVERIFY(PushRegistry::shared().isRegisteredForRemoteNotifications());
        MessagingClient& client = MessagingClient::shared();
        QVERIFY(client.isRegisteredType("KM:TxtMsg"));
        QVERIFY(client.isRegisteredType("KM:UesrTxtMsg"));
        // The restored session connects with its messaging token, and the device token follows.
        QVERIFY(f.harness.waitFor([&]() { return f.server().messaging().isOnline(signedInUserId); }));
        QVERIFY(f.harness.waitFor([&]() { return client.deviceToken().size() == 64; }));
        QVERIFY(!client.deviceToken().contains(' '));
    }

    void startUpWithPushOffDisconnectsAndRegistersNothing()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        // The stored flag is inverted: true switches push off. The test above never sets it and
        // gets push on.
        UserDefaults::shared().setBool("PUSHSTATE", true);
        f.harness.signIn();
        f.launch();

        const QStringList trace = f.app->launchTrace();
        QVERIFY(trace.contains("pushUnregister"));
        QVERIFY(trace.contains("messagingDisconnect"));
        QVERIFY(!trace.contains("pushRegister"));
        QVERIFY(!trace.contains("messagingConnect"));
        // indexOf() gives -1 for a missing step, which would pass this comparison; the contains()
        // check above rules that out.
        QVERIFY(trace.indexOf("pushUnregister") < trace.indexOf("reachability"));
        QVERIFY(!PushRegistry::shared().isRegisteredForRemoteNotifications());
        QCOMPARE(PushRegistry::shared().registrationCount(), 0);
        // Gives a connection time to come up; without this the user could be offline merely
        // because it is too early.
        f.harness.settle();
        QVERIFY(!f.server().messaging().isOnline(signedInUserId));
    }

    void aLaunchWithoutSessionDoesNotConnect()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.launch();
        QVERIFY(!f.app->launchTrace().contains("messagingConnect"));
        QVERIFY(f.app->launchTrace().contains("pushRegister"));
        QVERIFY(f.server().messaging().connectTokens().isEmpty());
    }

    void theFirstLaunchShowsTheGuideOnceAndItsStartAreaHandsOver()
    {
        ShellFixture f;
        f.launch();
        FirstRunGuideViewController* guide = guideOf(f);
        QVERIFY(guide);
        // The guide takes the fourth place, where a launch with the guide seen records
        // tabController.
        QCOMPARE(f.app->launchTrace().at(3), QString("guide"));
        UserDefaults& defaults = UserDefaults::shared();
        // The build number is stored while the guide is still on its first page, so leaving it
        // half way already counts as seen.
        QCOMPARE(defaults.stringForKey("CFBundleVersion"), QStringLiteral(LUMEKO_BUILD_NUMBER));
        // Equal to the millisecond only while nothing moves the harness clock between the launch
        // and this line.
        QCOMPARE(defaults.stringForKey("lastFansTime"), QString::number(f.harness.clock().nowMs()));
        TestHarness::grab(f.window(), "guide-page1-375x667");

        // Swipe to the last page; the first two pages react to taps at the bottom not at all.
        ScreenDriver screen = f.driver();
        // Near the height where a tap on the last page starts the app (607 below), so this shows
        // that the page matters, not just the place.
        screen.tapAt(QPoint(187, 600));
        QVERIFY(guideOf(f));
        // No bounce before the first page either.
        screen.drag(QPoint(60, 300), QPoint(300, 300));
        QCOMPARE(guide->scrollView()->contentOffset(), 0);
        screen.drag(QPoint(300, 300), QPoint(60, 300));
        QCOMPARE(guide->currentPage(), 1);
        TestHarness::grab(f.window(), "guide-page2-375x667");
        screen.tapAt(QPoint(187, 600));
        QVERIFY(guideOf(f));
        screen.drag(QPoint(300, 300), QPoint(60, 300));
        QCOMPARE(guide->currentPage(), 2);
        TestHarness::grab(f.window(), "guide-page3-375x667");
        // No bounce past the last page.
        screen.drag(QPoint(300, 300), QPoint(20, 300));
        // The third page starts at 2 * 375 = 750; a bounce would show as a larger offset.
        QCOMPARE(guide->scrollView()->contentOffset(), 2 * 375);

        // Above the start area nothing happens; inside it the tab shell takes over.
        screen.tapAt(QPoint(187, 667 - 151));
        QVERIFY(guideOf(f));
        screen.tapAt(QPoint(187, 667 - 60));
        f.harness.settle();
        QVERIFY(f.tabs());
        TestHarness::grab(f.window(), "shell-after-guide-375x667");

        f.relaunch();
        QVERIFY(f.tabs());
        QVERIFY(f.app->launchTrace().contains("tabController"));
    }

    void theGuideLeftHalfWayIsNotShownAgain()
    {
        ShellFixture f;
        f.launch();
        QVERIFY(guideOf(f));
        f.relaunch();
        QVERIFY(f.tabs());
    }

    void aNewBuildShowsTheGuideAgain()
    {
        ShellFixture f;
        // Stands for an earlier build, so it must differ from LUMEKO_BUILD_NUMBER for the guide to
        // appear.
        UserDefaults::shared().setObject("CFBundleVersion", "15");
        f.launch();
        QVERIFY(guideOf(f));
    }

    void theGuidePicturesFollowTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("first");
        QTest::newRow("320x480") << QSize(320, 480) << "guidepageOne5";
        QTest::newRow("320x568") << QSize(320, 568) << "guidepageOne5";
        QTest::newRow("375x667") << QSize(375, 667) << "guidepageOne";
        QTest::newRow("414x736") << QSize(414, 736) << "guidepageOne";
    }
    void theGuidePicturesFollowTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, first);
        ShellFixture f(screen);
        f.launch();
        // pictureNames() takes no size and follows the screen the fixture set up, so the fixture
        // has to exist first.
        QCOMPARE(FirstRunGuideViewController::pictureNames().constFirst(), first);
        auto* page = f.window()->findChild<ImageView*>("guidePage0");
        QVERIFY(page && !page->pixmap().isNull());
        QCOMPARE(page->size(), screen);
        // The picture keeps its proportions (circles stay round) and covers the whole page.
        const QSizeF drawn = page->pictureRect().size();
        const QSizeF art = page->pixmap().deviceIndependentSize();
        QVERIFY(qAbs(drawn.width() / drawn.height() - art.width() / art.height()) < 0.01);
        // Art of 375x667, say, on a 320x480 screen is scaled by the larger of 320/375 and 480/667,
        // giving about 320x569: the width fits and the height runs over. Half a point is left for
        // rounding.
        QVERIFY(drawn.width() >= screen.width() - 0.5 && drawn.height() >= screen.height() - 0.5);
        if (screen == QSize(320, 480))
            TestHarness::grab(f.window(), "guide-page1-320x480");
    }

    void theTabShellLaunchSetsTheBadgeGeometry()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.launch();
        TabBar* bar = f.tabs()->tabBar();
        TabBarCustomBadge::setBadgeStyle(bar, 0, 0, 3);
        // Icon width 50 and top 25: the mine badge is centred at 25 + 0.875 W.
        QWidget* dot = TabBarCustomBadge::dotViews(bar).at(3);
        // On a screen 375 wide this is 25 + 0.875 * 375 = 353.125. The widget sits on whole
        // points, hence the tolerance, and QRectF keeps the half that QRect::center() would drop.
        QVERIFY(qAbs(QRectF(dot->geometry()).center().x() - 353.125) <= 0.5);
        QVERIFY(qAbs(QRectF(dot->geometry()).center().y() - 25) <= 0.5);
    }

    void aLaunchFromANotificationRoutesItOneSecondLater()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.harness.signIn();
        f.launch({QVariantMap{{"rc", QVariantMap{{"fId", "pmsgreceivecomment"}}}}});
        // The step is recorded last and at once, although the screen it leads to opens later.
        QVERIFY(f.app->launchTrace().endsWith("launchNotification"));
        // Stepping 999 ms and then 1 ms pins the delay at exactly 1000 ms: a shorter one fails the
        // first check, a longer one the second.
        f.harness.advance(999);
        QVERIFY(!f.presentedScreen());
        f.harness.advance(1);
        QVERIFY(f.presentedScreen());
        QCOMPARE(f.presentedScreen()->metaObject()->className(), "CommentNoticesViewController");
    }
};

LUMEKO_TEST(StartupTest)
#include "StartupTest.moc"
