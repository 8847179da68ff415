/*
 * Exercises the messaging client from outside, with a dev server hub in the same process playing
 * the service. A test usually gets a token from the server, connects through a helper that turns
 * the client's three callbacks into one string, has the hub send or kick, and then compares what
 * the fixture's delegate recorded. Callbacks and delegate calls arrive on the client's own thread
 * while the tests run on the main thread, so results are waited for, not read straight after the
 * call that causes them. The client is one shared object, so each test builds its own fixture
 * before touching it.
 */
#include "core/notices/CountedNoticeMessage.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MessagingWire.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "tests/notices/NoticeFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <atomic>

// A status delegate as the app's is: it moves each status to the main thread, and its owner
// destroys it on the main thread whenever the app ends. Each call lingers on the client's thread
// until that destruction has begun, and it notes whether a call was still under way once the
// client had let go of it.
class LingeringStatusDelegate : public QObject, public MessagingConnectionStatusDelegate {
    Q_OBJECT
public:
    // The flag is written in the destructor, so the bool must outlive the delegate.
    explicit LingeringStatusDelegate(bool* calledAfterLetGo) : calledAfterLetGo_(calledAfterLetGo) {}
    ~LingeringStatusDelegate() override
    {
        // Each call takes one permit, so this lets the waiting call and later ones through. It
        // must come before the delegate is unset: if the client waits there for a call in
        // progress, that call would still be blocked on this semaphore and neither thread could go
        // on.
        mayLeave_.release(1000);
        MessagingClient::shared().setConnectionStatusDelegate(nullptr);
        *calledAfterLetGo_ = calls_ > 0;
    }

    // Runs on the client's thread and blocks it until the destructor hands out permits, which
    // makes the overlap of a status call and the destruction certain instead of a matter of luck.
    void onConnectionStatusChanged(int status) override
    {
        // Raised before `entered_` is released, so once the test sees the call has been entered,
        // the count already includes it.
        ++calls_;
        entered_.release();
        mayLeave_.acquire();
        Dispatch::main(this, [this, status]() { lastStatus_ = status; });
        // Lowered only after the post to the main thread, so a call that has yet to post still
        // counts as under way when the destructor looks.
        --calls_;
    }

    // Looks at the permits without taking one, so the answer stays true once a call has come in.
    bool entered() const { return entered_.available() > 0; }

private:
    bool* calledAfterLetGo_;
    // Changed on the client's thread and read on the main thread in the destructor, hence atomic.
    std::atomic<int> calls_{0};
    QSemaphore entered_;
    QSemaphore mayLeave_;
    int lastStatus_ = -1;
};

// The messaging client stand-in against the dev server's hub: connecting, delivery on the
// client's own thread, unread counts, and what the service reports.
class MessagingClientTest : public QObject {
    Q_OBJECT

    struct ConnectResult {
        // Guards both fields: the callback writes them on the client's thread while the main
        // thread polls.
        QMutex mutex;
        QString outcome;
        bool onClientThread = false;
        QString get()
        {
            QMutexLocker lock(&mutex);
            return outcome;
        }
    };

    // A messaging token the server issued to the fan, as a sign-in does.
    static QString fanToken(NoticeFixture& f) { return f.harness.server().data().issueMessagingToken("10001"); }
    // In a table of cases: the token fanToken() gives.
    static inline const QString fansToken = QStringLiteral("the fan's token");

    // Connects with `token` and waits for the one callback: "ok:<user id>", "error:<code>" or
    // "rejected".
    static QString connect(NoticeFixture& f, const QString& token, bool* onClientThread = nullptr)
    {
        // Shared with the callbacks, not kept on the stack, because one may still run after the
        // wait has given up and this function has returned.
        auto result = std::make_shared<ConnectResult>();
        auto done = [result](const QString& outcome) {
            QMutexLocker lock(&result->mutex);
            result->outcome = outcome;
            result->onClientThread = QThread::currentThread() == MessagingClient::shared().clientThread();
        };
        // The three callbacks end in the same `done`, so whichever comes fills the outcome; for
        // user 10001 a success reads "ok:10001".
        MessagingClient::shared().connectWithToken(
            token, [done](const QString& id) { done("ok:" + id); },
            [done](int code) { done("error:" + QString::number(code)); }, [done]() { done("rejected"); });
        f.harness.waitFor([&]() { return !result->get().isEmpty(); });
        // Both fields are written under one lock, so an outcome that `get()` has seen implies that
        // this flag is set too.
        if (onClientThread)
            *onClientThread = result->onClientThread;
        // Still empty if no callback came while waiting, which then fails the caller's comparison.
        return result->get();
    }

    static HubMessage message(const QString& target, const QString& objectName, const QString& text)
    {
        return {target, objectName, SampleNotices::content(text, std::nullopt), {}};
    }

    static int unread(const QString& target)
    {
        return MessagingClient::shared().getUnreadCount(MessagingMessage::Private, target);
    }

private Q_SLOTS:
    // The status list is compared whole, so an extra or repeated status fails as well as a missing
    // one.
    void connectingReportsTheUserOnTheClientThread()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        bool onClientThread = false;
        QCOMPARE(connect(f, token, &onClientThread), QStringLiteral("ok:10001"));
        QVERIFY(onClientThread);
        QVERIFY(f.hub().isOnline("10001"));
        QCOMPARE(f.delegate.statuses(), (QList<int>{MessagingClient::Connecting, MessagingClient::Connected}));
        QVERIFY(f.delegate.allCallsOffMainThread());
    }

    // The rows are built before a fixture exists, so a real token can't be put in them;
    // `fansToken` marks where one belongs and the test swaps it in.
    void connectFailures_data()
    {
        QTest::addColumn<QString>("appKey");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("rejectAll");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("unknown token") << "q7wzt3kd8hxr2"
                                       << "rong-99999" << false << "rejected";
        QTest::newRow("empty token") << "q7wzt3kd8hxr2"
                                     << "" << false << "rejected";
        QTest::newRow("server refuses every token") << "q7wzt3kd8hxr2" << fansToken << true << "rejected";
        QTest::newRow("client not started") << "" << fansToken << false << "error:33001";
        QTest::newRow("another app's key") << "another-app-key" << fansToken << false
                                           << QStringLiteral("error:%1").arg(int(MessagingClient::ServerUnreachable));
    }

    void connectFailures()
    {
        QFETCH(QString, appKey);
        QFETCH(QString, token);
        QFETCH(bool, rejectAll);
        QFETCH(QString, outcome);
        NoticeFixture f;
        if (token == fansToken)
            token = fanToken(f);
        // Replaces the key that the fixture set up, so it has to follow the fixture and precede
        // the connect. The empty key of one row leaves the client not started.
        MessagingClient::shared().initWithAppKey(appKey);
        f.hub().setRejectAllTokens(rejectAll);
        QCOMPARE(connect(f, token), outcome);
        // A failed connect must leave nothing behind on either side: the hub holds no connection
        // for the user and the client is back to unconnected.
        QVERIFY(!f.hub().isOnline("10001"));
        QCOMPARE(MessagingClient::shared().connectionStatus(), int(MessagingClient::Unconnected));
    }

    void unreachableServiceIsAnError()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        // Overridden only after the token has been issued, so the connect is the one step that
        // meets the wrong address.
        Configuration::setOverride("server/host", "127.0.0.1:1");
        QCOMPARE(connect(f, token), QStringLiteral("error:%1").arg(MessagingClient::ServerUnreachable));
    }

    void onlyCountedTypesRaiseTheUnreadCount()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        // A conversation without any record gives -1, which differs from the 0 left after its
        // count is cleared.
        QCOMPARE(unread("pmsgreceivecomment"), -1);
        f.hub().send("10001", message("pmsgreceivecomment", "KM:TxtMsg", "a"));
        f.hub().send("10001", message("pmsgreceivecomment", "KM:UesrTxtMsg", "b"));
        f.hub().send("10001", message("pmsgreceivecomment", "KM:SomethingNew", "c"));
        QVERIFY(f.waitHandled(3));
        // Three messages arrive but one counts: "KM:TxtMsg" raises the count, while
        // "KM:UesrTxtMsg" and the unknown type leave it alone.
        QCOMPARE(unread("pmsgreceivecomment"), 1);
        const auto messages = f.delegate.messages();
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages[0].content->messageObjectName(), QStringLiteral("KM:TxtMsg"));
        QCOMPARE(messages[1].content->messageObjectName(), QStringLiteral("KM:UesrTxtMsg"));
        // Unknown types come through, as the app asked, and count for nothing.
        QCOMPARE(messages[2].objectName, QStringLiteral("KM:SomethingNew"));
        // Content of an unknown type is kept as received, so encoding it gives back the text that
        // was sent.
        QCOMPARE(messages[2].content->encode(), SampleNotices::content("c", std::nullopt));
    }

    void unknownTypesAreDroppedUnlessAccepted()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        MessagingClient::shared().setAcceptsUnknownMessageTypes(false);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        // Sent first on purpose: once the later "kept" message has been handled, a message that
        // had not been dropped would have shown up before it.
        f.hub().send("10001", message("pmsgreceivegift", "KM:SomethingNew", "dropped"));
        f.hub().send("10001", message("pmsgreceivegift", "KM:TxtMsg", "kept"));
        QVERIFY(f.waitHandled(1));
        QCOMPARE(f.delegate.messages().size(), 1);
        QCOMPARE(f.delegate.messages().at(0).content->conversationDigest(), QStringLiteral("kept"));
    }

    void perMessageNotificationComesAfterTheReceiveHandling()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        QStringList uids;
        for (const char* text : {"1", "2", "3"})
            uids << f.hub().send("10001", message("pmsgreceiveatme", "KM:TxtMsg", text));
        QVERIFY(f.waitHandled(3));
        const QStringList log = f.delegate.log();
        for (const QString& uid : uids) {
            // `indexOf` gives -1 for a missing entry, so the chain of comparisons below also
            // proves that all three entries exist.
            const qsizetype received = log.indexOf("received:" + uid);
            const qsizetype handled = log.indexOf("handled:" + uid);
            const qsizetype notified = log.indexOf("notified:" + uid);
            QVERIFY(received >= 0 && received < handled && handled < notified);
        }
        // Either order will do: the first message may be finished, notification included, before
        // the second is received, or its notification may come later as long as the first is
        // handled before the second.
        QVERIFY(log.indexOf("notified:" + uids[0]) < log.indexOf("received:" + uids[1])
                || log.indexOf("handled:" + uids[0]) < log.indexOf("handled:" + uids[1]));
        QVERIFY(f.delegate.allCallsOffMainThread());
    }

    // The messages are sent while the user is offline, so the hub holds them until the connect.
    void messagesWaitingOnTheServerArriveAtConnectInOrder()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        const QString first = f.hub().send("10001", message("pmsgreceivesystem", "KM:TxtMsg", "1"));
        f.hub().send("10001", message("pmsgreceivesystem", "KM:TxtMsg", "2"));
        const QString last = f.hub().send("10001", message("pmsgreceivesystem", "KM:TxtMsg", "3"));
        QCOMPARE(f.hub().pendingCount("10001"), 3);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        QVERIFY(f.waitHandled(3));
        // Each delivery tells how many are still to come, so three waiting messages count down 2,
        // 1, 0.
        QCOMPARE(f.delegate.lefts(), (QList<int>{2, 1, 0}));
        QCOMPARE(f.delegate.messages().constFirst().messageUId, first);
        QCOMPARE(f.delegate.messages().constLast().messageUId, last);
        QCOMPARE(unread("pmsgreceivesystem"), 3);
    }

    void serverReportsKickAndRevokedToken()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        f.hub().kick("10001");
        QVERIFY(f.harness.waitFor(
            [&]() { return f.delegate.statuses().contains(MessagingClient::KickedOfflineByOtherClient); }));
        // Waits for the hub to drop the old connection too, so that the next connect does not
        // overlap with it.
        QVERIFY(f.harness.waitFor([&]() { return !f.hub().isOnline("10001"); }));

        // A kick ends the connection but not the token, so the same one connects again; after the
        // revocation below it is refused.
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        f.hub().revokeToken("10001");
        QVERIFY(f.harness.waitFor([&]() { return f.delegate.statuses().contains(MessagingClient::TokenIncorrect); }));
        // The old token is no good any more.
        QCOMPARE(connect(f, token), QStringLiteral("rejected"));
    }

    void signingInOnAnotherDeviceKicksThisOne()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        // Plays the other device with a bare socket that speaks the wire format. It has to stay
        // open to the end, since the last check finds the user online through it.
        QTcpSocket other;
        other.connectToHost("127.0.0.1", f.hub().port());
        QVERIFY(other.waitForConnected(5000));
        other.write(MessagingWire::line(
            {{"op", "connect"}, {"app_key", Configuration::value("messaging/app_key")}, {"token", token}}));
        QVERIFY(f.harness.waitFor(
            [&]() { return f.delegate.statuses().contains(MessagingClient::KickedOfflineByOtherClient); }));
        // The status stays at the kick and does not fall back to unconnected.
        QCOMPARE(MessagingClient::shared().connectionStatus(), int(MessagingClient::KickedOfflineByOtherClient));
        QVERIFY(f.hub().isOnline("10001"));
    }

    void logoutTellsTheServerAndDisconnectDoesNot()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        MessagingClient::shared().disconnect();
        QVERIFY(f.harness.waitFor([&]() { return !f.hub().isOnline("10001"); }));
        // The user is offline in both halves of the test, so only the logout count tells the two
        // calls apart.
        QCOMPARE(f.hub().logoutCount("10001"), 0);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        MessagingClient::shared().logout();
        QVERIFY(f.harness.waitFor([&]() { return f.hub().logoutCount("10001") == 1; }));
        // The hub's count and the client's status change on different sides, so each gets its own
        // wait.
        QVERIFY(f.harness.waitFor([&]() { return f.delegate.statuses().endsWith(MessagingClient::SignedOut); }));
    }

    // The app's delegate goes while the client's thread tells it a status (the app ends as the
    // connection comes up): once the client has let go of it, no call of it is under way, so
    // nothing reaches it, or is posted to it, after it is gone.
    void aDelegateLetGoIsNoLongerCalled()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        // Repeated because the outcome depends on how the two threads interleave.
        for (int round = 0; round < 20; ++round) {
            bool calledAfterLetGo = false;
            auto* delegate = new LingeringStatusDelegate(&calledAfterLetGo);
            MessagingClient::shared().setConnectionStatusDelegate(delegate);
            MessagingClient::shared().connectWithToken(token, {}, {}, {});
            // Deleting before a call has entered would not test the overlap at all.
            QVERIFY(f.harness.waitFor([delegate]() { return delegate->entered(); }));
            delete delegate;
            QVERIFY2(!calledAfterLetGo, qPrintable(QStringLiteral("round %1").arg(round)));
            // Lets whatever was posted to the main thread run now, with the delegate already gone.
            f.harness.settle();
            // Puts the client back to unconnected, so the next round's connect has a status to
            // report to its new delegate.
            MessagingClient::shared().disconnect();
        }
    }

    void unreadCountsAreKeptInTheSandbox()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        f.hub().send("10001", message("pmsgreceivegift", "KM:TxtMsg", "1"));
        f.hub().send("10001", message("pmsgreceivegift", "KM:TxtMsg", "2"));
        QVERIFY(f.waitHandled(2));
        QVERIFY(QFile::exists(MessagingClient::shared().unreadStorePath()));
        QVERIFY(MessagingClient::shared().unreadStorePath().startsWith(f.harness.home()));
        // What the next run reads.
        MessagingUnreadStore nextRun;
        // A second store object reads the file afresh, so this proves the counts were written and
        // not just held in the client's memory.
        QCOMPARE(nextRun.count("pmsgreceivegift"), 2);
        QVERIFY(MessagingClient::shared().clearMessagesUnreadStatus(MessagingMessage::Private, "pmsgreceivegift"));
        QCOMPARE(unread("pmsgreceivegift"), 0);
        QCOMPARE(MessagingUnreadStore().count("pmsgreceivegift"), 0);
        // Clearing reports false for a conversation that never received anything, and true above
        // where there was a count to clear.
        QVERIFY(!MessagingClient::shared().clearMessagesUnreadStatus(MessagingMessage::Private, "pmsgreceiveatme"));
    }

    void withoutTheAppsOwnNotificationTheClientShowsOne()
    {
        NoticeFixture f;
        const QString token = fanToken(f);
        // Must come before the connect, so that the message finds no delegate to take it.
        MessagingClient::shared().setReceiveMessageDelegate(nullptr);
        QCOMPARE(connect(f, token), QStringLiteral("ok:10001"));
        f.hub().send("10001", message("pmsgreceivesystem", "KM:TxtMsg", "系统消息"));
        QVERIFY(f.harness.waitFor(
            []() { return !LocalNotificationCenter::shared().scheduledLocalNotifications().isEmpty(); }));
        // Moves no time forward but lets the notification that is already due pass from scheduled
        // to delivered, the list read next.
        f.harness.advance(0);
        const auto shown = LocalNotificationCenter::shared().deliveredNotifications();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].alertBody, QStringLiteral("系统消息"));
        // The user info names the conversation under "rc" and "fId", which ties the shown
        // notification to its sender.
        QCOMPARE(shown[0].userInfo.value("rc").toMap().value("fId").toString(), QStringLiteral("pmsgreceivesystem"));
    }
};

// The class has Q_OBJECT in a .cpp file, so the generated moc source must be included after it for
// the test to link.
LUMEKO_TEST(MessagingClientTest)
#include "MessagingClientTest.moc"
