#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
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
#include <QPointer>
#include <QTest>

namespace {
using namespace SampleAccounts;
const QString winterQuestion = QStringLiteral("冬天怎么热身？");

// The fan asks the star over the wire; returns the question's id.
QString fanAsksTheStar(Phone& phone, const QString& question = winterQuestion)
{
    WireClient fan(phone.f.harness);
    if (!fan.loginAsFan())
        return {};
    fan.send("submitquestiontovip",
             {{"answer_user", starId},
              {"question_content", question.toUtf8().toBase64()},
              {"question_private", "0"},
              {"question_price", "500"}},
             true);
    for (const QVariant& row : phone.f.server().questions().askedBy(fanId, 0, 20))
        if (row.toMap().value("question_text") == question)
            return row.toMap().value("question_id").toString();
    return {};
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

// What the other users do over the wire that sends the phone's user a notice.
enum class Notice { Answer, NewFan, Question };

// Sends the notice; for an answer and a question, `question` is its text. The question's id,
// or "0" for a new fan; "" when the server refused.
QString sendNotice(Phone& phone, Notice notice, const QString& question)
{
    WireClient star(phone.f.harness);
    if (!star.loginAsStar())
        return {};
    switch (notice) {
    case Notice::Answer: {
        WireClient fan(phone.f.harness);
        return fan.loginAsFan() ? fan.askAnswered(star, question) : QString();
    }
    case Notice::NewFan:
        return WireClient::status(star.send("attentiondo", {{"user_id", fanId}, {"action_mark", "true"}}))
                == QLatin1String("0")
            ? QStringLiteral("0")
            : QString();
    case Notice::Question:
        return fanAsksTheStar(phone, question);
    }
    return {};
}

// With the window put away, the notice comes to the desktop and the user chooses it: true once
// the window is back with a new screen in front.
bool chooseNoticeOnTheDesktop(Phone& phone, NotificationService& desktop, Notice notice, const QString& question,
                              QString* questionId)
{
    ViewController* before = phone.top();
    const qsizetype shown = desktop.shown().size();
    phone.f.window()->showMinimized();
    *questionId = sendNotice(phone, notice, question);
    if (!Phone::step(!questionId->isEmpty(), "the notice is sent"))
        return false;
    const bool onDesktop = phone.f.harness.waitFor([&]() {
        phone.f.harness.advance(100);
        return desktop.shown().size() == shown + 1;
    });
    if (!Phone::step(onDesktop, "the notice shows on the desktop"))
        return false;
    desktop.choose(desktop.shown().constLast().id, "default");
    const bool opened = phone.f.harness.waitFor([&]() { return phone.top() && phone.top() != before; });
    phone.settle();
    return Phone::step(opened && !(phone.f.window()->windowState() & Qt::WindowMinimized),
                       "the chosen notice opens a screen");
}

// A phone whose notices go to the desktop: a notification service on a private bus (or, with
// `service` false, none), the app on the same bus.
struct DesktopPhone {
    explicit DesktopPhone(bool service = true)
        : ready(bus.isRunning() && (!service || desktop.registerOn(bus.connect("notification-service"))))
    {
        LocalNotificationCenter::shared().showOnDesktop(app, QStringLiteral("卢米可"));
    }
    // Signs the star or the fan in and waits until the messaging hub has them online.
    bool signInOnline(bool star)
    {
        return (star ? phone.signIn(starMobile, starPassword) : phone.signIn(fanMobile, fanPassword))
            && phone.f.harness.waitFor([&]() { return phone.f.server().messaging().isOnline(star ? starId : fanId); });
    }

    PrivateBus bus;
    NotificationService desktop;
    const bool ready;
    Phone phone;
    const QDBusConnection app = bus.connect("app");
};

// The display text the last notice to the fan carried.
QString lastNoticeTextToFan(Phone& phone)
{
    const HubMessage last = phone.f.server().messaging().sent(fanId).constLast();
    return QJsonDocument::fromJson(last.content).object().value("content").toString();
}
}

Q_DECLARE_METATYPE(Notice)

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
        DesktopPhone home(service);
        QVERIFY(home.ready);
        Phone& phone = home.phone;
        NotificationService& desktop = home.desktop;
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
        QVERIFY(NotificationService::chooseAsStranger(home.bus.connect("stranger"), shown.id, "default",
                                                      home.app.baseService()));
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

    // Whatever the user has in front, a notice opened from it or a screen pushed in a tab, the
    // chosen notice opens its screen over it, and back returns to it.
    void aChosenNoticeOpensOverTheScreenInFront_data()
    {
        QTest::addColumn<bool>("star");
        QTest::addColumn<bool>("frontFromANotice");
        QTest::addColumn<Notice>("notice");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("command");
        const QString detail = QStringLiteral("QuestionDetailViewController");
        const QString fans = QStringLiteral("NewFansViewController");
        const QString questions = QStringLiteral("MyQuestionsViewController");
        QTest::newRow("answer over an answered question")
            << false << true << Notice::Answer << detail << "getquestioninfo";
        QTest::newRow("new fan over an answered question") << false << true << Notice::NewFan << fans << "userfans";
        QTest::newRow("question over the asked questions")
            << true << true << Notice::Question << questions << "getquestionfromuser";
        QTest::newRow("answer over the message centre")
            << false << false << Notice::Answer << detail << "getquestioninfo";
        QTest::newRow("new fan over the message centre") << false << false << Notice::NewFan << fans << "userfans";
        QTest::newRow("question over the message centre")
            << true << false << Notice::Question << questions << "getquestionfromuser";
    }
    void aChosenNoticeOpensOverTheScreenInFront()
    {
        QFETCH(bool, star);
        QFETCH(bool, frontFromANotice);
        QFETCH(Notice, notice);
        QFETCH(QString, screen);
        QFETCH(QString, command);
        DesktopPhone home;
        QVERIFY(home.ready);
        Phone& phone = home.phone;
        NotificationService& desktop = home.desktop;
        QVERIFY(home.signInOnline(star));

        // In front: the answered or asked question of an earlier notice, or the message centre.
        const QString first = winterQuestion;
        QString firstId;
        if (frontFromANotice)
            QVERIFY(
                chooseNoticeOnTheDesktop(phone, desktop, star ? Notice::Question : Notice::Answer, first, &firstId));
        else
            QVERIFY(phone.tapTab(3) && phone.tapMineRow(QStringLiteral("消息")));
        QPointer<ViewController> front = phone.top();
        QVERIFY(front);
        const QByteArray frontClass = front->metaObject()->className();

        const QString second = QStringLiteral("夏天跑步怎么补水？");
        const int before = phone.f.server().count(command);
        QString secondId;
        QVERIFY(chooseNoticeOnTheDesktop(phone, desktop, notice, second, &secondId));
        QCOMPARE(phone.top()->metaObject()->className(), screen.toLatin1());
        QVERIFY(phone.f.waitForReplies(command, before + 1));
        phone.settle();
        if (notice == Notice::Answer) {
            QCOMPARE(phone.f.server().last(command)->envelope.value("info").toMap().value("question_id").toString(),
                     secondId);
        }
        if (notice != Notice::NewFan)
            QVERIFY(phone.shownText(second));
        TestHarness::grab(phone.f.window(),
                          "desktop-notice-over-" + QString(QTest::currentDataTag()).replace(' ', '-'));

        // Back closes the notice's screen: the screen the user was on is in front again. The
        // one-shot network alert, when a request of the rows behind failed, is closed first.
        phone.driver().tapAlertButton(QStringLiteral("确定"));
        phone.settle();
        QVERIFY(AlertCenter::shared().visible().isEmpty());
        QVERIFY(phone.driver().tap("backControl"));
        phone.settle();
        QCOMPARE(phone.top(), front.data());
        QCOMPARE(phone.top()->metaObject()->className(), frontClass.constData());
        if (frontFromANotice)
            QVERIFY(phone.shownText(first));
    }

    // A notification on the desktop goes when the user brings the window back another way.
    void theWindowComingBackTakesTheNotificationAway()
    {
        DesktopPhone home;
        QVERIFY(home.ready);
        Phone& phone = home.phone;
        NotificationService& desktop = home.desktop;
        QVERIFY(home.signInOnline(false));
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
