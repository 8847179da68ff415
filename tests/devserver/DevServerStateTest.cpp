/*
 * Plays restarts and damaged files against the dev server's data folder and checks what survives,
 * what is refused and what the files contain. In the restart tests a first server works inside an
 * inner scope and is destroyed at its end, which frees the folder, and then a second one opens the
 * same folder while wire clients ask it for what the first was told. The older-schema tests
 * rewrite a data file through SQLite directly, let the server open it, and search the raw bytes of
 * the folder for passwords and tokens. The refusal tests skip the network: they call
 * useDataFolder, read the text it returns (empty means accepted) and compare bytes before and
 * after.
 */
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/SampleFeedContent.h"
#include "tools/devserver/world/StateStore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

// What the dev server keeps in its data folder: a restart on the same folder finds what users
// did (follows, notices, questions, orders, uploads, likes, plays, comments, gifts, published
// videos, channel lists), and a file that is not its own, damaged or newer is refused and left as it was.
namespace {
// These are the numbers the restart tests sign in with, paired with "abc123" for the fan and
// "star888" for the star. The server knows the two accounts as users 10001 and 10002, the ids that
// appear in requests and SQL below.
const QString fan = QStringLiteral("13800138000");
const QString star = QStringLiteral("13900139000");

// A file that cannot be opened and a file with no content both give an empty array. The link test
// relies on this: an empty result stands there for a target that does not exist.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly cuts an existing file to nothing first, so a caller that wants part of
// the old content must read it beforehand. A failing QVERIFY here leaves only this helper, with
// the failure recorded; the calling test runs on to its next own check.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A SQLite file with these pragmas and one table, as another program (or version) might leave.
void writeSqlite(const QString& path, int applicationId, int version)
{
    {
        // The connection has a name of its own so that it does not touch the default connection or
        // one a server has open. The braces matter: db and query must be gone before
        // removeDatabase, or Qt warns that the connection is still in use and its queries stop
        // working.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE notes (text TEXT)"));
        QVERIFY(query.exec(QStringLiteral("PRAGMA application_id = %1").arg(applicationId)));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
        db.close();
    }
    QSqlDatabase::removeDatabase("foreign");
}

// A whole data file of this server, then changed behind its back by `sql`.
void tamperWith(const QString& folder, const QStringList& sql)
{
    {
        // Opening an empty folder makes the server create its complete data file. The scope then
        // destroys the server before SQL reaches the file, because a running server keeps its hold
        // on it.
        DevServer whole;
        QVERIFY(whole.useDataFolder(folder).isEmpty());
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tamper");
        db.setDatabaseName(QDir(folder).filePath(StateStore::fileName));
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The SQLite driver runs one statement per exec, so the SQL comes as a list and runs in
        // order on one connection. Settings such as writable_schema therefore still hold for the
        // statements after them. Each statement must succeed, so a case cannot pass because its
        // tampering quietly failed.
        for (const QString& statement : sql)
            QVERIFY2(query.exec(statement), qPrintable(statement));
        // Ends the last statement, so that nothing is left pending on the file when the connection
        // closes.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("tamper");
}

// Every file of the data folder (the data file and whatever journal SQLite keeps beside it), as
// anyone who can read the folder reads them.
QByteArray folderBytes(const QString& folder)
{
    // The names are listed afresh at each call, hidden ones included, so a journal that exists
    // only while a server runs is searched during the run and is simply absent after it.
    QByteArray all;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        all += fileBytes(QDir(folder).filePath(name));
    return all;
}

// Which of `values` (passwords, or the digests a sign-in sends) the folder's files hold.
QStringList keptInTheClear(const QString& folder, const QStringList& passwords)
{
    // Searches raw bytes and not tables, so text left in free pages or in a journal counts as
    // kept. Each value is looked for as given and then as its password digest, and the matches
    // come back in that order. Callers compare against an exact list: for {A, B} with A stored
    // plain and B stored as a digest, the result is {A, digest of B}.
    const QByteArray bytes = folderBytes(folder);
    QStringList found;
    for (const QString& password : passwords)
        for (const QString& value : {password, SampleData::passwordDigest(password)})
            if (bytes.contains(value.toUtf8()))
                found.append(value);
    return found;
}

// What turns this server's tables back into those of schema 8, which kept tokens as handed out.
const QStringList backToSchemaEight{
    "DROP TABLE hub_messages",
    "DROP TABLE sms_codes",
    "DROP TABLE notice_ids",
    "DROP INDEX users_rong",
    "CREATE INDEX users_rong ON users (json_extract(fields, '$.rong_token'))",
    "ALTER TABLE sessions RENAME COLUMN token_hash TO token",
    "DROP TABLE upload_tokens",
    "CREATE TABLE upload_tokens (token TEXT PRIMARY KEY, kind TEXT NOT NULL, user_id TEXT NOT NULL, "
    "UNIQUE (kind, user_id))",
    "PRAGMA user_version = 8"};
}

// The address that pointAt sets belongs to no single client, as the function is static. That is
// why the tests which move the clients to a server of their own finish by pointing them back at
// the harness's server.
class DevServerStateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The fan and the star each act on the first server, every request has to answer status "0",
    // and the second server is then asked about the results one by one. A new kind of kept data
    // needs both halves: an action inside the scope and a question after it.
    void aRestartOnTheSameFolderKeepsWhatUsersDid()
    {
        TestHarness h;
        QTemporaryDir data;
        // The question id, the video id and the last reply are declared out here because they are
        // learned from the first server and compared with what the second one says.
        QString questionId;
        QString clip;
        QString videoId;
        QVariantMap before;
        const QVariantList channels = QVariantList{QVariantMap{{"toolbar_title", "推荐"},
                                                               {"toolbar_command", "recommend"},
                                                               {"kind_tag", "0"},
                                                               {"position_index", "0"}},
                                                   QVariantMap{{"toolbar_title", "热门"},
                                                               {"toolbar_command", "homepagehot"},
                                                               {"kind_tag", "1"},
                                                               {"position_index", "1"}}};
        {
            // The server lives until the closing brace of this block. The second server can open
            // the folder only after that, since a file in use is refused.
            auto server = WireClient::startedOn(data.path());
            QVERIFY(server);
            WireClient fanClient(h);
            QVERIFY(fanClient.login(fan, "abc123"));
            // Follows the star. After the restart the star's profile, asked for by the same fan,
            // must say attention_state "true".
            QCOMPARE(WireClient::status(fanClient.send("attentiondo", {{"user_id", "10002"}, {"action_mark", "true"}})),
                     QString("0"));
            // State -1 takes notice 80001 out of the fan's list. The check after the restart looks
            // for its absence, so a lost change would show as the notice coming back.
            QCOMPARE(WireClient::status(fanClient.send(
                         "setpushedmsgstate",
                         {{"push_msg", QVariantList{QVariantMap{{"msg_id", "80001"}, {"msg_state", "-1"}}}}})),
                     QString("0"));
            // Asking also places an order, which is left unpaid here on purpose: it is confirmed
            // as ord-1 only on the second server. The question text travels as Base64 and is
            // compared as plain text later.
            const QVariantMap asked = fanClient.send("submitquestiontovip",
                                                     {{"answer_user", "10002"},
                                                      {"question_content", QString("重启后还在吗").toUtf8().toBase64()},
                                                      {"question_private", "0"},
                                                      {"question_price", "500"}},
                                                     true);
            QCOMPARE(WireClient::status(asked), QString("0"));
            // The id is read back from the fan's own question list, where the new question has to
            // be the first row. The same request is repeated after the restart and must give the
            // same id. constFirst needs a list that is not empty.
            questionId =
                WireClient::rows(fanClient.send("getquestiontovip", {{"page_size", "20"}, {"page_index", "0"}}))
                    .constFirst()
                    .toMap()
                    .value("question_id")
                    .toString();
            WireClient starClient(h);
            QVERIFY(starClient.login(star, "star888"));
            clip = starClient.upload("kept-clip.mp4", WireClient::clip(), "video");
            QVERIFY(!clip.isEmpty());
            const QString cover = starClient.upload("kept-cover.png", WireClient::picture(), "image");
            QVERIFY(!cover.isEmpty());
            // The addresses are built from this server's url and the uploaded names. What upload
            // returned is only checked for not being empty, because the client puts the harness's
            // server in it.
            const QVariantMap published = starClient.send("uploadvideo",
                                                          {{"video_uri", server->url("/media/kept-clip.mp4")},
                                                           {"cover_uri", server->url("/media/kept-cover.png")},
                                                           {"duration_second", "3"},
                                                           {"video_note", QString("重启前发布").toUtf8().toBase64()},
                                                           {"activity_id", "7"}});
            QVERIFY2(WireClient::status(published) == "0", qPrintable(WireClient::errtext(published)));
            videoId = WireClient::data(published).value("video_id").toString();
            // One request for each remaining kind of data: two likes, a comment, a gift, three
            // plays reported at once and a list of two channels. The second like needs the id of
            // the video just published, so this loop has to follow the upload.
            for (const auto& [command, info] : QList<QPair<QString, QVariantMap>>{
                     {"praisevideodo", {{"video_id", "32002"}, {"action_mark", "true"}}},
                     {"praisevideodo", {{"video_id", videoId}, {"action_mark", "true"}}},
                     {"docomment",
                      {{"commented_id", "30001"},
                       {"commented_type", "2"},
                       {"root_id", "30001"},
                       {"root_type", "2"},
                       {"comment_text", QString("重启后还在").toUtf8().toBase64()}}},
                     {"sendgift", {{"gift_id", "1"}, {"video_id", "30004"}, {"user_id", "10002"}}},
                     {"addvideoplaycount",
                      {{"video_statistic", QVariantList{QVariantMap{{"video_id", "32002"}, {"play_count", "3"}}}}}},
                     {"sethomepagetoolbar", {{"homepage_toolbar", channels}}}})
                QCOMPARE(WireClient::status(fanClient.send(command, info)), QString("0"));
            // Taken after the like and the three plays, so these counts already include them.
            // Equal counts after the restart then mean that nothing was lost and nothing was
            // counted a second time.
            before = fanClient.send("getvideoinfo", {{"video_id", "32002"}});
        }
        auto restarted = WireClient::startedOn(data.path());
        QVERIFY(restarted);
        WireClient fanClient(h);
        QVERIFY(fanClient.login(fan, "abc123"));
        QCOMPARE(
            WireClient::data(fanClient.send("getuserinfo", {{"user_id", "10002"}})).value("attention_state").toString(),
            QString("true"));
        // Up to 100 notices are asked for, well above the 17 expected, so the reply is not cut off
        // and a reappearing 80001 would be seen.
        const QVariantList comments =
            WireClient::data(
                fanClient.send("getpushedmsg",
                               {{"msg_command", "pmsgreceivecomment"}, {"msg_count", "100"}, {"time_millis", ""}}))
                .value("msg_result")
                .toList();
        // The count guards the loop below, which would pass without checking anything if the list
        // came back empty.
        QCOMPARE(comments.size(), 17);
        for (const QVariant& notice : comments)
            QVERIFY(notice.toMap().value("msg_id") != QString("80001"));
        const QVariantMap mine =
            WireClient::rows(fanClient.send("getquestiontovip", {{"page_size", "20"}, {"page_index", "0"}}))
                .constFirst()
                .toMap();
        QCOMPARE(mine.value("question_id").toString(), questionId);
        QCOMPARE(mine.value("question_text").toString(), QString("重启后还在吗"));
        // The order placed before the restart still settles.
        QCOMPARE(WireClient::data(fanClient.send("confirmpayment", {{"order_id", "ord-1"}, {"payment_flag", "1"}}))
                     .value("pay_state")
                     .toString(),
                 QString("1"));
        QCOMPARE(WireClient::data(fanClient.send("usermoneybalance")).value("expense_total").toString(),
                 QString("1100"));
        // Likes, plays, comments, gifts, the published video and the channel list.
        const QVariantMap liked = WireClient::data(fanClient.send("getvideoinfo", {{"video_id", "32002"}}));
        // praise_state is the asking user's own like, so it shows that the like is still tied to
        // the fan, while the two counts show the video's totals.
        QCOMPARE(liked.value("praise_state").toString(), QString("true"));
        QCOMPARE(liked.value("praise_count"), WireClient::data(before).value("praise_count"));
        QCOMPARE(liked.value("play_total"), WireClient::data(before).value("play_total"));
        // Plays are the kept reports, the fan's among them.
        QCOMPARE(liked.value("play_total").toLongLong(),
                 restarted->state().value("SELECT SUM(count) FROM plays WHERE video_id = '32002'").toLongLong());
        // The three plays sent in one report are one row for this video and user with count 3, not
        // three rows. This is why the total above is a SUM of counts and not a number of rows.
        QCOMPARE(restarted->state()
                     .value("SELECT count FROM plays WHERE video_id = '32002' AND user_id = ?", {fanClient.userId()})
                     .toInt(),
                 3);
        // The fan's comment from before the restart must still be the first row for video 30001,
        // and its text must have survived being decoded, stored and read again.
        QCOMPARE(WireClient::rows(fanClient.send("getusercommentinfo",
                                                 {{"root_id", "30001"}, {"page_size", "20"}, {"page_index", "0"}}))
                     .constFirst()
                     .toMap()
                     .value("comment_text")
                     .toString(),
                 QString("重启后还在"));
        QCOMPARE(
            WireClient::data(fanClient.send("getvideoinfo", {{"video_id", "30004"}})).value("gift_count").toString(),
            QString("4"));
        // value(0) on an empty list gives an invalid value and so an empty id. A missing video
        // therefore fails the comparison with a readable message, where constFirst would stop the
        // whole program in a debug build.
        const auto firstId = [](const QVariantMap& reply) {
            return WireClient::rows(reply).value(0).toMap().value("video_id").toString();
        };
        // The published video has to lead two separate lists, the star's own videos and those of
        // activity 7, which it joined through the activity_id sent when it was published.
        QCOMPARE(firstId(fanClient.send("userachievement",
                                        {{"user_id", "10002"}, {"page_size", "20"}, {"page_index", "0"}})),
                 videoId);
        QCOMPARE(firstId(fanClient.send("getactivitydetail",
                                        {{"activity_id", "7"}, {"page_size", "20"}, {"page_index", "0"}})),
                 videoId);
        QCOMPARE(
            WireClient::data(fanClient.send("getvideoinfo", {{"video_id", videoId}})).value("praise_state").toString(),
            QString("true"));
        const QVariantList toolbar =
            WireClient::data(fanClient.send("gethomepagetoolbar")).value("toolbar_result").toList();
        // QCOMPARE leaves the test when it fails, so the index below is reached only with two
        // channels present. The second one must still be "homepagehot", which shows that the order
        // was kept as well.
        QCOMPARE(toolbar.size(), 2);
        QCOMPARE(toolbar[1].toMap().value("toolbar_command").toString(), QString("homepagehot"));
        WireClient::pointAt(h.server());
    }

    // What a signed-in user holds from the sign-in before a restart still works after it: the
    // session, the upload tokens (a new profile picture, a published clip) and the payout binding.
    void aRestartKeepsTheSignInWithItsUploadTokensAndThePayoutBinding()
    {
        TestHarness h;
        QTemporaryDir data;
        // The clients are made outside the block because they carry the session and upload tokens
        // across the restart. Signing in again below would hand out new tokens, and the test would
        // no longer show that the old ones work.
        WireClient fanClient(h), starClient(h);
        {
            auto server = WireClient::startedOn(data.path());
            QVERIFY(server);
            QVERIFY(fanClient.login(fan, "abc123"));
            QVERIFY(starClient.login(star, "star888"));
            // The star starts with status "0", and the same question answers "1" after the
            // restart. Without this first answer the later "1" could not be credited to the
            // binding sent next.
            QCOMPARE(
                WireClient::data(starClient.send("validateauthorization")).value("authorization_status").toString(),
                QString("0"));
            QCOMPARE(WireClient::status(starClient.send("bindingwechat",
                                                        {{"login_name_id", "wxu-star-wallet"},
                                                         {"weixin_open_id", "wxo-star-wallet"},
                                                         {"weixin_union_id", "wxu-star-wallet"}})),
                     QString("0"));
        }
        auto restarted = WireClient::startedOn(data.path());
        QVERIFY(restarted);
        // No sign-in since: the tokens handed out before the restart.
        // (The client names the harness's server in what it returns; the restarted one keeps it.)
        QVERIFY(
            !fanClient.upload("face-after-restart.png", SampleFeedContent::picture("after-restart"), "icon").isEmpty());
        const QString face = restarted->url("/media/face-after-restart.png");
        // The picture's address names the restarted server, and setuserinfo has to accept it and
        // give it back unchanged. The upload before it used the fan's old "icon" token; the star's
        // uploads below use the "video" and "image" ones.
        const QVariantMap saved =
            fanClient.send("setuserinfo",
                           {{"user_name", QString("陈跑跑").toUtf8().toBase64()}, {"portrait_uri", face}});
        QVERIFY2(WireClient::status(saved) == "0", qPrintable(WireClient::errtext(saved)));
        QCOMPARE(WireClient::data(fanClient.send("getuserinfo")).value("portrait_uri").toString(), face);
        QVERIFY(!starClient.upload("clip-after-restart.mp4", WireClient::clip(), "video").isEmpty());
        QVERIFY(!starClient.upload("cover-after-restart.png", SampleFeedContent::picture("after-restart"), "image")
                     .isEmpty());
        const QString clip = restarted->url("/media/clip-after-restart.mp4");
        const QString cover = restarted->url("/media/cover-after-restart.png");
        const QVariantMap published = starClient.send("uploadvideo",
                                                      {{"video_uri", clip},
                                                       {"cover_uri", cover},
                                                       {"duration_second", "3"},
                                                       {"video_note", QString("重启后发布").toUtf8().toBase64()},
                                                       {"activity_id", "7"}});
        QVERIFY2(WireClient::status(published) == "0", qPrintable(WireClient::errtext(published)));
        QCOMPARE(WireClient::data(starClient.send("validateauthorization")).value("authorization_status").toString(),
                 QString("1"));
        WireClient::pointAt(h.server());
    }

    // The data file keeps no value a sign-in sends, nor the sample passwords: whoever reads it
    // cannot sign in with what they find. Sign-ins, a registration and a new password all work,
    // and go on working after a restart.
    void theDataFileKeepsNoSignInValue()
    {
        TestHarness h;
        QTemporaryDir data;
        const QString newcomer = QStringLiteral("13600136000");
        WireClient fanClient(h), starClient(h), newClient(h);
        {
            auto server = WireClient::startedOn(data.path());
            QVERIFY(server);
            QVERIFY(fanClient.loginAsFan());
            QVERIFY(starClient.loginAsStar());
            // The order counts: register creates the account with the first password and
            // forgetpassword then replaces it. Both requests have the same fields, so one loop
            // serves both.
            const std::pair<QString, QString> passwords[] = {{"register", "first-pass"},
                                                             {"forgetpassword", "next-pass"}};
            for (const auto& [command, password] : passwords) {
                // Each round asks for a code of its own, and the test reads that code straight
                // from the server's data in place of a text message.
                QCOMPARE(WireClient::status(
                             newClient.send("smscode", {{"mobile_code", "+86"}, {"mobile_number", newcomer}})),
                         QString("0"));
                QCOMPARE(WireClient::status(newClient.send(command,
                                                           {{"mobile_code", "+86"},
                                                            {"mobile_number", newcomer},
                                                            {"password", SampleData::passwordDigest(password)},
                                                            {"verify_number", server->data().smsCode()}})),
                         QString("0"));
            }
            QVERIFY(newClient.login(newcomer, "next-pass"));
            // Searched while the server still runs, when a journal may lie beside the data file,
            // and once more after it has stopped. The search works out the digests itself, so the
            // plain passwords are enough to cover what the clients sent.
            QCOMPARE(keptInTheClear(data.path(),
                                    {SampleAccounts::fanPassword, SampleAccounts::starPassword, "first-pass",
                                     "next-pass"}),
                     QStringList());
        }
        QCOMPARE(keptInTheClear(data.path(),
                                {SampleAccounts::fanPassword, SampleAccounts::starPassword, "first-pass", "next-pass"}),
                 QStringList());
        auto restarted = WireClient::startedOn(data.path());
        QVERIFY(restarted);
        QVERIFY(fanClient.loginAsFan());
        QVERIFY(starClient.loginAsStar());
        QVERIFY(newClient.login(newcomer, "next-pass"));
        // The two refusals show that stored passwords are really compared: the replaced password
        // stays replaced after the restart, and the star's password does not open the fan's
        // account.
        QVERIFY(!newClient.login(newcomer, "first-pass"));
        QVERIFY(!fanClient.login(SampleAccounts::fanMobile, SampleAccounts::starPassword));
        WireClient::pointAt(h.server());
    }

    // No token the server hands out (session, messaging, upload) is in the data folder, running
    // or stopped; each still answers after a restart, so a phone stays signed in.
    void theDataFileKeepsNoTokenItHandedOut()
    {
        TestHarness h;
        QTemporaryDir data;
        WireClient fanClient(h), starClient(h);
        QStringList handed;
        QString refreshed;
        {
            auto server = WireClient::startedOn(data.path());
            QVERIFY(server);
            QVERIFY(fanClient.loginAsFan());
            QVERIFY(starClient.loginAsStar());
            // Asking for a valid messaging token gives the star a new one, and the one from the
            // sign-in is then out of date. The new token is added to the list by hand so that the
            // folder is searched for old and new alike.
            refreshed = WireClient::data(starClient.send("getrongvalidtoken")).value("rong_token").toString();
            handed = fanClient.handedTokens() + starClient.handedTokens() + QStringList{refreshed};
            QCOMPARE(keptInTheClear(data.path(), handed), QStringList());
        }
        QCOMPARE(keptInTheClear(data.path(), handed), QStringList());
        auto restarted = WireClient::startedOn(data.path());
        QVERIFY(restarted);
        // From here on the tokens of the first run are used with no new sign-in: the session names
        // user 10001, and the upload goes through on the old "image" token.
        QCOMPARE(WireClient::data(fanClient.send("getuserinfo")).value("user_id").toString(), QString("10001"));
        QVERIFY(!fanClient.upload("kept-token.png", WireClient::picture(), "image").isEmpty());
        // The look-up is given the token as it was handed out although the folder holds no such
        // text, so the match cannot be made on the plain value. value_or turns "no such user" into
        // an empty map, which fails the comparison cleanly.
        QCOMPARE(restarted->data().userWhere("rong_token", refreshed).value_or(QVariantMap()).value("user_id"),
                 QVariant("10002"));
        // The messaging token from the star's sign-in was replaced before the restart and must not
        // find anyone on the restarted server.
        QVERIFY(!restarted->data().userWhere("rong_token", starClient.messagingToken()));
        WireClient::pointAt(h.server());
    }

    // A file of the schema before hashed tokens kept them as handed out: once opened it keeps
    // only their hashes, none of them is left in its pages or its journal, and each still answers.
    void anOlderFileKeepsNoTokenOnceOpened()
    {
        TestHarness h;
        QTemporaryDir data;
        // Each planted token is a prefix and 32 hexadecimal digits, the same shape as the session
        // that stays valid in the schema 2 test. They are fixed so that the SQL, the byte search
        // and the client all use the same text.
        const QString session = QStringLiteral("tok-0123456789abcdef0123456789abcdef");
        const QString messaging = QStringLiteral("rong-fedcba9876543210fedcba9876543210");
        const QString upload = QStringLiteral("up-image-00112233445566778899aabbccddeeff");
        // Schema 8's tables, as its server left them, holding tokens it had handed out.
        tamperWith(data.path(),
                   backToSchemaEight
                       + QStringList{
                           QStringLiteral("INSERT INTO sessions (token, user_id, issued_at) VALUES ('%1', '10001', 0)")
                               .arg(session),
                           QStringLiteral(
                               "INSERT INTO upload_tokens (token, kind, user_id) VALUES ('%1', 'image', '10001')")
                               .arg(upload),
                           QStringLiteral("UPDATE users SET fields = json_set(fields, '$.rong_token', '%1') "
                                          "WHERE user_id = '10001'")
                               .arg(messaging)});
        // Proves that the search finds these tokens while they are there. Without it, the empty
        // results below could also come from a search that never matches or from SQL that stored
        // nothing.
        QCOMPARE(keptInTheClear(data.path(), {session, messaging, upload}), (QStringList{session, messaging, upload}));
        auto server = WireClient::startedOn(data.path());
        QVERIFY(server);
        // The file was set back to version 8, so reading the current version here shows that
        // opening it brought it up to date.
        QCOMPARE(server->state().value("PRAGMA user_version").toInt(), StateStore::schemaVersion);
        QCOMPARE(keptInTheClear(data.path(), {session, messaging, upload}), QStringList());
        WireClient kept(h);
        // The client is given the old tokens directly and does not sign in, so the answers below
        // depend on the server recognising a token of which it now keeps only a hash.
        kept.setToken(session);
        kept.setUploadToken("image", upload);
        QCOMPARE(WireClient::data(kept.send("getuserinfo")).value("user_name").toString(), QString("陈跑跑"));
        QVERIFY(!kept.upload("migrated-token.png", WireClient::picture(), "image").isEmpty());
        QCOMPARE(server->data().userWhere("rong_token", messaging).value_or(QVariantMap()).value("user_id"),
                 QVariant("10001"));
        WireClient fanClient(h), starClient(h);
        QVERIFY(fanClient.loginAsFan());
        QVERIFY(starClient.loginAsStar());
        // Destroys the server, which closes its file, so the next search sees the folder as it
        // lies at rest after two more sign-ins.
        server.reset();
        QCOMPARE(keptInTheClear(data.path(), {session, messaging, upload}), QStringList());
        WireClient::pointAt(h.server());
    }

    // A file of the schema before this one kept the sample passwords and the digests that
    // registrations sent as they were; once opened it keeps neither, not even in its free pages
    // or its journal, and everyone signs in as before.
    void anOlderFileKeepsNoSignInValueOnceOpened()
    {
        TestHarness h;
        QTemporaryDir data;
        // The statements run in order, so the closing user_version = 7 overrides the 8 set by the
        // shared list. Users 10001 and 10002 lose their hash and get a plain password, while the
        // added user 20001 gets a digest, which gives both older ways of keeping one.
        tamperWith(data.path(),
                   backToSchemaEight
                       + QStringList{
                           "UPDATE users SET fields = json_set(json_remove(fields, '$.password_hash'), '$.password', "
                           "'abc123') WHERE user_id = '10001'",
                           "UPDATE users SET fields = json_set(json_remove(fields, '$.password_hash'), '$.password', "
                           "'star888') WHERE user_id = '10002'",
                           QStringLiteral(
                               "INSERT INTO users (user_id, fields) VALUES ('20001', json_object('user_id', "
                               "'20001', 'mobile_number', '13700137000', 'password_digest', '%1', 'user_type', "
                               "'1', 'answer_droit', '0', 'user_name', '老朋友'))")
                               .arg(SampleData::passwordDigest("old123")),
                           "PRAGMA user_version = 7"});
        // The expected list mixes the two forms: the sample passwords are found as plain text, but
        // "old123" only as its digest, because only the digest was written.
        QCOMPARE(keptInTheClear(data.path(), {SampleAccounts::fanPassword, SampleAccounts::starPassword, "old123"}),
                 QStringList({SampleAccounts::fanPassword, SampleAccounts::starPassword,
                              SampleData::passwordDigest("old123")}));
        auto server = WireClient::startedOn(data.path());
        QVERIFY(server);
        QCOMPARE(keptInTheClear(data.path(), {SampleAccounts::fanPassword, SampleAccounts::starPassword, "old123"}),
                 QStringList());
        WireClient fanClient(h), starClient(h), old(h);
        QVERIFY(fanClient.loginAsFan());
        QVERIFY(starClient.loginAsStar());
        QVERIFY(old.login("13700137000", "old123"));
        server.reset();
        QCOMPARE(keptInTheClear(data.path(), {SampleAccounts::fanPassword, SampleAccounts::starPassword, "old123"}),
                 QStringList());
        WireClient::pointAt(h.server());
    }

    // A folder the server of the schema before wrote: it opens, and what its users did and chose
    // is there, read through the new look-ups (token, phone, name) and served at this run's port.
    void aFolderOfTheSchemaBeforeOpensWithItsWorld()
    {
        TestHarness h;
        QTemporaryDir data;
        {
            // The script goes into the folder under the server's own file name, so the server
            // meets it as an existing data file. It is cut at each semicolon that ends a line,
            // since the driver runs one statement at a time; a statement with such a line end
            // inside it would be split in two.
            QFile script(TestHarness::testData("devserver-schema2.sql"));
            QVERIFY(script.open(QIODevice::ReadOnly));
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schema2");
            db.setDatabaseName(QDir(data.path()).filePath(StateStore::fileName));
            QVERIFY(db.open());
            QSqlQuery query(db);
            for (const QString& statement : QString::fromUtf8(script.readAll()).split(";\n", Qt::SkipEmptyParts))
                QVERIFY2(query.exec(statement), qPrintable(query.lastError().text() + statement));
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("schema2");
        // The server is built by hand here so that the text of a refusal can be shown if the old
        // file is not accepted. The order is fixed: the data folder first, then start, then
        // pointing the clients at it.
        auto server = std::make_unique<DevServer>();
        const QString refusal = server->useDataFolder(data.path());
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        QVERIFY(server->start());
        WireClient::pointAt(*server);
        QCOMPARE(server->state().value("PRAGMA user_version").toInt(), StateStore::schemaVersion);
        WireClient friendly(h), star(h), fanClient(h);
        // The passwords and digests it kept in the clear are hashes now, and still sign in.
        QCOMPARE(keptInTheClear(data.path(), {SampleAccounts::fanPassword, SampleAccounts::starPassword, "old123"}),
                 QStringList());
        // So are the tokens it kept as handed out; the session still answers (below).
        QCOMPARE(keptInTheClear(data.path(),
                                {"tok-5b0e8d1c2a7f4e3b9d6c0a1f2e3d4c5b", "rong-8e1f0c2d3b4a59687766554433221100"}),
                 QStringList());
        QVERIFY(friendly.login("13700137000", "old123"));
        QVERIFY(star.loginAsStar());
        QVERIFY(fanClient.loginAsFan());
        QVERIFY(!fanClient.login(SampleAccounts::fanMobile, "old123"));
        QCOMPARE(friendly.userId(), QString("20001"));
        // A session an older server issued at random is kept; the fixed tokens the sample
        // accounts once had, and any other anyone could work out, name nobody.
        WireClient kept(h);
        kept.setToken("tok-5b0e8d1c2a7f4e3b9d6c0a1f2e3d4c5b");
        QCOMPARE(WireClient::data(kept.send("getuserinfo")).value("user_name").toString(), QString("跑友"));
        for (const char* fixed : {"tok-10001-9f2c", "tok-10002-51ab", "tok-old-20001"}) {
            WireClient guesser(h);
            guesser.setToken(fixed);
            QCOMPARE(WireClient::errtext(guesser.send("getuserinfo")), QString("登录已过期，请重新登录"));
        }
        const QVariantMap me = WireClient::data(friendly.send("getuserinfo"));
        QCOMPARE(me.value("user_name").toString(), QString("老朋友"));
        QCOMPARE(me.value("portrait_uri").toString(), server->url("/media/old-face.png"));
        // Fetching the address proves more than its spelling: the picture must really be served by
        // this run at the address the profile gives.
        QCOMPARE(WireClient::fetch(h, me.value("portrait_uri").toString()).status, 200);
        const QVariantList fans = WireClient::rows(star.send("userfans", {{"page_size", "20"}, {"page_index", "0"}}));
        QVERIFY(!fans.isEmpty());
        QCOMPARE(fans[0].toMap().value("user_name").toString(), QString("老朋友"));
        // The star's fan list must give the same address for this user as the user's own profile
        // does, so both replies have to name the running server.
        QCOMPARE(fans[0].toMap().value("portrait_uri").toString(), me.value("portrait_uri").toString());
        const QVariantList toolbar =
            WireClient::data(friendly.send("gethomepagetoolbar")).value("toolbar_result").toList();
        QCOMPARE(toolbar.size(), 1);
        // Its plays are kept beside the ones the video had before, and both count.
        QCOMPARE(
            WireClient::data(friendly.send("getvideoinfo", {{"video_id", "30001"}})).value("play_total").toString(),
            QString("123461"));
        QCOMPARE(server->state().value("SELECT COUNT(*) FROM plays WHERE video_id = '30001'").toInt(), 2);
        QCOMPARE(
            WireClient::data(friendly.send("getvideoinfo", {{"video_id", "30004"}})).value("play_total").toString(),
            QString("2048"));
        // The people the older file never held are there: the rankings' people open.
        QCOMPARE(WireClient::data(friendly.send("getuserinfo", {{"user_id", "11001"}})).value("user_name").toString(),
                 QString("跑步达人2"));
        WireClient::pointAt(h.server());
    }

    // "kind" is either one of four names, "text", "foreign", "newer" and "truncated", for which
    // the test builds a file, or the SQL that is run on a good data file, with one statement to a
    // line. "message" is a part of the refusal that must appear, so a file turned down for the
    // wrong reason fails too.
    void aFileNotItsOwnIsRefusedAndLeftAsItWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("text") << "text"
                              << "not a dev server data file";
        QTest::newRow("another program's database") << "foreign"
                                                    << "not a dev server data file";
        QTest::newRow("a newer schema") << "newer"
                                        << "written by a newer dev server";
        QTest::newRow("cut short") << "truncated"
                                   << "damaged";
        const QString notOurs = QStringLiteral("its tables are not this server's");
        // These rows take something away from the tables and the following ones add something.
        // Both have to be noticed: a trigger or view leaves every expected table in place, yet a
        // planted trigger would run on the server's own writes.
        QTest::newRow("a table missing") << "DROP TABLE watches" << notOurs;
        QTest::newRow("a column missing") << "ALTER TABLE orders DROP COLUMN paid" << notOurs;
        QTest::newRow("a trigger planted")
            << "CREATE TRIGGER wipe AFTER INSERT ON follows BEGIN DELETE FROM users; END" << notOurs;
        QTest::newRow("a view planted") << "CREATE VIEW everyone AS SELECT * FROM users" << notOurs;
        // SQLite keeps names starting "sqlite_" for itself, but one written into the schema table
        // directly is loaded and runs all the same.
        QTest::newRow("a trigger under a reserved name")
            << "PRAGMA writable_schema = ON\nINSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES "
               "('trigger', 'sqlite_wipe', 'comments', 0, 'CREATE TRIGGER sqlite_wipe AFTER INSERT ON comments BEGIN "
               "DELETE FROM users; END')"
            << notOurs;
        // Accounts are indexed by their fields, so SQLite itself keeps text that is not JSON out
        // of them; a JSON value that is no account still gets in.
        QTest::newRow("an account that is no JSON object")
            << "UPDATE users SET fields = '[\"not\", \"an account\"]' WHERE rowid = (SELECT MIN(rowid) FROM users)"
            << "a row that does not decode";
        // Unlike in the users table, this insert goes through even though its text is not JSON, so
        // the fault shows only when the rows themselves are read.
        QTest::newRow("a comment that is not JSON")
            << "INSERT INTO comments (comment_id, video_id, user_id, fields) VALUES (999999, '1', '1', '{not json')"
            << "a row that does not decode";
    }
    void aFileNotItsOwnIsRefusedAndLeftAsItWas()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir data;
        const QString path = QDir(data.path()).filePath(StateStore::fileName);
        if (kind == "text") {
            writeFile(path, "user_id,follows\n10001,10002\n");
        } else if (kind == "foreign") {
            // An application_id of 0 is what SQLite reports for a file that never set one, so this
            // is an ordinary database of some other program.
            writeSqlite(path, 0, 1);
        } else if (kind == "newer") {
            writeSqlite(path, 0x4C4D4B44, StateStore::schemaVersion + 1);
        } else if (kind != "truncated") {
            tamperWith(data.path(), kind.split('\n'));
        } else {
            {
                DevServer whole;
                QVERIFY(whole.useDataFolder(data.path()).isEmpty());
            }
            // Reads the whole file before writeFile empties it, then puts back the first half:
            // 40960 bytes would become 20480. The SQLite header at the front survives, so the file
            // still looks like a database and has to be recognised as damaged.
            const QByteArray bytes = fileBytes(path);
            writeFile(path, bytes.left(bytes.size() / 2));
        }
        // Taken after the tampering and before the server sees the file, so any byte the server
        // changes on the way to refusing it shows up below.
        const QByteArray before = fileBytes(path);
        DevServer server;
        const QString refusal = server.useDataFolder(data.path());
        QVERIFY2(refusal.contains(message), qPrintable(refusal));
        QVERIFY(refusal.contains(path));
        QCOMPARE(fileBytes(path), before);
        // The folder must hold the data file and nothing else, so a refusal may not leave a
        // journal or a copy behind.
        QCOMPARE(QDir(data.path()).entryList(QDir::Files), QStringList{StateStore::fileName});
    }

    // The data file, and the journal SQLite writes beside it, are the folder's own: a link (all
    // planted inside this test's folder, pointing inside it) is refused, and what it points at is
    // left as it was, bytes and mode.
    void aDataFileThatIsALinkIsRefused_data()
    {
        // "planted" is the name the link gets inside the data folder, and "hard" chooses a hard
        // link over a symbolic one. The journal row has no data file beside it, so there the link
        // is the folder's only entry.
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("hard");
        QTest::newRow("a link to another data file") << StateStore::fileName << false;
        QTest::newRow("a link to nothing yet") << StateStore::fileName << false;
        QTest::newRow("a hard link") << StateStore::fileName << true;
        QTest::newRow("a journal that is a link") << StateStore::fileName + "-journal" << false;
    }
    void aDataFileThatIsALinkIsRefused()
    {
        QFETCH(QString, planted);
        QFETCH(bool, hard);
        QTemporaryDir root;
        // Two folders side by side: "elsewhere" holds a real data file made by a server, and
        // "data" holds only the planted link and is the one the server is asked to use.
        const QString elsewhere = root.filePath("elsewhere");
        const QString folder = root.filePath("data");
        QVERIFY(QDir().mkpath(folder));
        {
            DevServer whole;
            QVERIFY(whole.useDataFolder(elsewhere).isEmpty());
        }
        // One row points at a name that does not exist. A server that followed this link would
        // create the file there, which the existence check at the end would show.
        const QString target = QString(QTest::currentDataTag()) == QLatin1String("a link to nothing yet")
            ? QDir(elsewhere).filePath("not-yet")
            : QDir(elsewhere).filePath(StateStore::fileName);
        // Lets group and others read the target, a wider mode than the server gives its own data
        // file. If the server tightened permissions through the link before refusing, the mode
        // comparison below would catch it.
        if (target.endsWith(StateStore::fileName))
            QVERIFY(QFile::setPermissions(target,
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ReadOther));
        const QString link = QDir(folder).filePath(planted);
        // QFile::link makes a symbolic link, so the hard one needs the system call, which returns
        // 0 on success. A hard link looks like an ordinary file, and a link count above one is
        // what gives it away.
        if (hard)
            QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
        else
            QVERIFY(QFile::link(target, link));
        const QByteArray before = fileBytes(target);
        const QFileDevice::Permissions mode = QFileInfo(target).permissions();
        DevServer server;
        const QString refusal = server.useDataFolder(folder);
        QVERIFY2(refusal.contains("link"), qPrintable(refusal));
        QCOMPARE(fileBytes(target), before);
        QCOMPARE(QFileInfo(target).permissions(), mode);
        // "before" is empty only for the row whose target is missing, so this line says that an
        // existing target is still there and a missing one has not been created.
        QCOMPARE(QFileInfo::exists(target), !before.isEmpty());
        // The System filter is needed because Qt lists a symbolic link that points at nothing only
        // with it. In the journal row the list also shows that no data file was created before the
        // refusal.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System), QStringList{planted});
    }

    // What no one else may read: the folder and the file are the owner's alone.
    void theDataIsTheOwnersAlone()
    {
        // The server is given a subfolder that does not exist yet, so the mode checked is the one
        // the server itself gave it. The temporary folder around it is made private by Qt and
        // would prove nothing.
        QTemporaryDir data;
        const QString folder = data.filePath("state");
        DevServer server;
        QVERIFY(server.useDataFolder(folder).isEmpty());
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Masks out the owner's bits and expects nothing to remain: a mode of 0700 leaves 0, while
        // 0750 would leave the group's read and execute bits.
        QCOMPARE(QFileInfo(folder).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(QDir(folder).filePath(StateStore::fileName)).permissions() & others,
                 QFileDevice::Permissions());
    }

    // Both servers live in this one process and the first stays open to the end of the test, so
    // the claim on the file must hold between two objects here and not only between two programs.
    void aSecondServerStaysOffAFileInUse()
    {
        QTemporaryDir data;
        DevServer first;
        QVERIFY(first.useDataFolder(data.path()).isEmpty());
        DevServer second;
        QVERIFY(second.useDataFolder(data.path()).contains("in use"));
    }
};

// The class is defined in a source file, so its generated meta-object code is included at the very
// end, after the definition it needs. Without that include the Q_OBJECT class would not link.
LUMEKO_TEST(DevServerStateTest)
#include "DevServerStateTest.moc"
