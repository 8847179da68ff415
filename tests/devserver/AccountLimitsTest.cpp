#include "platform/foundation/Configuration.h"
#include "platform/foundation/MessagingWire.h"
#include "tests/support/RawUpload.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/SampleData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTest>

namespace {
// What the messaging hub answers a connection that presents `token`: "connected <user id>",
// "rejected", or what else it said.
QString hubAnswer(DevServer& server, const QString& token)
{
    if (!server.messaging().ensureStarted())
        return QStringLiteral("hub down");
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.messaging().port());
    if (!socket.waitForConnected(5000))
        return QStringLiteral("no connection");
    socket.write(MessagingWire::line(
        {{"op", "connect"}, {"app_key", Configuration::value("messaging/app_key")}, {"token", token}}));
    QByteArray buffer;
    while (socket.waitForReadyRead(-1)) {
        buffer += socket.readAll();
        bool overflow = false;
        for (const QVariantMap& line : MessagingWire::takeLines(buffer, overflow)) {
            const QString op = line.value("op").toString();
            return op == QLatin1String("connected") ? op + ' ' + line.value("user_id").toString() : op;
        }
    }
    return QStringLiteral("silence");
}

// A picture of `size` bytes: a small one, and zeros after it.
QByteArray picture(qsizetype size)
{
    return WireClient::picture().leftJustified(size, '\0', true);
}

// Puts a setting for this test and takes it away after, whatever the test's outcome.
class Setting {
public:
    Setting(const QString& key, const QString& value) : key_(key) { Configuration::setOverride(key, value); }
    ~Setting() { Configuration::setOverride(key_, QString()); }

private:
    QString key_;
};
}

// Accounts and what they may do, as a real server bounds them: messaging tokens that cannot be
// worked out and connect only their own user, mobile numbers of the app's rule, social ids of a
// sane size, new accounts per client address and uploads per user within settings.
class AccountLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aMessagingTokenIsRandomPerSignInAndOnlyItsOwn()
    {
        TestHarness h;
        WireClient star(h);
        QVERIFY(star.loginAsStar());
        const QString first = star.messagingToken();
        QVERIFY(star.loginAsStar());
        const QString second = star.messagingToken();
        const QString refreshed = WireClient::data(star.send("getrongvalidtoken")).value("rong_token").toString();
        QVERIFY(first != second && second != refreshed);
        QVERIFY(!refreshed.contains(star.userId()));

        QCOMPARE(hubAnswer(h.server(), refreshed), "connected " + star.userId());
        // Tokens anyone could work out, and the ones this user held before.
        for (const QString& guessed : {"rong-" + star.userId(), "rong-" + star.userId() + "-1", first, second})
            QCOMPARE(hubAnswer(h.server(), guessed), QStringLiteral("rejected"));
        // The fan's own token is the fan's: it never connects the star.
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        QCOMPARE(hubAnswer(h.server(), fan.messagingToken()), "connected " + fan.userId());
    }

    // Every sign-in, of a sample account too, is handed tokens of its own that no one can work out:
    // 32 hex digits (128 bits) drawn at random, none naming the user; the earlier session stays
    // good (another phone), the earlier messaging token does not.
    void eachSignInIsHandedRandomTokensOfItsOwn()
    {
        TestHarness h;
        static const QRegularExpression session(QStringLiteral("^tok-[0-9a-f]{32}$"));
        static const QRegularExpression messaging(QStringLiteral("^rong-[0-9a-f]{32}$"));
        static const QRegularExpression upload(QStringLiteral("^up-(icon|image|video)-[0-9a-f]{32}$"));
        WireClient first(h), second(h);
        QVERIFY(first.loginAsFan());
        QVERIFY(second.loginAsFan());
        for (WireClient* client : {&first, &second}) {
            QVERIFY2(session.match(client->token()).hasMatch(), qPrintable(client->token()));
            QVERIFY2(messaging.match(client->messagingToken()).hasMatch(), qPrintable(client->messagingToken()));
            QCOMPARE(WireClient::data(client->send("getuserinfo")).value("user_id").toString(), QString("10001"));
        }
        QVERIFY(first.token() != second.token());
        QVERIFY(first.messagingToken() != second.messagingToken());
        QCOMPARE(hubAnswer(h.server(), first.messagingToken()), QStringLiteral("rejected"));
        QCOMPARE(hubAnswer(h.server(), second.messagingToken()), QStringLiteral("connected 10001"));
        const QVariantMap socialReply =
            RequestProbe::run(h,
                              {{"base", QVariantMap{{"command", "loginex"}}},
                               {"info", QVariantMap{{"login_type", "3"}, {"login_name_id", "wxu-10001"}}}})
                .reply;
        const QVariantMap socialSession = WireClient::data(socialReply);
        QVERIFY(session.match(socialSession.value("lumeko_token").toString()).hasMatch());
        QVERIFY(socialSession.value("lumeko_token") != second.token());
        for (const char* kind : {"icon", "image", "video"})
            QVERIFY(upload.match(socialSession.value(QStringLiteral("qiniu_upload_%1_token").arg(kind)).toString())
                        .hasMatch());
    }

    // Nothing written down is a token: every text of the sample data, and every token-like text
    // of the server's sources (with the fixed tokens the sample accounts once had), is refused by
    // a server no one has signed in to, as a session, a messaging and an upload token.
    void aFreshServerRefusesEveryTokenWrittenDown()
    {
        TestHarness h;
        QSet<QString> written{"tok-10001-9f2c", "tok-10002-51ab", "rong-10001", "rong-10002"};
        QFile sample(":/devserver/sample-data.json");
        QVERIFY(sample.open(QIODevice::ReadOnly));
        static const QRegularExpression quoted(QStringLiteral("\"([^\"\\\\]+)\""));
        for (auto match = quoted.globalMatch(QString::fromUtf8(sample.readAll())); match.hasNext();)
            written.insert(match.next().captured(1));
        static const QRegularExpression tokenLike(QStringLiteral("^(tok|rong|up)-"));
        const QDir sources(TestHarness::testData("../../tools/devserver"));
        QStringList files;
        for (QDirIterator it(sources.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            files.append(sources.relativeFilePath(it.next()));
        QVERIFY(files.contains("world/SampleData.cpp"));
        for (const QString& name : files) {
            QFile source(sources.filePath(name));
            QVERIFY(source.open(QIODevice::ReadOnly));
            for (auto match = quoted.globalMatch(QString::fromUtf8(source.readAll())); match.hasNext();)
                if (const QString text = match.next().captured(1); tokenLike.match(text).hasMatch())
                    written.insert(text);
        }
        QVERIFY(written.size() > 20);
        WireClient guesser(h);
        for (const QString& text : std::as_const(written)) {
            guesser.setToken(text);
            QCOMPARE(WireClient::errtext(guesser.send("getuserinfo")), QString("登录已过期，请重新登录"));
            QCOMPARE(hubAnswer(h.server(), text), QStringLiteral("rejected"));
            guesser.setUploadToken("icon", text);
            QVERIFY2(guesser.upload("guessed.png", "bytes", "icon").isEmpty(), qPrintable(text));
        }
    }

    void onlyMobileNumbersOfTheRuleRegister_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("taken");
        QTest::newRow("13x") << "13012345678" << true;
        QTest::newRow("15x") << "15912345678" << true;
        QTest::newRow("17x") << "17012345678" << true;
        QTest::newRow("18x") << "18812345678" << true;
        QTest::newRow("154 is no mobile prefix") << "15412345678" << false;
        QTest::newRow("16x") << "16612345678" << false;
        QTest::newRow("ten digits") << "1381234567" << false;
        QTest::newRow("with +86") << "+8613812345678" << false;
        QTest::newRow("a space inside") << "138 1234 5678" << false;
        QTest::newRow("any text") << "robert'); DROP TABLE users;--" << false;
    }
    void onlyMobileNumbersOfTheRuleRegister()
    {
        QFETCH(QString, number);
        QFETCH(bool, taken);
        TestHarness h;
        WireClient client(h);
        client.send("smscode", {{"mobile_code", "+86"}, {"mobile_number", number}});
        const QVariantMap reply = client.send("register",
                                              {{"mobile_number", number},
                                               {"password", "digest"},
                                               {"verify_number", h.server().data().smsCode()}});
        QCOMPARE(WireClient::status(reply) == "0", taken);
        QCOMPARE(h.server().data().userWhere("mobile_number", number).has_value(), taken);
        if (!taken)
            QCOMPARE(WireClient::errtext(reply), QStringLiteral("手机号码格式不正确"));
    }

    // A code proves a number only when it was sent to that number ("smscode"), within ten minutes
    // of the server's clock, and once; a number's own checks come before the code's.
    void aCodeIsTakenOnlyWhenSentToTheNumberAndOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("number");
        // Where the code was sent: "" nowhere.
        QTest::addColumn<QString>("sentTo");
        QTest::addColumn<qint64>("laterMs");
        QTest::addColumn<int>("uses");
        // Of the last use; "" for taken.
        QTest::addColumn<QString>("errtext");
        const QString fan = SampleAccounts::fanMobile;
        const QString newcomer = QStringLiteral("13600136000");
        const QString wrong = QStringLiteral("验证码错误");
        const qint64 tenMinutes = 10 * 60 * 1000;
        for (const QString& command : {QStringLiteral("register"), QStringLiteral("forgetpassword")}) {
            const QString number = command == QLatin1String("register") ? newcomer : fan;
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", qPrintable(command), name);
            };
            row("sent, ten minutes on") << command << number << number << tenMinutes << 1 << QString();
            row("never sent") << command << number << QString() << qint64(0) << 1 << wrong;
            row("sent to another number") << command << number << "13500135000" << qint64(0) << 1 << wrong;
            row("sent over ten minutes ago") << command << number << number << tenMinutes + 1 << 1 << wrong;
        }
        QTest::newRow("forgetpassword, taken twice") << "forgetpassword" << fan << fan << qint64(0) << 2 << wrong;
        QTest::newRow("register, a malformed number never sent")
            << "register"
            << "1360013600" << QString() << qint64(0) << 1 << "手机号码格式不正确";
        QTest::newRow("register, a number taken") << "register" << fan << fan << qint64(0) << 1 << "该手机号已注册";
        QTest::newRow("forgetpassword, a number no one has")
            << "forgetpassword" << newcomer << QString() << qint64(0) << 1 << "该手机号尚未注册";
    }
    void aCodeIsTakenOnlyWhenSentToTheNumberAndOnce()
    {
        QFETCH(QString, command);
        QFETCH(QString, number);
        QFETCH(QString, sentTo);
        QFETCH(qint64, laterMs);
        QFETCH(int, uses);
        QFETCH(QString, errtext);
        TestHarness h;
        WireClient client(h);
        if (!sentTo.isEmpty())
            QCOMPARE(WireClient::status(client.send("smscode", {{"mobile_code", "+86"}, {"mobile_number", sentTo}})),
                     QString("0"));
        h.advance(laterMs);
        QVariantMap reply;
        for (int use = 0; use < uses; ++use)
            reply = client.send(command,
                                {{"mobile_code", "+86"},
                                 {"mobile_number", number},
                                 {"password", SampleData::passwordDigest("next-pass")},
                                 {"verify_number", h.server().data().smsCode()}});
        QCOMPARE(WireClient::errtext(reply), errtext);
        QCOMPARE(WireClient::status(reply) == QLatin1String("0"), errtext.isEmpty());
        // What a refused first use leaves: the number's account as it was.
        QCOMPARE(client.login(number, "next-pass"), errtext.isEmpty() || uses > 1);
    }

    void socialIdsArePresentAndBounded()
    {
        TestHarness h;
        WireClient client(h);
        for (const QString& id : {QString(), QStringLiteral("   "), QString(129, 'x')})
            QCOMPARE(WireClient::status(client.send("loginex", {{"login_type", "2"}, {"login_name_id", id}})),
                     QStringLiteral("1"));
        QCOMPARE(WireClient::status(
                     client.send("loginex", {{"login_type", "2"}, {"login_name_id", QString(128, 'x')}})),
                 QStringLiteral("0"));
    }

    void oneAddressMakesOnlySoManyAccounts()
    {
        TestHarness h;
        const Setting most("devserver/registrations_per_address", "3");
        WireClient client(h);
        QStringList statuses;
        for (int i = 0; i < 4; ++i)
            statuses.append(WireClient::status(
                client.send("loginex", {{"login_type", "3"}, {"login_name_id", QStringLiteral("union-%1").arg(i)}})));
        QCOMPARE(statuses, (QStringList{"0", "0", "0", "1"}));
        QVERIFY(!h.server().data().userWhere("wechat_union_id", "union-3"));
        // Signing in to an account made before is no registration.
        QCOMPARE(WireClient::status(client.send("loginex", {{"login_type", "3"}, {"login_name_id", "union-0"}})),
                 QStringLiteral("0"));
    }

    // Each refusal of an upload says its own reason: a key that is another's, too many bytes, too
    // many files; a file put again in its own place still fits.
    void aUserUploadsOnlyWithinTheQuota()
    {
        TestHarness h;
        const Setting files("devserver/uploads_per_user", "2");
        const Setting bytes("devserver/upload_bytes_per_user", "1000");
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        WireClient star(h);
        QVERIFY(star.loginAsStar());
        QVERIFY(!star.upload("quota-star.jpg", WireClient::picture(), "image").isEmpty());
        struct Step {
            QString key;
            qsizetype size;
            int status;
            QString error;
        };
        const Step steps[] = {
            {"quota-star.jpg", 300, 403, "key is held by another"},
            {"quota-a.jpg", 300, 200, {}},
            {"quota-b.jpg", 800, 403, "the upload passes the user's quota of bytes"},
            {"quota-b.jpg", 400, 200, {}},
            {"quota-c.jpg", 300, 403, "the user keeps as many objects as they may"},
            {"quota-a.jpg", 500, 200, {}},
        };
        for (const Step& step : steps) {
            const RawUpload::Answer answer =
                RawUpload::post(h, h.server(), fan.uploadToken("image"), step.key, picture(step.size));
            QCOMPARE(answer.status, step.status);
            QCOMPARE(answer.error, step.error);
        }
        QVERIFY(!h.server().isUploadOf("quota-c.jpg", fan.userId(), "image"));
    }

    // One token sending many uploads at once holds on disk, in flight, no more than its quota: the
    // bytes still arriving count with those stored.
    void uploadsStillArrivingCountAgainstTheQuota()
    {
        TestHarness h;
        const Setting bytes("devserver/upload_bytes_per_user", "1000");
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        // The first upload's client sends all but the form's end, and holds it there.
        const QByteArray form = RawUpload::form(fan.uploadToken("image"), "arriving-a.jpg", picture(700));
        RawUpload first(h, h.server(), form.size());
        QVERIFY(first.send(form.chopped(RawUpload::end().size())));
        QVERIFY(h.waitFor([&]() { return h.server().uploadQuota().inFlight(fan.userId()) > 400; }));

        const RawUpload::Answer second =
            RawUpload::post(h, h.server(), fan.uploadToken("image"), "arriving-b.jpg", picture(600));
        QCOMPARE(second.status, 403);
        QCOMPARE(second.error, QStringLiteral("the upload passes the user's quota of bytes"));

        // Sent whole, the first is kept; nothing counts as arriving any more.
        QVERIFY(first.send(RawUpload::end()));
        QCOMPARE(first.answer().status, 200);
        QCOMPARE(h.server().uploadQuota().inFlight(fan.userId()), 0);
        QVERIFY(h.server().isUploadOf("arriving-a.jpg", fan.userId(), "image"));
        QVERIFY(!h.server().isUploadOf("arriving-b.jpg", fan.userId(), "image"));
    }
};

LUMEKO_TEST(AccountLimitsTest)
#include "AccountLimitsTest.moc"
