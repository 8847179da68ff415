/*
 * Drives the shared session through sign-in, relaunch, sign-out and launch refresh, and checks
 * what each leaves on disk, in the user defaults and in memory. Each test starts with a
 * TestHarness; where a server's reply is needed, RequestProbe sends a login envelope and the test
 * itself hands the reply to takeOverSession(). The session, the defaults and the files under
 * AppFilePaths are shared state, so the order of seeding, taking over, settling and looking
 * matters. Two of the tests run over data tables, one row per case.
 */
#include "core/net/ServerReply.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/session/TextDigests.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleData.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// The password goes in as its digest, so callers pass the plain text, and the number is given
// without its +86 prefix, which has a field of its own.
QVariantMap loginEnvelope(const QString& mobile, const QString& password)
{
    return {{"base", QVariantMap{{"command", "login"}}},
            {"info",
             QVariantMap{{"mobile_code", "+86"},
                         {"mobile_number", mobile},
                         {"password", TextDigests::passwordDigest(password)}}}};
}

// Leaves drafts in both places draftsExist() looks at. The clip's folder has to be made first,
// because QFile::open() creates a file but no missing directories; the clip itself is flushed and
// closed when it goes out of scope.
void makeDrafts()
{
    QFile box(AppFilePaths::draftsArchive());
    box.open(QIODevice::WriteOnly);
    box.write("drafts");
    box.close();
    QDir().mkpath(AppFilePaths::draftVideos() + "/clip1");
    QFile clip(AppFilePaths::draftVideos() + "/clip1/a.mp4");
    clip.open(QIODevice::WriteOnly);
    clip.write("video");
}

// Either place is enough for true, so a negated result proves that the archive is gone and the
// video folder is empty or missing.
bool draftsExist()
{
    return QFile::exists(AppFilePaths::draftsArchive()) || !QDir(AppFilePaths::draftVideos()).isEmpty();
}

// Has to match the stored owner exactly: SHA-256 over the token's UTF-8 bytes, in the lower-case
// hex that toHex() yields.
QString digestOf(const QString& token)
{
    return QString::fromLatin1(Crypto::sha256(token.toUtf8()).toHex());
}
}

class SessionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLoginReplyIsTakenOverAndSurvivesARelaunch()
    {
        TestHarness h;
        Session& session = Session::shared();
        QVERIFY(!Session::isSignedIn());
        const RequestProbe probe = RequestProbe::run(h, loginEnvelope("13900139000", "star888"));
        QCOMPARE(ServerReply::statusText(probe.reply), QString("0"));
        // The number is set apart from the reply. It is expected to outlive both the relaunch and
        // the sign-out below.
        session.setUserPhoneNumber("13900139000");
        session.takeOverSession(probe.reply);
        const QString token = ServerReply::data(probe.reply).value("lumeko_token").toString();

        QVERIFY(Session::isSignedIn());
        QCOMPARE(session.sessionModel().user_id.text(), QString("10002"));
        QCOMPARE(session.displayProfile().userName.text(), QString("林教练"));
        // The archive holds the token itself, as the restore below shows, so other users of the
        // machine must not be able to read it.
        QVERIFY(!(QFile(AppFilePaths::sessionModel()).permissions() & QFileDevice::ReadOther));
        // The drafts owner is kept as a digest, never as the token itself.
        QCOMPARE(UserDefaults::shared().stringForKey("lumeko_token"), digestOf(token));

        // A new launch: fresh objects over the same sandbox.
        Session::resetForTesting();
        UserDefaults::reset();
        // A new reference is taken after the reset; the one fetched before it is not used again.
        Session& relaunched = Session::shared();
        // Fresh objects alone sign nobody in: the archived session counts only once
        // restoreSession() has run.
        QVERIFY(!Session::isSignedIn());
        relaunched.restoreSession();
        relaunched.restoreDisplayProfile();
        QVERIFY(Session::isSignedIn());
        QCOMPARE(relaunched.sessionModel().lumeko_token.text(), token);
        // The messaging token this sign-in was given: the server takes it as the star's.
        QCOMPARE(h.server()
                     .data()
                     .userWhere("rong_token", relaunched.sessionModel().rong_token.text())
                     .value_or(QVariantMap())
                     .value("user_id")
                     .toString(),
                 QString("10002"));
        QCOMPARE(relaunched.userPhoneNumber(), QString("13900139000"));
        QCOMPARE(relaunched.displayProfile().userName.text(), QString("林教练"));

        // Signing out removes both archives and empties the model in memory, but the phone number
        // stays.
        relaunched.signOut();
        QVERIFY(!Session::isSignedIn());
        QVERIFY(!QFile::exists(AppFilePaths::sessionModel()));
        QVERIFY(!QFile::exists(AppFilePaths::displayProfile()));
        QCOMPARE(relaunched.sessionModel().user_name.text(), QString());
        QCOMPARE(relaunched.userPhoneNumber(), QString("13900139000"));
    }

    // Each row gives the owner remembered before the sign-in, the token and id in the reply, and
    // whether the drafts must go. They stay when the token matches or, failing that, when the
    // remembered user id equals the reply's: owner tok-a/1 keeps them for reply tok-b/1 and loses
    // them for tok-b/2.
    void draftsOwnership_data()
    {
        QTest::addColumn<QString>("ownerToken");  // "" = fresh install
        QTest::addColumn<QString>("ownerId");
        QTest::addColumn<QString>("replyToken");
        QTest::addColumn<QString>("replyUser");
        QTest::addColumn<bool>("wiped");
        QTest::newRow("fresh install") << ""
                                       << ""
                                       << "tok-a"
                                       << "1" << true;
        QTest::newRow("same token again") << "tok-a"
                                          << "1"
                                          << "tok-a"
                                          << "1" << false;
        QTest::newRow("new token, same account") << "tok-a"
                                                 << "1"
                                                 << "tok-b"
                                                 << "1" << false;
        QTest::newRow("another account") << "tok-a"
                                         << "1"
                                         << "tok-b"
                                         << "2" << true;
        // With no owner id stored, a changed token cannot be tied to the same account, so the
        // drafts go although the reply names a user.
        QTest::newRow("new token, owner id unknown") << "tok-a"
                                                     << ""
                                                     << "tok-b"
                                                     << "1" << true;
        // Missing fields in the reply count as another owner, not as a match.
        QTest::newRow("reply without token or id") << "tok-a"
                                                   << "1"
                                                   << ""
                                                   << "" << true;
    }
    void draftsOwnership()
    {
        QFETCH(QString, ownerToken);
        QFETCH(QString, ownerId);
        QFETCH(QString, replyToken);
        QFETCH(QString, replyUser);
        QFETCH(bool, wiped);
        TestHarness h;
        // An empty column leaves its key unset instead of storing empty text. The token is seeded
        // as a digest, the user id as plain text, the forms the session compares with.
        if (!ownerToken.isEmpty())
            UserDefaults::shared().setObject("lumeko_token", digestOf(ownerToken));
        if (!ownerId.isEmpty())
            UserDefaults::shared().setObject("lumeko_token_user_id", ownerId);
        // The drafts must be there before the takeover, since that is the step which decides
        // whether to keep them.
        makeDrafts();
        QVariantMap data;
        if (!replyToken.isEmpty())
            data.insert("lumeko_token", replyToken);
        if (!replyUser.isEmpty())
            data.insert("user_id", replyUser);
        // The envelope is built by hand, so a row can leave out fields that a login reply would
        // carry.
        Session::shared().takeOverSession({{"base", QVariantMap{{"status", "0"}}}, {"data", data}});
        h.settle();
        QCOMPARE(!draftsExist(), wiped);
        // A wipe is announced exactly once, and keeping the drafts announces nothing.
        QCOMPARE(NotificationCenter::shared().postCount("PUSHNOTIFICATion"), wiped ? 1 : 0);
        // The remembered owner moves on to the reply's token whether or not the drafts were wiped.
        QCOMPARE(UserDefaults::shared().stringForKey("lumeko_token"), digestOf(replyToken));
    }

    // The server hands out a new token at each sign-in, so the second login can match only by user
    // id, which therefore has to survive signOut(). The drafts are made after the first takeover
    // because that one, on a fresh install, would wipe them.
    void logoutThenTheSameAccountKeepsItsDrafts()
    {
        TestHarness h;
        Session& session = Session::shared();
        session.takeOverSession(RequestProbe::run(h, loginEnvelope("13800138000", "abc123")).reply);
        h.settle();
        makeDrafts();
        session.signOut();
        session.takeOverSession(RequestProbe::run(h, loginEnvelope("13800138000", "abc123")).reply);
        h.settle();
        QVERIFY(draftsExist());
        session.signOut();
        session.takeOverSession(RequestProbe::run(h, loginEnvelope("13900139000", "star888")).reply);
        h.settle();
        QVERIFY(!draftsExist());
    }

    void launchRefreshesUserInfoOnlyWhenTheRecordLacksIt_data()
    {
        QTest::addColumn<QVariant>("userId");
        QTest::addColumn<QVariant>("answerDroit");
        QTest::addColumn<bool>("sent");
        QTest::newRow("empty user id") << QVariant("") << QVariant("1") << true;
        // An answer right that was archived as null still counts as present, so no refresh goes
        // out; the first row shows that an empty user id does not.
        QTest::newRow("id, answer right archived without value") << QVariant("12") << Archive::null() << false;
        QTest::newRow("id and answer right") << QVariant("12") << QVariant("0") << false;
    }
    void launchRefreshesUserInfoOnlyWhenTheRecordLacksIt()
    {
        QFETCH(QVariant, userId);
        QFETCH(QVariant, answerDroit);
        QFETCH(bool, sent);
        TestHarness h;
        // The login serves only to obtain a token this server accepts. Its reply is not taken
        // over, so the hand-written record below is all that restoreSession() finds.
        const QString token = ServerReply::data(RequestProbe::run(h, loginEnvelope("13800138000", "abc123")).reply)
                                  .value("lumeko_token")
                                  .toString();
        QVERIFY(!token.isEmpty());
        Archive::write(AppFilePaths::sessionModel(),
                       QVariantMap{{"lumeko_token", token}, {"user_id", userId}, {"answer_droit", answerDroit}});
        UserDefaults::shared().setObject("fans_time", "1700000000000");
        Session::shared().restoreSession();
        // The refresh goes out at once or not at all. (A later request is no marker for it: the
        // two may travel on parallel connections and be answered in either order.)
        QCOMPARE(h.requestsUnderWay(), sent ? 1 : 0);
        if (sent) {
            QVERIFY(h.waitForReplies("getuserinfo"));
            QCOMPARE(h.server().count("getuserinfo"), 1);
            // The reply fills the gaps in the record: the user id goes from empty to 10001, and
            // further down the archived answer right "1" becomes "0".
            QCOMPARE(Session::shared().sessionModel().user_id.text(), QString("10001"));
            const QVariantMap info = h.server().last("getuserinfo")->envelope.value("info").toMap();
            QCOMPARE(info.value("fans_time").toString(), QString("1700000000000"));
            // Only fans_time was seeded, so gift_time is expected to fall back to the harness
            // clock's current time.
            QCOMPARE(info.value("gift_time").toString(), QString::number(h.clock().nowMs()));
            QCOMPARE(Session::shared().sessionModel().answer_droit.text(), QString("0"));
        }
    }

    void uploadNameStem()
    {
        TestHarness h;
        Session& session = Session::shared();
        // The token is set straight on the model; the stem needs no login, just the token and the
        // clock.
        session.sessionModel().lumeko_token = QString("tok-10001-9f2c");
        const QString first = session.uploadNameStem();
        // 32 hex digits plus 23 characters of time: "_yyyy" is 5, and the six two-digit groups
        // after it take 3 each with their underscores.
        QCOMPARE(first.size(), 55);
        // Known answer from the openssl command line: MD5 (upper-case hex) of the upper-case hex
        // SHA-256 of the token and the salt.
        QCOMPARE(first.left(32), QString("AF9A82D25AC60518E2445D57AE5A4760"));
        QCOMPARE(first.mid(32, 15), h.clock().now().toLocalTime().toString("_yyyy_MM_dd_HH_"));
        static const QRegularExpression stem("^[0-9A-F]{32}_\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}$");
        QVERIFY(stem.match(first).hasMatch());
        // Same token and same clock reading give the same stem, so the name does not change
        // between calls until time moves.
        QCOMPARE(session.uploadNameStem(), first);
        // Twelve hours is the step at which a 12-hour clock could show the same digits again on
        // the same date.
        h.clock().advance(12 * 3600 * 1000);
        QVERIFY(session.uploadNameStem() != first);
    }

    void socialProfileKeepsNoAccessToken()
    {
        TestHarness h;
        Session::shared().setUserInfo({"http://pic/1.png", "微信用户", "wx-uid", "secret-access-token", "", ""});
        QFile file(AppFilePaths::displayProfile());
        // Nothing is awaited here, so setUserInfo() must have written the file by the time it
        // returns.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("secret-access-token"));
        DisplayProfileModel restored;
        QVERIFY(restored.restoreFrom(AppFilePaths::displayProfile()));
        QCOMPARE(restored.userName.text(), QString("微信用户"));
        QVERIFY(restored.tokenStr.isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output is included below; without it
// the meta-object would be missing at link time.
LUMEKO_TEST(SessionTest)
#include "SessionTest.moc"
