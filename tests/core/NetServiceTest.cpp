/*
 * Sends commands through the app's request layer to the harness's scripted server and checks the
 * result on three sides: the callbacks a RequestProbe counts, the alerts on screen and the values
 * kept in NetworkState. A test builds a TestHarness, scripts a command's answer or fault, and
 * sends last, because the script has to be in place when the request arrives. AlertCenter,
 * NetworkState and HttpClient are shared objects, so the exact counts rely on a new harness
 * starting afresh.
 */
#include "core/net/NetworkState.h"
#include "core/net/RequestService.h"
#include "core/session/NetworkMonitor.h"
#include "core/session/Session.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"
#include "tools/devserver/transport/WireCodec.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

namespace {
// alertsWith() compares these texts letter by letter. If the app's wording changes, a check for 1
// alert fails, but a check for 0 goes on passing.
const QString networkAlert = QStringLiteral("您的网络不给力,请检测网络");
const QString serverDataAlert = QStringLiteral("服务器返回的数据无法识别");

QVariantMap envelope(const QString& command, const QVariantMap& info = {})
{
    QVariantMap env{{"base", QVariantMap{{"command", command}, {"lumeko_token", "tok-of-the-app"}}}};
    if (!info.isEmpty())
        env.insert("info", info);
    return env;
}

// Adds up booleans: an alert counts as 1 if its message, title and single button all match, else
// 0. The right message under another title therefore counts as missing.
int alertsWith(const QString& message)
{
    int n = 0;
    for (const auto& a : AlertCenter::shared().visible())
        n += a.message == message && a.title == QStringLiteral("提示") && a.buttons == QStringList{"确定"};
    return n;
}

// listen() without a port lets the system choose a free one. The local server closes when the
// function returns, so a connection to the returned port is refused.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
}

class NetServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serverDecodesExactlyWhatTheAppBuilt()
    {
        TestHarness h;
        const QVariantMap answer{{"base", QVariantMap{{"status", 0}, {"errtext", ""}}},
                                 {"data", QVariantMap{{"page_result", QVariantList{QVariantMap{{"video_id", "9"}}}}}}};
        h.server().overrideCommand("homepagehot", [&](const QVariantMap&) { return answer; });
        // `+`, `/` and `=` have meanings of their own in form bodies and base64, so this word
        // would show up a layer that fails to carry them unchanged.
        const QVariantMap sent =
            envelope("homepagehot", {{"page_size", "20"}, {"page_index", "0"}, {"word", "a+b/c="}});
        const RequestProbe probe = RequestProbe::run(h, sent);

        QCOMPARE(probe.successes, 1);
        QCOMPARE(probe.failures, 0);
        QCOMPARE(probe.reply, QJsonDocument::fromVariant(answer).toVariant().toMap());
        const auto got = h.server().last("homepagehot");
        QVERIFY(got);
        // Whole maps are compared, so a key added beyond these three, or one dropped, fails the
        // test. value() returns a copy of `base`, which is why it has to be inserted again after
        // the changes.
        QVariantMap expected = sent;
        QVariantMap base = expected.value("base").toMap();
        base.insert("client_vername", QStringLiteral(LUMEKO_SHORT_VERSION));
        base.insert("client_vercode", "3");
        base.insert("business", "lumeko-zqv-ios-appstore");
        expected.insert("base", base);
        QCOMPARE(got->envelope, expected);
        QCOMPARE(got->form.keys(), (QStringList{"data", "imei", "mac"}));
        QCOMPARE(got->form.value("mac"), Sandbox::vendorIdentifier());
        QCOMPARE(got->form.value("imei"), QString("lumeko"));
        QVERIFY(AlertCenter::shared().visible().isEmpty());
    }

    void aCommandWithoutParametersSendsNoInfo()
    {
        TestHarness h;
        RequestProbe::run(h, {{"base", QVariantMap{{"command", "getclientversion"}}}});
        const auto got = h.server().last("getclientversion");
        QVERIFY(got);
        QVERIFY(!got->envelope.contains("info"));
    }

    // `fault` names the branch that sets the failure up, so a new row needs a branch of the same
    // name below. `countsAsNetwork` says which alert is due: an HTTP error status still counts as
    // the network, a delivered body that can't be decoded as bad server data.
    void failuresReachOnlyTheFailureCallback_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("countsAsNetwork");
        QTest::newRow("refused connection") << "refused" << true;
        QTest::newRow("host not found") << "nohost" << true;
        QTest::newRow("timeout") << "timeout" << true;
        QTest::newRow("HTTP 500") << "500" << true;
        QTest::newRow("garbage body") << "garbage" << false;
        QTest::newRow("wrong key") << "wrongkey" << false;
        QTest::newRow("JSON array") << "array" << false;
        QTest::newRow("object cut short") << "cut" << false;
        QTest::newRow("bytes after the object") << "trailing" << false;
        QTest::newRow("not UTF-8") << "latin1" << false;
    }
    void failuresReachOnlyTheFailureCallback()
    {
        QFETCH(QString, fault);
        QFETCH(bool, countsAsNetwork);
        // An alert shows once a run, yet each row here expects its own, so a new harness has to
        // count as a new run.
        TestHarness h;
        // A decoded reply without a pay switch would empty this value (see
        // paySwitchFollowsEveryReply), so finding "false" at the end shows that nothing was taken
        // from the broken reply.
        NetworkState::shared().setPaySwitch("false");
        const QString mac = Sandbox::vendorIdentifier();
        // The last four bodies are encrypted under this device's own key, so decryption works and
        // the JSON step has to refuse them: an array instead of an object, an object without its
        // end, text after the end, and a lone byte E9, which is not valid UTF-8.
        if (fault == "refused")
            Configuration::setOverride("server/host", QString("127.0.0.1:%1").arg(closedPort()));
        else if (fault == "nohost")
            Configuration::setOverride("server/host", QStringLiteral("nonexistent.invalid"));
        else if (fault == "timeout")
            h.server().holdNextAnswer("getfind");
        else if (fault == "500")
            h.server().failCommand("getfind", 500);
        else if (fault == "garbage")
            h.server().garbageCommand("getfind", "<html>502 Bad Gateway</html>");
        else if (fault == "wrongkey")
            h.server().garbageCommand("getfind", WireCodec::encodeReply(CommandReply::ok(), "ANOTHER-DEVICE"));
        else if (fault == "array")
            h.server().garbageCommand("getfind", WireCodec::encrypt("[1,2,3]", mac));
        else if (fault == "cut")
            h.server().garbageCommand("getfind", WireCodec::encrypt(R"({"base":{"status":"0"},"data":{)", mac));
        else if (fault == "trailing")
            h.server().garbageCommand("getfind", WireCodec::encrypt(R"({"base":{"status":"0"}} {})", mac));
        else if (fault == "latin1")
            h.server().garbageCommand("getfind", WireCodec::encrypt("{\"a\":\"\xe9\"}", mac));

        RequestProbe probe;
        probe.send(envelope("getfind"));
        if (fault == "timeout") {
            // Time moves on only once the server holds the request; advanced earlier, the clock
            // could run ahead of a timeout not yet started.
            QVERIFY(h.waitFor([&] { return h.server().heldAnswers("getfind") == 1; }));
            // Pins the limit to 30000: at 29999 the request is still open, and one step later it
            // ends.
            h.advance(29999);
            QVERIFY(!probe.done());
            h.advance(1);
        }
        QVERIFY(h.waitFor([&] { return probe.done(); }));
        // Settling before the counts gives a second callback or a late alert the chance to show
        // up.
        h.settle();
        QCOMPARE(probe.successes, 0);
        QCOMPARE(probe.failures, 1);
        QVERIFY(!probe.error.isEmpty());
        // The phone says it in the user's language: no English text of the network layer.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        QVERIFY2(!probe.error.contains(latin), qPrintable(probe.error));
        QCOMPARE(alertsWith(networkAlert), countsAsNetwork ? 1 : 0);
        QCOMPARE(alertsWith(serverDataAlert), countsAsNetwork ? 0 : 1);
        if (!countsAsNetwork) {
            QCOMPARE(probe.error, RequestService::undecodableReplyText());
            QCOMPARE(NetworkState::shared().paySwitch(), QString("false"));
        }
    }

    // Each alert at most once a run, on a flag of its own: an unreadable reply after the network
    // alert still says that the server's data was broken, and the other way round.
    void eachAlertShowsOncePerRun()
    {
        TestHarness h;
        h.server().failCommand("getfind", 503);
        h.server().garbageCommand("getchannel", "<html>502 Bad Gateway</html>");
        int failures = 0;
        // Three rounds of two failing commands make 6 failure callbacks but two alerts: holding
        // back an alert must not hold back the callback.
        for (int i = 0; i < 3; ++i) {
            failures += RequestProbe::run(h, envelope("getfind")).failures;
            failures += RequestProbe::run(h, envelope("getchannel")).failures;
        }
        QCOMPARE(failures, 6);
        QCOMPARE(alertsWith(networkAlert), 1);
        QCOMPARE(alertsWith(serverDataAlert), 1);
    }

    void noNetworkAlertAfterReachabilityReportedNone()
    {
        TestHarness h;
        NetworkMonitor::start();
        h.settle();
        Reachability::shared().setStatus(Reachability::NotReachable);
        // A 500 raises the network alert in the table above. Here the known lack of a connection
        // keeps it back, while the failure callback still comes.
        h.server().failCommand("getfind", 500);
        QCOMPARE(RequestProbe::run(h, envelope("getfind")).failures, 1);
        QCOMPARE(alertsWith(networkAlert), 0);
        QCOMPARE(NetworkState::shared().networkStatus(), 1);
    }

    // Both moves to mobile end in status 2, but only the one from Wi-Fi alerts, so the previous
    // status matters. Together with the test above, the numbers are 0 unknown, 1 not reachable, 2
    // mobile, 3 Wi-Fi.
    void reachabilityChanges_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<int>("status");
        QTest::newRow("Wi-Fi to mobile") << int(Reachability::WiFi) << int(Reachability::Cellular) << true << 2;
        QTest::newRow("unknown to mobile") << int(Reachability::Unknown) << int(Reachability::Cellular) << false << 2;
        QTest::newRow("mobile to Wi-Fi") << int(Reachability::Cellular) << int(Reachability::WiFi) << false << 3;
        QTest::newRow("Wi-Fi to unknown") << int(Reachability::WiFi) << int(Reachability::Unknown) << false << 0;
    }
    void reachabilityChanges()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, alert);
        QFETCH(int, status);
        TestHarness h;
        NetworkMonitor::start();
        h.settle();
        // Whatever the start reported, the phone is now on `from`; only the change to `to` counts.
        Reachability::shared().setStatus(Reachability::Status(from));
        h.settle();
        // Reaching `from` may itself raise this alert, for example when the start reported Wi-Fi
        // and `from` is mobile. Taking the difference leaves that one out.
        const int before = alertsWith(QStringLiteral("已从WiFi切换为移动网络"));
        Reachability::shared().setStatus(Reachability::Status(to));
        h.settle();
        QCOMPARE(alertsWith(QStringLiteral("已从WiFi切换为移动网络")) - before, alert ? 1 : 0);
        QCOMPARE(NetworkState::shared().networkStatus(), status);
    }

    // A reply without `pay_switch` clears the stored value instead of keeping the last one:
    // "false" after the first reply, empty after the second.
    void paySwitchFollowsEveryReply()
    {
        TestHarness h;
        h.server().overrideCommand("getfind", [](const QVariantMap&) {
            return QVariantMap{{"base", QVariantMap{{"status", "0"}, {"pay_switch", "false"}}}};
        });
        RequestProbe::run(h, envelope("getfind"));
        QCOMPARE(NetworkState::shared().paySwitch(), QString("false"));
        h.server().overrideCommand("getfind", [](const QVariantMap&) {
            return QVariantMap{{"base", QVariantMap{{"status", "0"}}}};
        });
        RequestProbe::run(h, envelope("getfind"));
        QCOMPARE(NetworkState::shared().paySwitch(), QString());
    }

    // A refusal is a decoded reply that carries an error, so it goes to the success callback and
    // raises no alert. The caller has to look into the reply to tell it from an answer.
    void aRefusalReachesSuccessUnchanged()
    {
        TestHarness h;
        const QVariantMap refusal = CommandReply::fail("余额不足");
        h.server().overrideCommand("getfind", [&](const QVariantMap&) { return refusal; });
        const RequestProbe probe = RequestProbe::run(h, envelope("getfind"));
        QCOMPARE(probe.successes, 1);
        QCOMPARE(probe.reply, refusal);
        QVERIFY(AlertCenter::shared().visible().isEmpty());
    }

    void aClosedScreenHearsNoReplyButTheSessionStillDoes()
    {
        TestHarness h;
        h.server().overrideCommand("getfind", [](const QVariantMap&) {
            return QVariantMap{{"base", QVariantMap{{"status", "0"}, {"pay_switch", "false"}}}};
        });
        RequestProbe probe;
        auto* screen = new QObject;
        probe.send(envelope("getfind"), screen);
        delete screen;
        // The pay switch doubles as the sign that the reply was processed. Without this wait,
        // done() could be false just because nothing had arrived yet.
        QVERIFY(h.waitFor([&] { return NetworkState::shared().paySwitch() == "false"; }));
        QVERIFY(!probe.done());
    }

    void aRequestLeftUnderWayEndsWithItsTest()
    {
        // Declared outside the block so that it outlives the first harness: a late callback would
        // land in a live probe and be seen by the done() check below.
        RequestProbe left;
        {
            TestHarness first;
            // The server holds the answer: the request is still under way when the test ends.
            first.server().holdNextAnswer("getfind");
            left.send(envelope("getfind"));
            QVERIFY(first.waitFor([&] { return first.server().heldAnswers("getfind") == 1; }));
        }
        TestHarness next;
        // No reply object of the first harness may still hang on the shared manager, or it could
        // end in the middle of the next test.
        QVERIFY(HttpClient::shared().manager().findChildren<QNetworkReply*>().isEmpty());
        QCOMPARE(RequestProbe::run(next, envelope("getfind")).successes, 1);
        QVERIFY(!left.done());
        QCOMPARE(alertsWith(networkAlert), 0);
    }
};

LUMEKO_TEST(NetServiceTest)
#include "NetServiceTest.moc"
