/*
 * Checks how the app session and the messaging client are tied together, from the first connect to
 * the logout. The tests act through the session or the connection functions and then compare three
 * places that must agree: the session model in memory, its saved file, and the server's own
 * records of commands, accepted tokens and refused connects. A rejected token starts a loop of
 * refresh and reconnect whose counter lives in the session, so several tests check that counter
 * along with the number of requests.
 */
#include "core/notices/NoticeConnection.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
#include "tests/notices/NoticeFixture.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QTest>

// The session's messaging connection: connecting, replacing a rejected token with a bounded
// number of reconnections, and following the session's take-over and logout.
class NoticeConnectionTest : public QObject {
    Q_OBJECT

    static Session& session() { return Session::shared(); }
    // Whether the server takes `token` as the sample user's current messaging token (it keeps
    // only a hash of it, so it is asked rather than read).
    static bool isCurrentToken(NoticeFixture& f, const QString& token)
    {
        // Looks the user up by the token, then checks whose it is, so a valid token of another
        // user gives false too.
        const auto holder = f.server().data().userWhere("rong_token", token);
        return holder && holder->value("user_id").toString() == QLatin1String("10001");
    }
    static QString fileToken()
    {
        // Loads a separate model from the file, so the result is what was saved and not what the
        // running session holds.
        SessionModel record;
        record.restoreFrom(AppFilePaths::sessionModel());
        return record.rong_token.text();
    }
    static QStringList alerts()
    {
        QStringList texts;
        for (const auto& alert : AlertCenter::shared().visible())
            texts << alert.message;
        return texts;
    }

private Q_SLOTS:
    void connectingKeepsTheMessagingUserForThisRunOnly()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        QCOMPARE(session().sessionModel().rong_user_id.text(), QStringLiteral("10001"));
        SessionModel onDisk;
        // The restore has to succeed first; otherwise the empty user id below would prove nothing.
        QVERIFY(onDisk.restoreFrom(AppFilePaths::sessionModel()));
        QVERIFY(onDisk.rong_user_id.text().isEmpty());
        QCOMPARE(f.hub().connectTokens(), QStringList{session().sessionModel().rong_token.text()});
    }

    void rejectedTokenIsReplacedAndTheClientReconnects()
    {
        NoticeFixture f;
        f.harness.signIn();
        // Revoked after the sign-in, so the session goes into the connect holding a token that the
        // hub refuses.
        f.hub().revokeToken("10001");
        NoticeConnection::connectMessaging();
        // The user id is filled in by a successful connection, so waiting for it covers the
        // refusal, the refresh and the second connect.
        QVERIFY(f.harness.waitFor([&]() { return session().sessionModel().rong_user_id == QStringLiteral("10001"); }));
        QCOMPARE(f.server().count("getrongvalidtoken"), 1);
        const QString fresh = session().sessionModel().rong_token.text();
        QVERIFY(isCurrentToken(f, fresh));
        // The hub lists only accepted tokens here and counts refusals apart, so the revoked token
        // shows up as the one refused connect.
        QCOMPARE(f.hub().connectTokens(), QStringList{fresh});
        QCOMPARE(f.hub().refusedConnects(), 1);
        QCOMPARE(session().sessionModel().rong_token.text(), fresh);
        QCOMPARE(fileToken(), fresh);
        // A successful connection does not reset the counter; it still holds the one refresh that
        // was needed.
        QCOMPARE(session().tokenRefreshRetries(), 1);
    }

    void tenthRefreshIsStoredWithoutConnecting()
    {
        NoticeFixture f;
        // Keeps the loop going: every fresh token is refused in turn, and each refusal asks for
        // the next one.
        f.hub().setRejectAllTokens(true);
        f.harness.signIn();
        NoticeConnection::connectMessaging();
        QVERIFY(f.waitForRequests("getrongvalidtoken", 10));
        QCOMPARE(session().tokenRefreshRetries(), 10);
        // The first connection and one after each of the first nine refreshes.
        QCOMPARE(f.hub().refusedConnects(), 10);
        // The tenth token is saved and valid although no connection is tried with it, so a later
        // connect can use it.
        QVERIFY(isCurrentToken(f, fileToken()));
        QVERIFY(f.hub().connectTokens().isEmpty());
        QCOMPARE(f.server().count("getrongvalidtoken"), 10);

        // The login screen resets the counter when it shows; the next refresh connects again.
        f.hub().setRejectAllTokens(false);
        // Without this reset the counter would stay at its limit of 10 and the refresh would again
        // store a token without connecting.
        session().setTokenRefreshRetries(0);
        NoticeConnection::refreshMessagingToken();
        QVERIFY(f.harness.waitFor([&]() { return f.hub().isOnline("10001"); }));
        QVERIFY(isCurrentToken(f, f.hub().connectTokens().last()));
        QCOMPARE(session().tokenRefreshRetries(), 1);
    }

    // A refusal shows the server's own message, while a failed transport shows the app's fixed
    // network message.
    void refreshFailures_data()
    {
        QTest::addColumn<bool>("transportFailure");
        QTest::addColumn<QString>("alert");
        QTest::newRow("refused") << false << "无法获取消息令牌";
        QTest::newRow("transport failure") << true << "您的网络不给力,请检测网络";
    }

    void refreshFailures()
    {
        QFETCH(bool, transportFailure);
        QFETCH(QString, alert);
        NoticeFixture f;
        f.harness.signIn();
        const QString issued = session().sessionModel().rong_token.text();
        if (transportFailure)
            f.server().failCommand("getrongvalidtoken", 502);
        else
            f.server().overrideCommand("getrongvalidtoken",
                                       [](const QVariantMap&) { return CommandReply::fail("无法获取消息令牌"); });
        NoticeConnection::refreshMessagingToken();
        QVERIFY(f.waitForRequests("getrongvalidtoken", 1));
        QCOMPARE(alerts(), QStringList{alert});
        // A failed refresh does not use up an attempt: the counter stays at 0, the issued token is
        // kept and no connect follows.
        QCOMPARE(session().tokenRefreshRetries(), 0);
        QCOMPARE(session().sessionModel().rong_token.text(), issued);
        QVERIFY(f.hub().connectTokens().isEmpty());
    }

    // Covers two states: nobody signed in, and a session whose `lumeko_token` is empty. In both
    // the refresh must end before a request is sent.
    void noRefreshWithoutASession()
    {
        NoticeFixture f;
        NoticeConnection::refreshMessagingToken();
        f.harness.settle();
        session().sessionModel().lumeko_token = QString();
        NoticeConnection::refreshMessagingToken();
        // A count of zero means something only once any request that was started has had time to
        // arrive.
        QVERIFY(f.harness.waitUntilQuiet());
        QCOMPARE(f.server().count("getrongvalidtoken"), 0);
    }

    void connectionFollowsTakeOverAndLogout()
    {
        NoticeFixture f;
        // The hooks must be in place before the take-over, since they are what makes the
        // connection follow it.
        NoticeConnection::installSessionHooks();
        // What a sign-in of the fan hands out.
        WireClient fan(f.harness);
        // Signs in over the wire, so the tokens are real while the app's session is entered only
        // by the take-over below.
        QVERIFY(fan.loginAsFan());
        const QVariantMap reply = CommandReply::ok(QVariantMap{{"lumeko_token", fan.token()},
                                                               {"rong_token", fan.messagingToken()},
                                                               {"user_id", "10001"},
                                                               {"user_name", QStringLiteral("陈跑跑")}});
        session().takeOverSession(reply);
        QVERIFY(f.harness.waitFor([&]() { return f.hub().isOnline("10001"); }));

        session().signOut();
        QVERIFY(f.harness.waitFor([&]() { return f.hub().logoutCount("10001") == 1; }));
        QVERIFY(f.harness.waitFor([&]() { return !f.hub().isOnline("10001"); }));

        // Push switched off: a take-over leaves the client disconnected.
        session().takeOverSession(reply);
        QVERIFY(f.harness.waitFor([&]() { return f.hub().isOnline("10001"); }));
        // The flag reads the other way round from its name: true means that push is off.
        UserDefaults::shared().setBool("PUSHSTATE", true);
        session().takeOverSession(reply);
        QVERIFY(f.harness.waitFor([&]() { return !f.hub().isOnline("10001"); }));
        // The hub sees the socket close while the client's thread is still finishing the
        // disconnect: the status is the client's to report, in its own time.
        QVERIFY(f.harness.waitFor(
            []() { return MessagingClient::shared().connectionStatus() == int(MessagingClient::Unconnected); }));
        // Still the one from the sign-out, so the push-off take-over disconnected without telling
        // the server of a logout.
        QCOMPARE(f.hub().logoutCount("10001"), 1);
    }
};

LUMEKO_TEST(NoticeConnectionTest)
#include "NoticeConnectionTest.moc"
