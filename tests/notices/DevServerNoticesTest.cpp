/*
 * Drives the development server's notice features and checks both the server's answers and what
 * reaches the app. Most tests use the fixture's in-process server: post() sends a request to its
 * test API and gives back the HTTP status, and the hub, the notice store and the connection
 * statuses show the effect. The read-marking commands go through the app's normal request envelope
 * instead and are judged by the status inside the reply. The last test starts the server as a
 * separate process and points the app at it.
 */
#include "core/notices/NoticeConnection.h"
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/session/Session.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/HttpClient.h"
#include "platform/services/MessagingClient.h"
#include "tests/notices/NoticeFixture.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// The dev server's notice side as a developer drives it: the HTTP test API, the command-line
// flag, and the read-marking commands' checks.
class DevServerNoticesTest : public QObject {
    Q_OBJECT

    // POSTs to a test-API path of the in-process server; the HTTP status, 0 when none.
    static int post(NoticeFixture& f, const QString& pathAndQuery)
    {
        // -1 means that no callback has run yet, which keeps it apart from 0, an error without a
        // status.
        int status = -1;
        HttpClient::shared().postForm(
            QUrl(f.server().url(pathAndQuery)), {}, nullptr, [&](const QByteArray&) { status = 200; },
            [&](const QString& error) {
                // The client reports a failure as text with the status in full-width brackets, so
                // "（404）" gives 404. Changing that wording would turn the refusal tests' results
                // into 0.
                static const QRegularExpression statusInError(QStringLiteral("（(\\d+)）"));
                const auto match = statusInError.match(error);
                status = match.hasMatch() ? match.captured(1).toInt() : 0;
            });
        // The callbacks write to the local `status` by reference, so the function waits for one of
        // them before it returns.
        f.harness.waitFor([&]() { return status != -1; });
        return status;
    }

private Q_SLOTS:
    void testApiSendsEveryKindKicksAndRevokes()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        QCOMPARE(post(f, "/devserver/notice?user=10001&kind=all"), 200);
        // The fan takes no questions, so nothing is asked of them and their answers come under
        // the asker's kind.
        const QStringList untold{"pmsgvipreceivequestion", "pmsgvipanswervip"};
        // Two kinds are not sent to this user, so the count to wait for is two less than the
        // number of kinds. Waiting comes first because the store is filled as notices arrive.
        QVERIFY(f.waitHandled(NoticeKinds::all().size() - untold.size()));
        // The video kind is among the notices handled, yet the store is expected to hold none of
        // it; the other kinds that were sent have exactly one each.
        for (const QString& kind : NoticeKinds::all())
            QCOMPARE(NoticeStore::notices(kind).size(),
                     size_t(kind == NoticeKinds::videoKind || untold.contains(kind) ? 0 : 1));

        QCOMPARE(post(f, "/devserver/kick?user=10001"), 200);
        QVERIFY(f.harness.waitFor(
            [&]() { return f.delegate.statuses().contains(MessagingClient::KickedOfflineByOtherClient); }));

        // The kick ended the connection, so the app connects again, and the test waits until the
        // hub sees the user online: the revocation must meet a live connection to give its own
        // status.
        Session::shared().connectMessaging();
        QVERIFY(f.harness.waitFor([&]() { return f.hub().isOnline("10001"); }));
        QCOMPARE(post(f, "/devserver/revoke-token?user=10001"), 200);
        QVERIFY(f.harness.waitFor([&]() { return f.delegate.statuses().contains(MessagingClient::TokenIncorrect); }));
    }

    void testApiRefusesWhatItDoesNotKnow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // A bad kind is a malformed request, 400, while a user who cannot be found is 404; an
        // empty user id counts as not found.
        QTest::newRow("unknown kind") << "/devserver/notice?user=10001&kind=pmsgreceivenothing" << 400;
        QTest::newRow("unknown user") << "/devserver/notice?user=99&kind=pmsgreceivegift" << 404;
        QTest::newRow("kick nobody") << "/devserver/kick?user=" << 404;
    }

    void testApiRefusesWhatItDoesNotKnow()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        NoticeFixture f;
        QCOMPARE(post(f, path), status);
        // The first row names a real user with an unknown kind, so this also shows that a refused
        // request sends nothing.
        QCOMPARE(f.hub().sent("10001").size(), 0);
    }

    void testApiAnswersOnlyThePeersItIsOpenTo()
    {
        NoticeFixture f;
        QVERIFY(f.signInAndConnect());
        // Closes the test API while the user is connected, so that a request wrongly let through
        // would have something to act on.
        f.server().setTestEndpoints(DevServer::TestEndpoints::Nobody);
        for (const char* path : {"/devserver/notice?user=10001&kind=all", "/devserver/kick?user=10001",
                                 "/devserver/revoke-token?user=10001"})
            QCOMPARE(post(f, path), 403);
        QCOMPARE(f.hub().sent("10001").size(), 0);
        // Still online, so the refused kick and revocation had no effect in spite of naming a
        // connected user.
        QVERIFY(f.hub().isOnline("10001"));
        // Loopback peers, the default, may use it.
        f.server().setTestEndpoints(DevServer::TestEndpoints::Loopback);
        QCOMPARE(post(f, "/devserver/notice?user=10001&kind=pmsgreceivesystem"), 200);
        // One notice in total: the count starts from the 0 checked above, so this one came after
        // the API was opened again.
        QCOMPARE(f.hub().sent("10001").size(), 1);
    }

    void readMarkingCommandsCheckTheirFields_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVariantMap>("info");
        QTest::addColumn<QString>("status");
        // A valid request to start from. Each bad row copies it and changes one field, so a
        // refusal can only come from that field.
        const QVariantMap mark{{"msg_command", "pmsgreceivecomment"},
                               {"time_millis", "1773451800000"},
                               {"msg_state", "20"}};
        QTest::newRow("mark a kind") << "setpushedmsgstatebytime" << mark << "0";
        QVariantMap unknownKind = mark;
        unknownKind.insert("msg_command", "pmsgreceivenothing");
        QTest::newRow("mark, unknown kind") << "setpushedmsgstatebytime" << unknownKind << "1";
        QVariantMap badTime = mark;
        badTime.insert("time_millis", "yesterday");
        QTest::newRow("mark, time not millis") << "setpushedmsgstatebytime" << badTime << "1";
        // Deletion uses the other command, which takes a list of message ids, with state "-1" for
        // each one to delete.
        QTest::newRow("delete one")
            << "setpushedmsgstate"
            << QVariantMap{{"push_msg", QVariantList{QVariantMap{{"msg_id", "80001"}, {"msg_state", "-1"}}}}} << "0";
        // An empty list is refused with "1" rather than accepted as nothing to do.
        QTest::newRow("delete none") << "setpushedmsgstate" << QVariantMap{{"push_msg", QVariantList()}} << "1";
    }

    void readMarkingCommandsCheckTheirFields()
    {
        QFETCH(QString, command);
        QFETCH(QVariantMap, info);
        QFETCH(QString, status);
        NoticeFixture f;
        WireClient fan(f.harness);
        // The command needs a signed-in user's token in the envelope, so the login comes before
        // the request is built.
        QVERIFY(fan.loginAsFan());
        const QVariantMap envelope{{"base", QVariantMap{{"lumeko_token", fan.token()}, {"command", command}}},
                                   {"info", info}};
        const RequestProbe probe = RequestProbe::run(f.harness, envelope);
        // A refused command is still a delivered reply: the request itself must succeed, and the
        // verdict is in `base.status`, "0" for done and "1" for refused.
        QCOMPARE(probe.failures, 0);
        QCOMPARE(probe.reply.value("base").toMap().value("status").toString(), status);
    }

    void commandLineQueuesNoticesUntilTheAppConnects()
    {
        NoticeFixture f;
        // The path is relative to the test program, so the server has to be built into the
        // neighbouring tools directory for this test to run.
        const QString program = QCoreApplication::applicationDirPath() + "/../tools/devserver/lumeko-devserver";
        QProcess server;
        // Port 0 lets the system pick a free port, so test runs side by side do not collide. The
        // real port is then known only from what the server prints.
        server.start(program, {"--port", "0", "--notice", "pmsgreceivecomment", "--notice", "pmsgreceivegift"});
        QVERIFY(server.waitForStarted(-1));
        QVERIFY(server.waitForReadyRead(-1));
        static const QRegularExpression address("http://([\\d.]+:\\d+)");
        const auto match = address.match(QString::fromUtf8(server.readAllStandardOutput()));
        QVERIFY(match.hasMatch());
        // Has to come before the login below: from here on requests go to the child process and
        // not to the fixture's server.
        Configuration::setOverride("server/host", match.captured(1));

        WireClient fan(f.harness);
        QVERIFY(fan.loginAsFan());
        // The fan signed in through a separate wire client, so both tokens are copied into the
        // app's session by hand before it connects.
        SessionModel& record = Session::shared().sessionModel();
        record.lumeko_token = fan.token();
        record.rong_token = fan.messagingToken();
        NoticeConnection::connectMessaging();
        // No notice is sent after the connection is made, so these two can only be the ones queued
        // from the command line.
        QVERIFY(f.waitHandled(2));
        QCOMPARE(NoticeStore::kinds(), (QStringList{"pmsgreceivecomment", "pmsgreceivegift"}));
        // The messaging client is reset while the server still runs. The process is then ended and
        // waited for, so that it does not outlive the test.
        MessagingClient::resetForTesting();
        server.terminate();
        QVERIFY(server.waitForFinished(-1));
    }
};

LUMEKO_TEST(DevServerNoticesTest)
#include "DevServerNoticesTest.moc"
