#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AppLifecycle.h"
#include "qa/QuestionDetailViewController.h"
#include "tests/support/NotificationService.h"
#include "tests/support/Phone.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/SampleImages.h"
#include "tools/devserver/world/SampleQuestions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
using namespace SampleAccounts;
const QString winterQuestion = QStringLiteral("冬天怎么热身？");

// The fan asks the star over the wire; returns the question's id.
QString fanAsksTheStar(Phone& phone)
{
    WireClient fan(phone.f.harness);
    if (!fan.loginAsFan())
        return {};
    fan.send("submitquestiontovip",
             {{"answer_user", starId},
              {"question_content", winterQuestion.toUtf8().toBase64()},
              {"question_private", "0"},
              {"question_price", "500"}},
             true);
    return phone.f.server().questions().askedBy(fanId, 0, 1).value(0).toMap().value("question_id").toString();
}

bool starAnswersOverTheWire(Phone& phone, const QString& questionId)
{
    WireClient star(phone.f.harness);
    if (!star.loginAsStar())
        return false;
    const QString clip = star.upload("answer-" + questionId + ".mp4", WireClient::clip(), "video");
    const QString cover =
        star.upload("answer-" + questionId + ".jpg", SampleImages::png(64, 64, 0x3366cc, 0x99ccff), "image");
    return WireClient::status(star.send(
               "uploadanswervideo",
               {{"question_id", questionId}, {"video_uri", clip}, {"cover_uri", cover}, {"duration_second", "3"}},
               true))
        == QLatin1String("0");
}

// The display text the last notice to the fan carried.
QString lastNoticeTextToFan(Phone& phone)
{
    const HubMessage last = phone.f.server().messaging().sent(fanId).constLast();
    return QJsonDocument::fromJson(last.content).object().value("content").toString();
}
}

// A notice that comes while the app's window is away shows on the desktop, where choosing it
// opens what it tells of; without a notification service the notice is still kept.
class DesktopNoticeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anAnswerNoticeShowsOnTheDesktopOnce_data()
    {
        QTest::addColumn<bool>("service");
        QTest::newRow("notification service") << true;
        QTest::newRow("no notification service") << false;
    }
    void anAnswerNoticeShowsOnTheDesktopOnce()
    {
        QFETCH(bool, service);
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        NotificationService desktop;
        if (service)
            QVERIFY(desktop.registerOn(bus.connect("notification-service")));
        Phone phone;
        const QDBusConnection app = bus.connect("app");
        LocalNotificationCenter::shared().showOnDesktop(app, QStringLiteral("卢米可"));
        const QString questionId = fanAsksTheStar(phone);
        QVERIFY(!questionId.isEmpty());
        QVERIFY(phone.signIn(fanMobile, fanPassword));
        MessagingHub& hub = phone.f.server().messaging();
        QVERIFY(phone.f.harness.waitFor([&]() { return hub.isOnline(fanId); }));

        // The fan puts the window away; the star answers.
        phone.f.window()->showMinimized();
        QCOMPARE(AppLifecycle::shared().state(), AppLifecycle::State::Background);
        QVERIFY(starAnswersOverTheWire(phone, questionId));
        const QString kind = NoticeKinds::vipAnswerUser;
        QVERIFY(phone.f.harness.waitFor([&]() { return hub.pendingCount(fanId) == 0; }));
        phone.f.harness.settle();
        QVERIFY(phone.f.harness.waitFor([&]() {
            phone.f.harness.advance(100);
            return LocalNotificationCenter::shared().deliveredNotifications().size() == 1
                && desktop.shown().size() == (service ? 1 : 0);
        }));

        // The same notice comes once more: kept once, counted once, shown once.
        const HubMessage again = hub.sent(fanId).constLast();
        hub.send(fanId, again);
        QVERIFY(phone.f.harness.waitFor([&]() { return hub.pendingCount(fanId) == 0; }));
        phone.f.harness.settle();
        phone.f.harness.advance(2000);
        phone.f.harness.settle();
        QCOMPARE(NoticeStore::notices(kind).size(), size_t(1));
        QCOMPARE(MessagingClient::shared().getUnreadCount(MessagingMessage::Private, kind), 1);
        QCOMPARE(LocalNotificationCenter::shared().deliveredNotifications().size(), 1);
        QCOMPARE(desktop.shown().size(), service ? 1 : 0);
        if (!service)
            return;

        const NotificationService::Shown shown = desktop.shown().constFirst();
        QCOMPARE(shown.appName, QStringLiteral("卢米可"));
        QCOMPARE(shown.body, lastNoticeTextToFan(phone));
        QVERIFY(!shown.body.isEmpty());
        // One action, the click on the notification, named as a desktop that lists it shows it.
        QCOMPARE(shown.actions, (QStringList{"default", "详情"}));

        // Another client of the bus sends the service's signals: the app takes none of them.
        QVERIFY(NotificationService::chooseAsStranger(bus.connect("stranger"), shown.id, "default", app.baseService()));
        phone.f.harness.settle();
        QCOMPARE(AppLifecycle::shared().state(), AppLifecycle::State::Background);
        QVERIFY(!phone.topAs<QuestionDetailViewController>());
        QVERIFY(desktop.closeCalls().isEmpty());

        // Chosen, it brings the window back with the answered question open, and leaves.
        desktop.choose(shown.id, "default");
        QVERIFY(phone.f.harness.waitFor([&]() { return phone.topAs<QuestionDetailViewController>() != nullptr; }));
        QVERIFY(!(phone.f.window()->windowState() & Qt::WindowMinimized));
        QVERIFY(phone.f.harness.waitFor([&]() { return desktop.closeCalls() == QList<uint>{shown.id}; }));
        QVERIFY(phone.f.waitForReplies("getquestioninfo"));
        phone.settle();
        QVERIFY(phone.shownText(winterQuestion));
        TestHarness::grab(phone.f.window(), "desktop-notice-opened");
    }

    // A notification on the desktop goes when the user brings the window back another way.
    void theWindowComingBackTakesTheNotificationAway()
    {
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        NotificationService desktop;
        QVERIFY(desktop.registerOn(bus.connect("notification-service")));
        Phone phone;
        LocalNotificationCenter::shared().showOnDesktop(bus.connect("app"), QStringLiteral("卢米可"));
        QVERIFY(phone.signIn(fanMobile, fanPassword));
        QVERIFY(phone.f.harness.waitFor([&]() { return phone.f.server().messaging().isOnline(fanId); }));
        phone.f.window()->showMinimized();
        WireClient star(phone.f.harness);
        QVERIFY(star.loginAsStar());
        QCOMPARE(WireClient::status(star.send("attentiondo", {{"user_id", fanId}, {"action_mark", "true"}})),
                 QString("0"));
        QVERIFY(phone.f.harness.waitFor([&]() {
            phone.f.harness.advance(100);
            return desktop.shown().size() == 1;
        }));
        const uint id = desktop.shown().constFirst().id;
        QVERIFY(desktop.isOpen(id));

        phone.f.window()->showNormal();
        QCOMPARE(AppLifecycle::shared().state(), AppLifecycle::State::Inactive);
        QVERIFY(phone.f.harness.waitFor([&]() { return !desktop.isOpen(id); }));
        QCOMPARE(desktop.closeCalls(), QList<uint>{id});
    }
};

LUMEKO_TEST(DesktopNoticeTest)
#include "DesktopNoticeTest.moc"
