/*
 * Checks how a URL passes from a second start of the app to the running one over a local socket,
 * and what the running app does with it. RunningApp listens and hands accepted URLs to
 * AppDelegate::openURL; secondStart goes in through UrlHandOff::send, while rawPeer writes bytes
 * of the test's choice. Both work on a thread of their own, because the main thread has to keep
 * serving the socket. A payment URL leads to confirmpayment when orderByPlaying has placed an
 * order first.
 */
#include "core/app/AppDelegate.h"
#include "core/app/UrlHandOff.h"
#include "platform/foundation/Configuration.h"
#include "qa/QuestionDetailTableViewCell.h"
#include "qa/QuestionDetailViewController.h"
#include "tests/qa/QaStage.h"
#include "tests/support/TestRegistry.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>
#include <atomic>
#include <thread>

namespace {
// A second start of the app with `text`, on its own thread while the running app goes on.
UrlHandOff::SendResult secondStart(QaStage& stage, const QString& text)
{
    // result is written before done is set and read after the join, so it needs no lock. send
    // waits on its own thread while waitFor keeps the main one running; called directly here, it
    // would wait for an answer that this same thread has to give.
    std::atomic<bool> done = false;
    UrlHandOff::SendResult result = UrlHandOff::SendResult::NoRunningApp;
    std::thread start([&]() {
        result = UrlHandOff::send(text);
        done = true;
    });
    const bool ended = stage.harness.waitFor([&]() { return done.load(); });
    // Joined even when the wait gave up: destroying a joinable std::thread ends the program, and
    // the lambda refers to locals of this function.
    start.join();
    stage.harness.settle();
    if (!ended)
        qWarning("the second start did not end");
    return result;
}

// A peer that writes raw bytes to the socket and reads the answer.
QByteArray rawPeer(QaStage& stage, const QByteArray& bytes)
{
    std::atomic<bool> done = false;
    QByteArray answer;
    const QString path = UrlHandOff::socketPath();
    std::thread peer([&]() {
        // The socket is created on the thread that uses it, and its blocking waits need no event
        // loop there.
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(-1)) {
            socket.write(bytes);
            socket.waitForBytesWritten(-1);
            // Reads until the other side hangs up: with -1 there is no time limit, so the wait
            // turns false when the connection closes. The running app has to close it after
            // answering, or the join below would not return.
            while (socket.waitForReadyRead(-1))
                answer += socket.readAll();
        }
        done = true;
    });
    stage.harness.waitFor([&]() { return done.load(); });
    peer.join();
    stage.harness.settle();
    return answer;
}

QString payUrl(const QString& code)
{
    // The configured id is the scheme and ret carries the outcome: payUrl("0") ends in ret=0 for a
    // paid order, payUrl("-2") in ret=-2 for a cancelled one.
    return Configuration::value("social/wechat_app_id") + "://pay/?returnKey=&ret=" + code;
}

// The onlooker plays a paid answer: the order goes to the server and is accepted.
void orderByPlaying(QaStage& stage)
{
    auto* detail = stage.openDetail("40001");
    QVERIFY(stage.harness.waitForReplies("getquestioninfo"));
    stage.harness.settle();
    // qobject_cast gives null for a missing cell as well as for one of another type, so one check
    // covers both.
    auto* row = qobject_cast<QuestionDetailTableViewCell*>(detail->detailTableView()->cellForRow(IndexPath::forRow(0)));
    QVERIFY(row);
    stage.tap(row->videoView());
    QVERIFY(stage.harness.waitForReplies("onlookanswer"));
    stage.harness.settle();
}
}

// A URL opened into the running app by a second start, as another app opens one on the phone.
class UrlHandOffTest : public QObject {
    Q_OBJECT
private:
    // The callback of handOff holds this, so the struct has to stay where it was built and must
    // not be copied or moved. app is declared first, so it exists before handOff and outlives it.
    struct RunningApp {
        AppDelegate app;
        UrlHandOff handOff{[this](const QUrl& url) { app.openURL(url); }};
    };

private Q_SLOTS:

    // The count depends on a waiting order as well as on the URL: paid twice confirms once, and
    // paid without an order confirms nothing.
    void aPaymentUrlConfirmsTheOrderOnly_data()
    {
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<int>("confirmations");
        QTest::newRow("paid, told twice") << true << QStringList{payUrl("0"), payUrl("0")} << 1;
        QTest::newRow("cancelled") << true << QStringList{payUrl("-2")} << 0;
        QTest::newRow("before any order") << false << QStringList{payUrl("0")} << 0;
        QTest::newRow("not a payment") << true << QStringList{"https://example.com/pay/?ret=0"} << 0;
    }
    void aPaymentUrlConfirmsTheOrderOnly()
    {
        QFETCH(bool, ordered);
        QFETCH(QStringList, urls);
        QFETCH(int, confirmations);
        QaStage stage;
        RunningApp running;
        QVERIFY2(running.handOff.listen(), qPrintable(running.handOff.errorString()));
        if (ordered)
            orderByPlaying(stage);
        // Handed is expected in every row, even for the https URL: it says that the running app
        // took the text, not that anything came of it.
        for (const QString& url : urls)
            QCOMPARE(secondStart(stage, url), UrlHandOff::SendResult::Handed);
        // For a count of 0 there is no reply to wait for; the settle below gives an unwanted
        // request time to show up.
        if (confirmations > 0)
            QVERIFY(stage.harness.waitForReplies("confirmpayment", confirmations));
        stage.harness.settle();
        QCOMPARE(stage.harness.server().count("confirmpayment"), confirmations);
    }

    // Three of the four bad rows begin with a complete payment URL while an order is waiting, so a
    // part taken by mistake would show as a confirmation too.
    void onlyOneWholeUrlPerConnectionIsTaken_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("confirmations");
        const QByteArray paid = payUrl("0").toUtf8();
        QTest::newRow("one url") << paid + "\n" << QByteArray("ok\n") << 1;
        // The single ok is the telling part here. A count of 1 would also result from the same URL
        // opened twice, as the told-twice row above shows.
        QTest::newRow("second line ignored") << paid + "\n" + paid + "\n" << QByteArray("ok\n") << 1;
        // The letters alone use up maxUrlBytes, so the line is over the limit by the length of
        // paid plus one for the &.
        QTest::newRow("too long") << paid + "&" + QByteArray(UrlHandOff::maxUrlBytes, 'a') + "\n"
                                  << QByteArray("bad\n") << 0;
        QTest::newRow("not a url") << QByteArray("no scheme here\n") << QByteArray("bad\n") << 0;
        // The bytes ff and fe do not occur in valid UTF-8.
        QTest::newRow("not utf-8") << paid + "\xff\xfe\n" << QByteArray("bad\n") << 0;
        QTest::newRow("control byte") << paid + "\x01\n" << QByteArray("bad\n") << 0;
    }
    void onlyOneWholeUrlPerConnectionIsTaken()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, answer);
        QFETCH(int, confirmations);
        QaStage stage;
        RunningApp running;
        QVERIFY(running.handOff.listen());
        orderByPlaying(stage);
        QCOMPARE(rawPeer(stage, bytes), answer);
        if (confirmations > 0)
            QVERIFY(stage.harness.waitForReplies("confirmpayment", confirmations));
        stage.harness.settle();
        QCOMPARE(stage.harness.server().count("confirmpayment"), confirmations);
    }

    void theSocketIsTheUsersAloneAndAStaleOneIsReplaced()
    {
        QaStage stage;
        QCOMPARE(secondStart(stage, payUrl("0")), UrlHandOff::SendResult::NoRunningApp);
        {
            RunningApp first;
            QVERIFY(first.handOff.listen());
            const QFileInfo socket(UrlHandOff::socketPath());
            QVERIFY(socket.exists());
            // Masking with the group and other bits leaves the owner's rights out of the
            // comparison. The folder is held to the same rule with its execute bits, since those
            // let others reach the names inside it.
            QCOMPARE(socket.permissions()
                         & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                     QFile::Permissions());
            const QFileInfo folder(socket.absolutePath());
            QCOMPARE(folder.permissions()
                         & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                            | QFile::WriteOther | QFile::ExeOther),
                     QFile::Permissions());
            // A second copy with the same home does not take the socket away.
            UrlHandOff second([](const QUrl&) {});
            QVERIFY(!second.listen());
        }
        // A socket file left behind (a copy that crashed) does not stop the next start.
        QFile stale(UrlHandOff::socketPath());
        // The first copy ended with its block, so an ordinary file at the same path can play the
        // leftover socket.
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        RunningApp next;
        QVERIFY2(next.handOff.listen(), qPrintable(next.handOff.errorString()));
        // A listen() that returns true is not proof enough; a URL has to get through the new
        // socket as well.
        QCOMPARE(secondStart(stage, "lumeko-test://nothing"), UrlHandOff::SendResult::Handed);
    }
};

LUMEKO_TEST(UrlHandOffTest)

#include "UrlHandOffTest.moc"
