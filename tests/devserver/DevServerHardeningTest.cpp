#include "core/net/ServerReply.h"
#include "platform/foundation/Configuration.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

// The dev server as anyone who reaches its port may use it: odd pages, requests that stop half
// way, bodies longer than it takes. It answers and stays up for the next request.
namespace {
const QString badParameters = QStringLiteral("参数错误");

struct Paged {
    QString command;
    QVariantMap info;
    bool signedIn;
};

QVariantMap envelope(const Paged& list, const QString& size, const QString& index, const QString& token)
{
    QVariantMap info = list.info;
    info.insert("page_size", size);
    info.insert("page_index", index);
    QVariantMap base{{"command", list.command}};
    if (list.signedIn)
        base.insert("lumeko_token", token);
    return {{"base", base}, {"info", info}};
}

// A raw connection to the server that sends `bytes` and then nothing more.
std::unique_ptr<QTcpSocket> sendRaw(DevServer& server, const QByteArray& bytes)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, server.port());
    if (!socket->waitForConnected(5000))
        return nullptr;
    socket->write(bytes);
    socket->flush();
    return socket;
}

QByteArray postHeaders(const QByteArray& path, qint64 length)
{
    return "POST " + path
        + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
          "Content-Length: "
        + QByteArray::number(length) + "\r\n\r\n";
}
}

class DevServerHardeningTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesAtTheExtremesAnswerAndTheServerStaysUp_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("refused");
        const QString big = QString::number(1 << 30);
        const QString largest = QString::number(std::numeric_limits<int>::max());
        const QStringList commands{"getusercommentinfo", "giftreceivedbyvideo", "giftreceived", "praisesent"};
        for (const QString& command : commands) {
            const QByteArray name = command.toUtf8();
            QTest::newRow(name + " size 2^30, index 2") << command << big << "2" << true;
            QTest::newRow(name + " size 2^31-1, index 1") << command << largest << "1" << true;
            QTest::newRow(name + " size 1, index 2^31-1") << command << "1" << largest << false;
            QTest::newRow(name + " size 2, index 2^30") << command << "2" << big << false;
            QTest::newRow(name + " size 20, index -1") << command << "20"
                                                       << "-1" << true;
            QTest::newRow(name + " size 0") << command << "0"
                                            << "0" << true;
            QTest::newRow(name + " size past 2^31") << command << "4294967316"
                                                    << "0" << true;
        }
    }
    void pagesAtTheExtremesAnswerAndTheServerStaysUp()
    {
        QFETCH(QString, command);
        QFETCH(QString, size);
        QFETCH(QString, index);
        QFETCH(bool, refused);
        TestHarness h;
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        const Paged list{command,
                         {{"root_id", "30001"}, {"root_type", "2"}, {"video_id", "30001"}},
                         command != QLatin1String("getusercommentinfo")};
        const RequestProbe odd = RequestProbe::run(h, envelope(list, size, index, fan.token()));
        QCOMPARE(odd.successes, 1);
        if (refused) {
            QCOMPARE(ServerReply::errtext(odd.reply), badParameters);
        } else {
            QVERIFY(ServerReply::isSuccess(odd.reply));
            QCOMPARE(ServerReply::data(odd.reply).value("page_result").toList().size(), 0);
        }
        const RequestProbe first = RequestProbe::run(h, envelope(list, "20", "0", fan.token()));
        QVERIFY(ServerReply::isSuccess(first.reply));
        QVERIFY(!ServerReply::data(first.reply).value("page_result").toList().isEmpty());
    }

    void halfSentRequestsDoNotHoldUpAnother()
    {
        TestHarness h;
        // A server of its own that waits a minute for the rest of a request, so none of the
        // stalled requests below ends before the real one is answered, however slow the machine.
        DevServer patient;
        patient.setReadTimeout(60);
        QVERIFY(patient.start());
        Configuration::setOverride("server/host", patient.host());
        std::vector<std::unique_ptr<QTcpSocket>> stalled;
        for (int i = 0; i < 64; ++i) {
            stalled.push_back(sendRaw(patient, postHeaders("/lumeko/zqv/vszqvfori.do", 100) + "data="));
            QVERIFY(stalled.back());
        }
        const RequestProbe probe = RequestProbe::run(h, {{"base", QVariantMap{{"command", "getclientversion"}}}});
        QCOMPARE(probe.successes, 1);
        QVERIFY(ServerReply::isSuccess(probe.reply));
        // The answer came while every stalled request was still waiting for the rest of itself.
        for (const auto& socket : stalled) {
            QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
            QCOMPARE(socket->bytesAvailable(), 0);
        }
    }

    // Far more clients trickling heads that never end than the server has slots: each newcomer
    // takes the slot of the oldest of them, so real requests are answered all along, and the
    // heads left are cut at their deadline.
    void realRequestsAreAnsweredBesideManySlowHeads()
    {
        TestHarness h;
        Configuration::setOverride("devserver/max_connections", "4");
        Configuration::setOverride("devserver/head_deadline_seconds", "1");
        DevServer capped;
        QVERIFY(capped.start());
        Configuration::setOverride("server/host", capped.host());
        const QByteArray slowHead = "POST /lumeko/zqv/vszqvfori.do HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        const auto connected = [](const std::unique_ptr<QTcpSocket>& socket) {
            return socket->state() == QAbstractSocket::ConnectedState;
        };
        for (int i = 0; i < 12; ++i) {
            slow.push_back(sendRaw(capped, slowHead));
            QVERIFY(slow.back());
        }
        // The eight oldest made room for the four newest, closed unanswered.
        QVERIFY(h.waitFor([&]() { return std::none_of(slow.begin(), slow.begin() + 8, connected); }));
        for (auto it = slow.begin(); it != slow.begin() + 8; ++it)
            QVERIFY((*it)->readAll().isEmpty());
        for (int i = 0; i < 15; ++i) {
            slow.push_back(sendRaw(capped, slowHead));
            QVERIFY(slow.back());
            const RequestProbe probe = RequestProbe::run(h, {{"base", QVariantMap{{"command", "getclientversion"}}}});
            QCOMPARE(probe.successes, 1);
            QVERIFY(ServerReply::isSuccess(probe.reply));
        }
        QCOMPARE(capped.received().size(), 15);
        // The slow clients go on sending a byte far more often than the read timeout asks, so
        // only the deadline for the whole head ends those still held.
        QTimer trickle;
        connect(&trickle, &QTimer::timeout, [&]() {
            for (const auto& socket : slow)
                if (connected(socket))
                    socket->write("X");
        });
        trickle.start(100);
        QVERIFY(h.waitFor([&]() { return std::none_of(slow.begin(), slow.end(), connected); }));
        trickle.stop();
        const RequestProbe probe = RequestProbe::run(h, {{"base", QVariantMap{{"command", "getclientversion"}}}});
        QCOMPARE(probe.successes, 1);
        QCOMPARE(capped.received().size(), 16);
    }

    void anOverlongBodyIsRefusedByItsLengthAlone_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<qint64>("length");
        QTest::newRow("a 64 MB command") << QByteArray("/lumeko/zqv/vszqvfori.do") << (qint64(64) << 20);
        QTest::newRow("a command one byte too long")
            << QByteArray("/lumeko/zqv/vszqvfori.do") << DevServer::maxCommandBytes + 1;
        QTest::newRow("an upload past the limit") << QByteArray("/") << DevServer::maxUploadBytes + 1;
        QTest::newRow("a length that is no number") << QByteArray("/lumeko/zqv/vszqvfori.do") << qint64(-1);
        // A body of no announced length (chunked, as large as it likes) is not read at all.
        QTest::newRow("a chunked command") << QByteArray("/lumeko/zqv/vszqvfori.do") << qint64(-2);
        QTest::newRow("a chunked upload") << QByteArray("/") << qint64(-2);
    }
    void anOverlongBodyIsRefusedByItsLengthAlone()
    {
        QFETCH(QByteArray, path);
        QFETCH(qint64, length);
        TestHarness h;
        QByteArray headers = postHeaders(path, length);
        if (length == -1)
            headers.replace("Content-Length: -1", "Content-Length: lots");
        if (length == -2)
            headers.replace("Content-Length: -2", "Transfer-Encoding: chunked");
        // Only the headers go: the answer must not wait for the body.
        const auto socket = sendRaw(h.server(), headers);
        QVERIFY(socket);
        QVERIFY(h.waitFor(
            [&]() { return socket->bytesAvailable() > 0 || socket->state() != QAbstractSocket::ConnectedState; }));
        QVERIFY(socket->readAll().startsWith(length == -2 ? "HTTP/1.1 411" : "HTTP/1.1 413"));
        QVERIFY(h.server().received().isEmpty());
        const RequestProbe probe = RequestProbe::run(h, {{"base", QVariantMap{{"command", "getclientversion"}}}});
        QVERIFY(ServerReply::isSuccess(probe.reply));
    }

    void theEnvelopeRecordKeepsTheLatestAndClears()
    {
        TestHarness h;
        h.server().setRecordLimit(3);
        for (const char* command :
             {"getclientversion", "getimagereplace", "getclientversion", "smscode", "getimagereplace"})
            RequestProbe::run(h, {{"base", QVariantMap{{"command", command}}}});
        QCOMPARE(h.commandsReceived(), (QStringList{"getclientversion", "smscode", "getimagereplace"}));
        h.server().clearReceived();
        QVERIFY(h.server().received().isEmpty());
    }

    // A second server started on a port in use fails to start: requests are never shared out
    // between two servers that keep different worlds.
    void aPortInUseIsRefused()
    {
        TestHarness h;
        DevServer second;
        QVERIFY(!second.start(h.server().port()));
        const RequestProbe probe = RequestProbe::run(h, {{"base", QVariantMap{{"command", "getclientversion"}}}});
        QVERIFY(ServerReply::isSuccess(probe.reply));
    }
};

LUMEKO_TEST(DevServerHardeningTest)
#include "DevServerHardeningTest.moc"
