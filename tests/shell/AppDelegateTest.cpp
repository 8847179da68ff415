/*
 * Runs the whole app shell and checks how it reacts to events from outside: messaging notices,
 * push payloads, a forced sign-out, a revoked token and opened URLs. Whether the app is active,
 * inactive or in the background decides most of the outcomes, so tests move the lifecycle first
 * and deliver the event after. Notices travel through the development server and are awaited,
 * whereas remote notifications and URLs are handed over directly.
 */
#include "core/app/WeChatPayRoute.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ApplicationIconBadge.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/PushRegistry.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/Window.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QFile>
#include <QTest>

namespace {
// Has to be the user the harness signs in, since the server addresses notices and connection
// checks by this id.
const QString userId = QStringLiteral("10001");

// The tab shell, signed in and connected to the messaging service.
bool launchConnected(ShellFixture& f)
{
    // The guide mark and the session must be in place before launch, because it is the launch that
    // connects a signed-in user; nothing here connects by hand.
    ShellFixture::markGuideSeen();
    f.harness.signIn();
    f.launch();
    return f.harness.waitFor([&]() { return f.server().messaging().isOnline(userId); });
}

void sendDelegateNotice(ShellFixture& f, const QString& kind, const QString& msgId = QStringLiteral("m1"))
{
    f.server().messaging().send(userId,
                                SampleNotices::message(f.server().data(), kind, userId, f.server().host() + "/media",
                                                       msgId));
}

int badge()
{
    return ApplicationIconBadge::shared().applicationIconBadgeNumber();
}

// Notifications still waiting for their fire date; once fired they are found among the delivered
// ones.
QList<LocalNotification> scheduled()
{
    return LocalNotificationCenter::shared().scheduledLocalNotifications();
}
}

class AppDelegateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows a notice from its arrival in the background to the screen it opens. The badge counts
    // each notice, while at most one local notification is pending.
    void aBackgroundNoticeSchedulesALocalNotificationAndRaisesTheBadge()
    {
        ShellFixture f;
        QVERIFY(launchConnected(f));
        AppLifecycle::shared().enterBackground();
        sendDelegateNotice(f, "pmsgreceivecomment", "m1");
        QVERIFY(f.harness.waitFor([]() { return !scheduled().isEmpty(); }));
        const LocalNotification first = scheduled().constFirst();
        QCOMPARE(first.alertAction, QString("详情"));
        QVERIFY(!first.alertBody.isEmpty());
        QCOMPARE(first.userInfo.value("command").toString(), QString("pmsgreceivecomment"));
        // Measured against the harness clock, which the test controls, so the delay can be
        // compared exactly.
        QCOMPARE(f.harness.clock().now().msecsTo(first.fireDate), 1000);
        QCOMPARE(badge(), 1);

        // A second one before the first fires replaces it.
        sendDelegateNotice(f, "pmsgreceiveatme", "m2");
        QVERIFY(f.harness.waitFor([]() { return badge() == 2; }));
        // The badge says 2 but one notification is pending, and the next check shows that it
        // carries the later command.
        QCOMPARE(scheduled().size(), 1);
        QCOMPARE(scheduled().constFirst().userInfo.value("command").toString(), QString("pmsgreceiveatme"));
        // 999 ms must deliver nothing and one more ms must deliver it, which pins the delay to
        // exactly 1000 ms.
        f.harness.advance(999);
        QVERIFY(LocalNotificationCenter::shared().deliveredNotifications().isEmpty());
        f.harness.advance(1);
        QCOMPARE(LocalNotificationCenter::shared().deliveredNotifications().size(), 1);

        // Tapped on the way back in (the app is inactive): its list opens and the badge clears.
        AppLifecycle::shared().enterForeground();
        // Returning to the foreground clears the badge by itself, before the notification is
        // tapped.
        QCOMPARE(badge(), 0);
        const quint64 id = LocalNotificationCenter::shared().deliveredNotifications().first().id;
        QVERIFY(LocalNotificationCenter::shared().tap(id));
        QCOMPARE(f.presentedScreen()->metaObject()->className(), "MentionNoticesViewController");
        QCOMPARE(MessagingClient::shared().recordedNotificationEvents().size(), 1);

        // Becoming active again reaches the social client (a login it handed away settles).
        const int activations = SocialClient::shared().activationCount();
        AppLifecycle::shared().becomeActive();
        // Compared with a count taken just before, since earlier lifecycle changes may have added
        // activations already.
        QCOMPARE(SocialClient::shared().activationCount(), activations + 1);
    }

    // While the app is active a notice is passed on inside it through the notification center,
    // with neither a local notification nor a badge.
    void whileActiveOnlyChannelNewsIsAnnounced()
    {
        ShellFixture f;
        QVERIFY(launchConnected(f));
        sendDelegateNotice(f, "pmsgreceivevideokind");
        QVERIFY(f.harness.waitFor([]() { return NotificationCenter::shared().postCount("VideoCategory") == 1; }));
        sendDelegateNotice(f, "pmsgreceivecomment", "m3");
        // Seeing this post proves the notice was handled, so the empty checks below do not pass
        // merely because it had yet to arrive.
        QVERIFY(f.harness.waitFor([]() { return NotificationCenter::shared().postCount("PUSHNOTIFICATion") >= 1; }));
        f.harness.settle();
        QVERIFY(scheduled().isEmpty());
        QCOMPARE(badge(), 0);
    }

    void withPushOffAtLaunchABackgroundNoticeRaisesNothing()
    {
        ShellFixture f;
        // True means push is off. It is set before launch, which reads it when deciding whether to
        // connect; launchConnected would therefore wait in vain here.
        UserDefaults::shared().setBool("PUSHSTATE", true);
        ShellFixture::markGuideSeen();
        f.harness.signIn();
        f.launch();
        // Push off keeps the client away: connect by hand to see that nothing is announced.
        Session::shared().connectMessaging();
        QVERIFY(f.harness.waitFor([&]() { return f.server().messaging().isOnline(userId); }));
        AppLifecycle::shared().enterBackground();
        sendDelegateNotice(f, "pmsgreceivecomment");
        QVERIFY(f.harness.waitFor([]() { return NotificationCenter::shared().postCount("PUSHNOTIFICATion") >= 1; }));
        f.harness.settle();
        QVERIFY(scheduled().isEmpty());
        QCOMPARE(badge(), 0);
    }

    // Covers the server ending the session. By the time the alert is up, the session and its files
    // are already gone and the login screen is presented, so nothing depends on the button being
    // pressed.
    void signingInElsewhereLogsOutAndPresentsTheLoginScreen()
    {
        ShellFixture f;
        QVERIFY(launchConnected(f));
        QVERIFY(QFile::exists(AppFilePaths::sessionModel()));
        f.server().messaging().kick(userId);
        QVERIFY(f.harness.waitFor([]() { return !AlertCenter::shared().visible().isEmpty(); }));
        const AlertSpec alert = AlertCenter::shared().visible().first();
        QCOMPARE(alert.title, QString("提示"));
        QCOMPARE(alert.message, QString("您的帐号在别的设备上登录，您被迫下线！"));
        QCOMPARE(alert.buttons, QStringList{"知道了"});
        QVERIFY(!Session::isSignedIn());
        QVERIFY(!QFile::exists(AppFilePaths::sessionModel()));
        QVERIFY(!QFile::exists(AppFilePaths::displayProfile()));
        QVERIFY(f.presentedScreen());
        QVERIFY(f.loginPresented());
        // The settings logout posts this notification; a forced one does not.
        QCOMPARE(NotificationCenter::shared().postCount("loginOutTomine"), 0);
        TestHarness::grab(f.window(), "forced-logout-375x667");
        QVERIFY(AlertCenter::shared().pressTitle("知道了"));
        // Closing the alert must leave the login screen in place behind it.
        QVERIFY(f.presentedScreen());
    }

    void aRejectedTokenIsReplacedAndTheClientReconnects()
    {
        ShellFixture f;
        QVERIFY(launchConnected(f));
        // Taken before the token is revoked, to tell the new connection from the first one.
        const int connects = int(f.server().messaging().connectTokens().size());
        f.server().messaging().revokeToken(userId);
        QVERIFY(f.waitForReplies("getrongvalidtoken"));
        QVERIFY(f.harness.waitFor([&]() {
            // Being online is not enough on its own, as the old connection might still be listed;
            // a further token must have been used as well.
            return f.server().messaging().connectTokens().size() > connects && f.server().messaging().isOnline(userId);
        }));
    }

    void aNoticeTapArrivingOverAnOpenFlowOpensNothingMore()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.launch();
        // Nobody is signed in, so this tab presents the login screen, which is the open flow the
        // notification must not disturb.
        QVERIFY(f.driver().tap(f.tabs()->tabBar()->buttonAt(3)));
        ViewController* login = f.presentedScreen();
        QVERIFY(login);
        ApplicationIconBadge::shared().setApplicationIconBadgeNumber(3);
        AppLifecycle::shared().enterBackground();
        AppLifecycle::shared().enterForeground();
        // The app has come to the foreground but has not become active, the state in which a
        // payload would normally open a screen. Here the login screen has to win.
        PushRegistry::shared().deliverRemoteNotification({{"rc", QVariantMap{{"fId", "pmsgreceivesystem"}}}});
        f.harness.settle();
        QCOMPARE(f.presentedScreen(), login);
        QCOMPARE(f.window()->presentedControllers().size(), 1);
        QCOMPARE(badge(), 0);
    }

    // The same payload is delivered twice. While active it opens nothing; after resignActive it
    // opens the question screen. Both deliveries are recorded, which gives the count of 2.
    void aRemoteNotificationRoutesOnlyWhenItBringsTheAppIn()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.launch();
        const QVariantMap payload{{"rc", QVariantMap{{"fId", "pmsgvipanswervip"}}}, {"appData", "q77"}};
        PushRegistry::shared().deliverRemoteNotification(payload);
        QVERIFY(!f.presentedScreen());
        AppLifecycle::shared().resignActive();
        PushRegistry::shared().deliverRemoteNotification(payload);
        QCOMPARE(f.presentedScreen()->metaObject()->className(), "QuestionDetailViewController");
        QCOMPARE(MessagingClient::shared().recordedNotificationEvents().size(), 2);
    }

    void aWeChatPaymentUrlGoesToThePaymentsOnly()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        f.launch();
        QList<QUrl> paid;
        // The handler collects the URLs in a local list and returns true to report them as
        // handled.
        Router::add(ShellRoutes::payResult, [&paid](const QUrl& url) {
            paid.append(url);
            return true;
        });
        QVERIFY(f.app->openURL(QUrl("wx5e28a7b04d9f61c2://pay/?returnKey=&ret=0")));
        QCOMPARE(paid.size(), 1);
        QVERIFY(SocialClient::shared().openedURLs().isEmpty());
        // Every other URL is the social client's.
        f.app->openURL(QUrl("wx5e28a7b04d9f61c2://oauth?code=1"));
        f.app->openURL(QUrl("tencent1203946817://qzapp/mqzone/0"));
        QCOMPARE(SocialClient::shared().openedURLs().size(), 2);
        QCOMPARE(paid.size(), 1);
        // Scheme and host must both match: the right scheme with another host is no payment
        // result, and neither is the pay host under a different scheme.
        QVERIFY(!WeChatPayRoute::isPayResult(QUrl("wx5e28a7b04d9f61c2://oauth?code=1")));
        QVERIFY(!WeChatPayRoute::isPayResult(QUrl("wx0000000000000000://pay/?ret=0")));
    }
};

LUMEKO_TEST(AppDelegateTest)
#include "AppDelegateTest.moc"
