/*
 * Checks scheduled local notifications and push registration, both held in shared objects. Each
 * test builds a NoticeFixture first; its harness supplies the clock that decides when a local
 * notification fires, and settling it lets the registration callbacks run. A local notification
 * moves from scheduled to delivered when its time comes, and tapping it hands it to the tap
 * handler and clears it. Registration reports the device token and the allowed notification types
 * through handlers set beforehand.
 */
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/PushRegistry.h"
#include "tests/notices/NoticeFixture.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// Local notifications on the app's clock, and push registration.
class DeviceNotificationsTest : public QObject {
    Q_OBJECT

    static LocalNotification inOneSecond(const QString& body)
    {
        LocalNotification notification;
        // The fire date comes from the app's current clock, so this has to be called while a
        // fixture is alive; otherwise advancing the harness would not bring the notification due.
        notification.fireDate = Clock::current().now().addSecs(1);
        notification.alertBody = body;
        notification.alertAction = QStringLiteral("详情");
        notification.userInfo = {{"command", "pmsgreceivecomment"}};
        return notification;
    }

private Q_SLOTS:
    void localNotificationFiresOnTheClockAndCanBeTapped()
    {
        NoticeFixture f;
        LocalNotificationCenter& center = LocalNotificationCenter::shared();
        QList<LocalNotification> tapped;
        center.setTapHandler([&](const LocalNotification& n) { tapped.append(n); });
        const quint64 id = center.scheduleLocalNotification(inOneSecond("林教练评论了你的视频"));
        // One millisecond short of the fire date: nothing is delivered yet, and a tap on the id is
        // refused. The single millisecond added below makes up the full second.
        f.harness.advance(999);
        QVERIFY(center.deliveredNotifications().isEmpty());
        QVERIFY(!center.tap(id));
        f.harness.advance(1);
        QCOMPARE(center.deliveredNotifications().size(), 1);
        // Firing takes the notification off the schedule, so it is not in both lists at once.
        QVERIFY(center.scheduledLocalNotifications().isEmpty());
        QVERIFY(center.tap(id));
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(tapped[0].alertAction, QStringLiteral("详情"));
        QCOMPARE(tapped[0].userInfo.value("command").toString(), QStringLiteral("pmsgreceivecomment"));
        // A tap uses the notification up: it leaves the delivered list.
        QVERIFY(center.deliveredNotifications().isEmpty());
    }

    void cancellingStopsWhatHasNotFired()
    {
        NoticeFixture f;
        LocalNotificationCenter& center = LocalNotificationCenter::shared();
        center.scheduleLocalNotification(inOneSecond("first"));
        f.harness.advance(500);
        center.cancelAllLocalNotifications();
        center.scheduleLocalNotification(inOneSecond("second"));
        // The first was due at 1000 ms and the second, scheduled at 500 ms, at 1500 ms. This
        // reaches 2500 ms, past both, so only the cancelling can have kept the first away. It also
        // shows that cancelling does not affect what is scheduled later.
        f.harness.advance(2000);
        QCOMPARE(center.deliveredNotifications().size(), 1);
        QCOMPARE(center.deliveredNotifications()[0].alertBody, QStringLiteral("second"));
    }

    void registrationHandsOverTheDeviceToken()
    {
        NoticeFixture f;
        PushRegistry& push = PushRegistry::shared();
        QByteArray token;
        // -1 is no combination of types, so it shows that the handler has not been called.
        int settings = -1;
        push.setDeviceTokenHandler([&](const QByteArray& t) { token = t; });
        push.setUserNotificationSettingsHandler([&](int types) { settings = types; });
        push.registerUserNotificationSettings(PushRegistry::Badge | PushRegistry::Sound | PushRegistry::Alert);
        push.registerForRemoteNotifications();
        // Registering returns before the token is there; it arrives only once pending work has
        // run, so callers must not expect it straight after the call.
        QVERIFY(token.isEmpty());
        f.harness.settle();
        QCOMPARE(token.size(), 32);
        QCOMPARE(token, PushRegistry::deviceToken());
        QCOMPARE(settings, PushRegistry::Badge | PushRegistry::Sound | PushRegistry::Alert);
        QVERIFY(push.isRegisteredForRemoteNotifications());

        const QString printed = PushRegistry::description(token);
        QVERIFY(printed.startsWith('<') && printed.endsWith('>'));
        // 32 bytes are 64 hexadecimal digits, and seven spaces split them into eight groups.
        QCOMPARE(printed.count(' '), 7);
        QCOMPARE(QString(printed).remove('<').remove('>').remove(' '), QString::fromLatin1(token.toHex()));

        // The user's choice outweighs what the app registered for: all three types were asked for
        // above, yet none is in force now.
        push.setUserAllowsNotifications(false);
        QCOMPARE(push.currentUserNotificationSettings(), int(PushRegistry::None));
        push.unregisterForRemoteNotifications();
        QVERIFY(!push.isRegisteredForRemoteNotifications());
    }

    void tappedRemoteNotificationReachesTheApp()
    {
        NoticeFixture f;
        QVariantMap received;
        PushRegistry::shared().setRemoteNotificationHandler([&](const QVariantMap& payload) { received = payload; });
        const QVariantMap payload{{"rc", QVariantMap{{"fId", "pmsgvipanswervip"}}}, {"appData", "40001"}};
        PushRegistry::shared().deliverRemoteNotification(payload);
        // The payload is compared right after delivery, without settling the harness, so the
        // handler has to run within the call and receive the nested map unchanged.
        QCOMPARE(received, payload);
    }
};

LUMEKO_TEST(DeviceNotificationsTest)
#include "DeviceNotificationsTest.moc"
