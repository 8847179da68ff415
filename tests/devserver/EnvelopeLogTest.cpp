/*
 * Drives a dev server over the wire with its request log switched on, then reads that log back
 * from a temporary folder. The raw bytes are searched to show that a secret is nowhere in the
 * file, while logged() parses the same file line by line to show which fields survive and in what
 * order. Logging has to be on before the requests a test looks for are sent. The file-mode tests
 * read permissions through mode(), so that the result does not depend on who runs them.
 */
#include "tests/support/RequestProbe.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleData.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// The --log file of what the app sent: the owner's alone, and with no secret in it, neither a
// token nor a password digest, an SMS code or a social account id.
namespace {
// Compared for equality, not as a minimum: a log that gained a group, other or execute bit fails
// as surely as one that lost the owner's write bit.
const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The file's mode bits (owner, group, others), without what they mean for the user running this.
QFileDevice::Permissions mode(const QString& path)
{
    // Qt reports the running user's rights beside the owner's, so a 0600 file of one's own also
    // carries ReadUser and WriteUser. Without the mask, comparing with ownerOnly would fail.
    return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Gives one map per line, in file order. A line that is not a JSON object becomes an empty map and
// still counts, so a damaged log shows up in the size or in a missing field. A file that cannot be
// opened gives an empty list.
QList<QVariantMap> logged(const QString& path)
{
    QFile file(path);
    QList<QVariantMap> envelopes;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().trimmed().split('\n'))
            envelopes.append(QJsonDocument::fromJson(line).toVariant().toMap());
    return envelopes;
}
}

class EnvelopeLogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lets a fixed series of envelopes through and checks the file twice: once as bytes for the
    // secrets, once by position for the readable fields. The expected order is the earlier line at
    // 0, the fan's login at 1, then the four envelopes of sent at 2 to 5.
    void theLogIsTheOwnersAloneAndHoldsNoSecret()
    {
        TestHarness h;
        QTemporaryDir folder;
        const QString path = folder.filePath("envelopes.log");
        // A log that was there before, readable by all, is kept and made the owner's.
        {
            // The inner scope closes the file, so its line is on disk before the server opens the
            // same path. The line ends in a newline, which keeps the first new envelope apart from
            // it.
            QFile before(path);
            QVERIFY(before.open(QIODevice::WriteOnly));
            before.write("{\"earlier\":\"run\"}\n");
        }
        // Mode 0644, so the comparison below can only pass if logEnvelopesTo() narrows a file that
        // already exists.
        QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(h.server().logEnvelopesTo(path));
        QCOMPARE(mode(path), ownerOnly);

        const QString digest = SampleData::passwordDigest("abc123");
        WireClient fan(h);
        // Signing in comes after logging starts: this login is the entry checked as lines[1], and
        // it yields the token that the last envelope carries.
        QVERIFY(fan.loginAsFan());
        // The order matters, because the checks below pick entries by index: register is lines[3],
        // loginex lines[4] and bindingwechat lines[5]. Between them they carry a password digest,
        // an SMS code, social ids and a token.
        const QList<QVariantMap> sent{
            {{"base", QVariantMap{{"command", "smscode"}}},
             {"info", QVariantMap{{"mobile_code", "+86"}, {"mobile_number", "13600136000"}}}},
            {{"base", QVariantMap{{"command", "register"}}},
             {"info",
              QVariantMap{{"mobile_number", "13600136000"},
                          {"password", SampleData::passwordDigest("new-pass")},
                          {"verify_number", h.server().data().smsCode()}}}},
            {{"base", QVariantMap{{"command", "loginex"}}},
             {"info", QVariantMap{{"login_type", "3"}, {"login_name_id", "wxu-10001"}}}},
            {{"base", QVariantMap{{"command", "bindingwechat"}, {"lumeko_token", fan.token()}}},
             {"info",
              QVariantMap{{"login_name_id", "wxu-wallet-7"},
                          {"weixin_open_id", "wxo-wallet-7"},
                          {"weixin_union_id", "wxu-wallet-7"}}}},
        };
        // Each envelope must succeed, so the masking is shown on requests the server really acted
        // on with the unmasked values.
        for (const QVariantMap& envelope : sent)
            QCOMPARE(RequestProbe::run(h, envelope).successes, 1);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The search covers the whole file rather than known fields, so a secret copied under
        // another key or into another entry is found too.
        for (const QString& secret :
             {digest, SampleData::passwordDigest("new-pass"), h.server().data().smsCode(), QStringLiteral("wxu-10001"),
              QStringLiteral("wxo-wallet-7"), QStringLiteral("wxu-wallet-7"), fan.token()})
            QVERIFY2(!text.contains(secret.toUtf8()), qPrintable(secret));
        const QList<QVariantMap> lines = logged(path);
        // One line from before plus five envelopes. A truncated log would lose the first, and an
        // entry written twice would make seven.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0].value("earlier").toString(), QString("run"));
        // What is not secret stays readable; each secret field shows it was there.
        const QVariantMap login = lines[1].value("info").toMap();
        QCOMPARE(login.value("mobile_number").toString(), QString("13800138000"));
        QCOMPARE(login.value("password").toString(), QString("***"));
        QCOMPARE(lines[3].value("info").toMap().value("verify_number").toString(), QString("***"));
        QCOMPARE(lines[4].value("info").toMap().value("login_type").toString(), QString("3"));
        QCOMPARE(lines[5].value("base").toMap().value("command").toString(), QString("bindingwechat"));
        QCOMPARE(lines[5].value("info").toMap().value("weixin_open_id").toString(), QString("***"));
    }

    // A secret is masked whatever case its key is written in and whatever form its value takes
    // (a list, an object, a number), at any depth.
    void aSecretInAnyFormIsMasked_data()
    {
        // The info column is the whole info map of a login; secret is the text that must not occur
        // anywhere in the log.
        QTest::addColumn<QVariantMap>("info");
        QTest::addColumn<QString>("secret");
        const QString digest = SampleData::passwordDigest("abc123");
        const QString mobile = QStringLiteral("13800138000");
        QTest::newRow("Password") << QVariantMap{{"mobile_number", mobile}, {"Password", digest}} << digest;
        QTest::newRow("PASSWORD") << QVariantMap{{"mobile_number", mobile}, {"PASSWORD", digest}} << digest;
        QTest::newRow("a list") << QVariantMap{{"mobile_number", mobile}, {"password", QVariantList{digest}}} << digest;
        QTest::newRow("an object") << QVariantMap{{"mobile_number", mobile},
                                                  {"password", QVariantMap{{"value", digest}}}}
                                   << digest;
        QTest::newRow("lists in a list under Password")
            << QVariantMap{{"mobile_number", mobile}, {"Password", QVariantList{QVariantList{digest}}}} << digest;
        // The key accounts holds no secret by name, so masking has to go down through the list and
        // into the object to reach Password.
        QTest::newRow("a list of objects")
            << QVariantMap{{"mobile_number", mobile}, {"accounts", QVariantList{QVariantMap{{"Password", digest}}}}}
            << digest;
        QTest::newRow("Verify_Number as a list")
            << QVariantMap{{"mobile_number", mobile}, {"Verify_Number", QVariantList{"123456"}}} << "123456";
        QTest::newRow("Lumeko_Token as an object")
            << QVariantMap{{"mobile_number", mobile}, {"Lumeko_Token", QVariantMap{{"t", digest}}}} << digest;
        // The id is a number here and would be logged without quotes, so the search is for its
        // bare digits.
        QTest::newRow("a social id as a number in a list")
            << QVariantMap{{"mobile_number", mobile}, {"Login_Name_Id", QVariantList{987654321}}} << "987654321";
    }
    void aSecretInAnyFormIsMasked()
    {
        QFETCH(QVariantMap, info);
        QFETCH(QString, secret);
        TestHarness h;
        QTemporaryDir folder;
        const QString path = folder.filePath("envelopes.log");
        QVERIFY(h.server().logEnvelopesTo(path));
        // The reply is not checked, since what matters is the log and not whether such a login is
        // accepted. The count that follows proves the request arrived, so a missing secret cannot
        // be explained by a request that never came.
        RequestProbe::run(h, {{"base", QVariantMap{{"command", "login"}}}, {"info", info}});
        QCOMPARE(h.server().count("login"), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(!text.contains(secret.toUtf8()), text.constData());
        // What is no secret stays readable beside it.
        QVERIFY2(text.contains("\"***\"") && text.contains("13800138000"), text.constData());
    }

    // A new log is made owner-only; a log that is a link (planted in this test's folder) is
    // refused, and what it points at keeps its bytes and mode.
    void aNewLogIsOwnerOnlyAndALinkIsRefused()
    {
        TestHarness h;
        QTemporaryDir folder;
        const QString fresh = folder.filePath("new.log");
        QVERIFY(h.server().logEnvelopesTo(fresh));
        // The mode is read before any request is sent, so the file must be owner-only from the
        // moment logging is set up.
        QCOMPARE(mode(fresh), ownerOnly);

        const QString target = folder.filePath("other.txt");
        {
            QFile other(target);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("someone else's\n");
        }
        // Wider than ownerOnly on purpose: had the server followed the link and narrowed the mode,
        // the target would no longer compare equal to this.
        const QFileDevice::Permissions readable = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(target, readable));
        const QString link = folder.filePath("linked.log");
        QVERIFY(QFile::link(target, link));
        // A separate server, because the harness's own is already logging to new.log. It is asked
        // for the log without being started here.
        DevServer server;
        QVERIFY(!server.logEnvelopesTo(link));
        QCOMPARE(mode(target), readable);
        QFile other(target);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("someone else's\n"));
    }
};

LUMEKO_TEST(EnvelopeLogTest)
#include "EnvelopeLogTest.moc"
