#include "tools/devserver/world/StateSchema.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/world/PasswordHash.h"
#include "tools/devserver/world/StateStore.h"
#include "tools/devserver/world/VideoTallies.h"

#include <QDateTime>
#include <algorithm>

namespace {
const char* const tables[] = {
    "CREATE TABLE follows (seq INTEGER PRIMARY KEY AUTOINCREMENT, follower TEXT NOT NULL, followed TEXT NOT NULL, "
    "since INTEGER NOT NULL, UNIQUE (follower, followed))",
    "CREATE INDEX follows_followed ON follows (followed, seq)",
    "CREATE TABLE notices (seq INTEGER PRIMARY KEY AUTOINCREMENT, msg_id TEXT NOT NULL UNIQUE, user_id TEXT NOT "
    "NULL, kind TEXT NOT NULL, send_time INTEGER NOT NULL, n INTEGER NOT NULL, payload TEXT)",
    "CREATE INDEX notices_user ON notices (user_id, kind, send_time)",
    "CREATE TABLE users (user_id TEXT PRIMARY KEY, fields TEXT NOT NULL)",
    "CREATE TABLE questions (question_id INTEGER PRIMARY KEY, asker TEXT NOT NULL, star TEXT NOT NULL, "
    "text TEXT NOT NULL, price INTEGER NOT NULL, video_price INTEGER NOT NULL, private TEXT NOT NULL, "
    "state TEXT NOT NULL, asked_at INTEGER NOT NULL, list TEXT NOT NULL, rank INTEGER NOT NULL, answer_uri TEXT, "
    "cover_uri TEXT, answered_at INTEGER, video_id TEXT, play_total INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX questions_star ON questions (star, rank)",
    "CREATE INDEX questions_asker ON questions (asker, rank)",
    "CREATE INDEX questions_list ON questions (list, rank)",
    "CREATE TABLE watches (user_id TEXT NOT NULL, question_id INTEGER NOT NULL, since INTEGER NOT NULL, "
    "PRIMARY KEY (user_id, question_id))",
    "CREATE INDEX watches_since ON watches (user_id, since)",
    "CREATE TABLE orders (order_id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL, kind TEXT NOT NULL, "
    "question_id INTEGER NOT NULL, amount INTEGER NOT NULL, paid INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE balances (user_id TEXT PRIMARY KEY, income INTEGER NOT NULL, expense INTEGER NOT NULL)",
    "CREATE TABLE uploads (name TEXT PRIMARY KEY, kind TEXT NOT NULL, user_id TEXT NOT NULL, "
    "content_type TEXT NOT NULL, bytes BLOB NOT NULL)",
};

// What schema 2 added: what users do to videos, the videos they publish and their channel lists.
const char* const secondTables[] = {
    "CREATE TABLE praises (video_id TEXT NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY (video_id, user_id))",
    "CREATE TABLE plays (video_id TEXT PRIMARY KEY, count INTEGER NOT NULL)",
    "CREATE TABLE gifts (seq INTEGER PRIMARY KEY AUTOINCREMENT, video_id TEXT NOT NULL, sender TEXT NOT NULL, "
    "gift_id TEXT NOT NULL, sent_at INTEGER NOT NULL)",
    "CREATE INDEX gifts_video ON gifts (video_id, seq)",
    "CREATE TABLE comments (comment_id INTEGER PRIMARY KEY, video_id TEXT NOT NULL, user_id TEXT NOT NULL, "
    "fields TEXT NOT NULL)",
    "CREATE INDEX comments_video ON comments (video_id, comment_id)",
    "CREATE TABLE deleted_videos (video_id TEXT PRIMARY KEY)",
    "CREATE TABLE published (video_id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, activity_id TEXT NOT NULL, "
    "fields TEXT NOT NULL)",
    "CREATE INDEX published_user ON published (user_id, video_id)",
    "CREATE TABLE channels (user_id TEXT PRIMARY KEY, list TEXT NOT NULL)",
    "CREATE INDEX follows_follower ON follows (follower, seq)",
};

// What schema 3 added: indexed look-ups of a person by the keys a request names them by, and of
// each user's orders and likes, so a request costs the same however many accounts are kept.
const char* const thirdTables[] = {
    "CREATE INDEX users_token ON users (json_extract(fields, '$.lumeko_token'))",
    "CREATE INDEX users_mobile ON users (json_extract(fields, '$.mobile_number'))",
    "CREATE INDEX users_name ON users (json_extract(fields, '$.user_name'))",
    "CREATE INDEX users_rong ON users (json_extract(fields, '$.rong_token'))",
    "CREATE INDEX users_number ON users (CAST(user_id AS INTEGER))",
    "CREATE INDEX orders_user ON orders (user_id, order_id)",
    "CREATE INDEX praises_user ON praises (user_id)",
    "CREATE INDEX comments_user ON comments (user_id)",
    "CREATE INDEX gifts_sender ON gifts (sender)",
};

// What schema 4 added: when each like was given, so a user's likes list reads newest first with
// its times. Likes kept before have no time of their own and count from the upgrade.
const char* const fourthTables[] = {
    "ALTER TABLE praises ADD COLUMN liked_at INTEGER NOT NULL DEFAULT 0",
};

// What schema 5 changed: a play is a kept row (who reported how many plays of a video, and when),
// and a video's plays are the sum of its rows; the plays a video had before anyone here watched it
// are a row of their own. The counters of schema 4 become one row each.
const char* const fifthTables[] = {
    "ALTER TABLE plays RENAME TO plays_counted",
    // One statement over two lines: the parentheses tell clang the missing comma is meant.
    ("CREATE TABLE plays (seq INTEGER PRIMARY KEY AUTOINCREMENT, video_id TEXT NOT NULL, user_id TEXT NOT NULL, "
     "count INTEGER NOT NULL, played_at INTEGER NOT NULL)"),
    "CREATE INDEX plays_video ON plays (video_id)",
};
const char* const fifthMigration =
    "INSERT INTO plays (video_id, user_id, count, played_at) SELECT video_id, '', count, ? "
    "FROM plays_counted WHERE count > 0 ORDER BY video_id";
const char* const fifthCleanUp = "DROP TABLE plays_counted";

// What schema 6 added: sessions, upload tokens and payout bindings are kept rows, so a restart
// forgets none of them. A user may hold several sessions (one per sign-in); a session token is
// no longer a field of the account, so its look-up moves to the sessions table.
const char* const sixthTables[] = {
    "CREATE TABLE sessions (token TEXT PRIMARY KEY, user_id TEXT NOT NULL, issued_at INTEGER NOT NULL)",
    "CREATE INDEX sessions_user ON sessions (user_id)",
    "CREATE TABLE upload_tokens (token TEXT PRIMARY KEY, kind TEXT NOT NULL, user_id TEXT NOT NULL, "
    "UNIQUE (kind, user_id))",
    "CREATE TABLE payout_bindings (user_id TEXT PRIMARY KEY, open_id TEXT NOT NULL, union_id TEXT NOT NULL, "
    "bound_at INTEGER NOT NULL)",
    "DROP INDEX users_token",
};
// Tokens an older server issued at random (a prefix and 32 hex digits) stay good; any other (the
// fixed ones the sample accounts once had) was guessable and goes: its user signs in again.
const QString randomTail = QStringLiteral("[0-9a-f]").repeated(32);
const QString sixthMigration[] = {
    "INSERT OR IGNORE INTO sessions (token, user_id, issued_at) SELECT json_extract(fields, '$.lumeko_token'), "
    "user_id, ? FROM users WHERE json_extract(fields, '$.lumeko_token') GLOB 'tok-"
        + randomTail + "'",
    "UPDATE users SET fields = json_remove(fields, '$.lumeko_token') WHERE json_type(fields, '$.lumeko_token') "
    "IS NOT NULL",
    "UPDATE users SET fields = json_remove(fields, '$.rong_token') WHERE json_type(fields, '$.rong_token') "
    "IS NOT NULL AND json_extract(fields, '$.rong_token') NOT GLOB 'rong-"
        + randomTail + "'",
};

// What schema 7 added: when each sample video was uploaded, set once as an age before the moment
// the world was made, so its dates read as recent whatever the clock says and never change after.
const char* const seventhTables[] = {
    "CREATE TABLE video_times (video_id TEXT PRIMARY KEY, uploaded_at INTEGER NOT NULL)",
};

// What schema 8 changed: no account keeps its sign-in value in the clear (the sample accounts'
// passwords, the digests registrations sent); each keeps a salted hash of it instead. The tables
// stay as they were.
const char* const openPasswords = "SELECT user_id, fields FROM users WHERE json_type(fields, '$.password') IS NOT NULL "
                                  "OR json_type(fields, '$.password_digest') IS NOT NULL";

// What schema 9 also added: an uploaded object is kept as a file of the data folder (see UploadFolder),
// its row naming the file and its length, so that neither storing nor serving it holds it in
// memory. Rows an older server kept with their bytes stay as they were and are served from them.
// Also of schema 9: the highest notice id ever handed out, so that a notice sent after its user
// deleted the newest one takes a new id (the app counts each id once) rather than the deleted one's.
const char* const noticeIdsTables[] = {
    "CREATE TABLE notice_ids (last INTEGER NOT NULL)",
    "INSERT INTO notice_ids (last) SELECT COALESCE(MAX(CAST(msg_id AS INTEGER)), 0) FROM notices",
};
const char* const uploadFileColumns[] = {
    "ALTER TABLE uploads ADD COLUMN file TEXT",
    "ALTER TABLE uploads ADD COLUMN size INTEGER",
};

// What schema 9 changed: no token the server hands out is kept as it was handed out, so a copied
// file signs nobody in and takes nobody's notices. Sessions and upload tokens keep a SHA-256 of
// the token (they are random, so nothing is gained by a salt); an account keeps one of its
// messaging token. A user may hold several upload tokens of a kind, one per sign-in, as they
// hold several sessions. Messages the hub has not yet seen acknowledged and the numbers an SMS
// code was sent to are kept rows too, so a restart loses neither.
const char* const ninthTables[] = {
    "ALTER TABLE sessions RENAME COLUMN token TO token_hash",
    "ALTER TABLE upload_tokens RENAME TO upload_tokens_handed",
    "CREATE TABLE upload_tokens (token_hash TEXT PRIMARY KEY, kind TEXT NOT NULL, user_id TEXT NOT NULL)",
    "CREATE INDEX upload_tokens_user ON upload_tokens (user_id, kind)",
    "DROP INDEX users_rong",
    "CREATE INDEX users_rong ON users (json_extract(fields, '$.rong_token_hash'))",
    // One statement over two lines: the parentheses tell clang the missing comma is meant.
    ("CREATE TABLE hub_messages (seq INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL UNIQUE, "
     "user_id TEXT NOT NULL, line TEXT NOT NULL)"),
    "CREATE INDEX hub_messages_user ON hub_messages (user_id, seq)",
    "CREATE TABLE sms_codes (mobile_number TEXT PRIMARY KEY, sent_at INTEGER NOT NULL)",
};
const char* const handedUploadTokens = "SELECT token, kind, user_id FROM upload_tokens_handed";
const char* const handedUploadTokensGone = "DROP TABLE upload_tokens_handed";
const char* const openMessagingTokens =
    "SELECT user_id, fields FROM users WHERE json_type(fields, '$.rong_token') IS NOT NULL";

// Schema 2 kept a chosen avatar as the whole address it was uploaded at, port and all; schema 3
// keeps its name under /media/ in "icon", so the address follows the server wherever it runs. An
// address of anywhere else was never the user's picture here, and goes.
const char* const thirdMigration[] = {
    "UPDATE users SET fields = json_set(fields, '$.icon', substr(json_extract(fields, '$.portrait_uri'), "
    "instr(json_extract(fields, '$.portrait_uri'), '/media/') + 7)) "
    "WHERE json_extract(fields, '$.portrait_uri') GLOB 'http*://*/media/?*'",
    "UPDATE users SET fields = json_remove(fields, '$.portrait_uri') WHERE json_type(fields, '$.portrait_uri') "
    "IS NOT NULL",
};

template <size_t count> void runAll(StateStore& store, const char* const (&statements)[count])
{
    for (const char* sql : statements)
        store.run(QString::fromLatin1(sql));
}

qint64 upgradedAt()
{
    return Clock::current().now().toMSecsSinceEpoch();
}

// Accounts and sessions: no account keeps its sign-in value in the clear (schema 8).
void sealPasswords(StateStore& store)
{
    for (const QVariantList& row : store.rows(QString::fromLatin1(openPasswords)))
        store.run("UPDATE users SET fields = ? WHERE user_id = ?",
                  {StateStore::json(PasswordHash::sealed(StateStore::map(row.value(1)))), row.value(0)});
}

// Media and uploads: uploads gain the columns that name an object kept as a file (schema 9).
void keepUploadsAsFiles(StateStore& store)
{
    // Only where they are missing: a file may have been marked older than its tables are.
    if (store.value("SELECT 1 FROM pragma_table_info('uploads') WHERE name = 'file'").isValid())
        return;
    runAll(store, uploadFileColumns);
}

// Accounts, sessions and messages: every token kept as handed out is replaced by its hash, and
// the hub's messages and the SMS numbers gain their tables (schema 9).
void hashTokens(StateStore& store)
{
    runAll(store, ninthTables);
    for (const QVariantList& row : store.rows("SELECT rowid, token_hash FROM sessions"))
        store.run("UPDATE sessions SET token_hash = ? WHERE rowid = ?",
                  {PasswordHash::ofToken(row.value(1).toString()), row.value(0)});
    for (const QVariantList& row : store.rows(QString::fromLatin1(handedUploadTokens)))
        store.run("INSERT INTO upload_tokens (token_hash, kind, user_id) VALUES (?, ?, ?)",
                  {PasswordHash::ofToken(row.value(0).toString()), row.value(1), row.value(2)});
    store.run(QString::fromLatin1(handedUploadTokensGone));
    for (const QVariantList& row : store.rows(QString::fromLatin1(openMessagingTokens))) {
        QVariantMap fields = StateStore::map(row.value(1));
        fields.insert("rong_token_hash", PasswordHash::ofToken(fields.take("rong_token").toString()));
        store.run("UPDATE users SET fields = ? WHERE user_id = ?", {StateStore::json(fields), row.value(0)});
    }
}

// What schema 9 added to every store, whichever version it came from.
void addNinth(StateStore& store)
{
    keepUploadsAsFiles(store);
    // Notices: the highest id handed out is kept from the highest one kept.
    runAll(store, noticeIdsTables);
    hashTokens(store);
}

// Brings a store of `from` up to this version, moving its rows along.
void upgrade(StateStore& store, VideoTallies& tallies, int from)
{
    if (from < 2)
        runAll(store, secondTables);
    if (from < 3) {
        runAll(store, thirdTables);
        runAll(store, thirdMigration);
    }
    if (from < 4) {
        runAll(store, fourthTables);
        store.run("UPDATE praises SET liked_at = ?", {upgradedAt()});
    }
    if (from < 5) {
        runAll(store, fifthTables);
        store.run(QString::fromLatin1(fifthMigration), {upgradedAt()});
        store.run(QString::fromLatin1(fifthCleanUp));
        // The older server added the sample plays in memory; now they are kept.
        tallies.addSeededPlays();
    }
    if (from < 6) {
        runAll(store, sixthTables);
        store.run(sixthMigration[0], {upgradedAt()});
        store.run(sixthMigration[1]);
        store.run(sixthMigration[2]);
    }
    if (from < 7) {
        runAll(store, seventhTables);
        tallies.addSeededAges();
    }
    if (from < 8)
        sealPasswords(store);
    if (from < 9)
        addNinth(store);
}

// Why a row of the store cannot be read back; empty when every one can.
QString undecodable(StateStore& store)
{
    // Columns named "fields" hold a record as a JSON object; one that does not decode would spoil
    // every reply that lists its row.
    for (const QVariantList& table :
         store.rows("SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c WHERE m.type = 'table' "
                    "AND c.name = 'fields'")) {
        const QString name = table.value(0).toString();
        const QVariant bad =
            store.value(QStringLiteral("SELECT rowid FROM \"%1\" WHERE CASE WHEN json_valid(fields) THEN "
                                       "json_type(fields) END IS NOT 'object' LIMIT 1")
                            .arg(name));
        if (bad.isValid())
            return QStringLiteral("a row that does not decode (%1, row %2)").arg(name, bad.toString());
    }
    return {};
}
}

void StateSchema::create(StateStore& store)
{
    store.transaction([&store]() {
        runAll(store, tables);
        runAll(store, secondTables);
        runAll(store, thirdTables);
        runAll(store, fourthTables);
        runAll(store, fifthTables);
        store.run(QString::fromLatin1(fifthCleanUp));
        runAll(store, sixthTables);
        runAll(store, seventhTables);
        addNinth(store);
        store.run(QStringLiteral("PRAGMA application_id = %1").arg(applicationId));
        store.run(QStringLiteral("PRAGMA user_version = %1").arg(version));
    });
}

QString StateSchema::adopt(StateStore& store, VideoTallies& tallies)
{
    store.transaction([&]() {
        upgrade(store, tallies, store.value("PRAGMA user_version").toInt());
        store.run(QStringLiteral("PRAGMA user_version = %1").arg(version));
    });
    StateStore fresh;
    const QStringList expected = describe(fresh);
    const QStringList found = describe(store);
    for (qsizetype i = 0; i < std::max(expected.size(), found.size()); ++i)
        if (expected.value(i) != found.value(i))
            return QStringLiteral("its tables are not this server's (expected \"%1\", found \"%2\")")
                .arg(expected.value(i, "nothing more"), found.value(i, "nothing more"));
    return undecodable(store);
}

QStringList StateSchema::describe(StateStore& store)
{
    // Every table with its columns, every index, trigger and view, SQLite's own among them (a
    // reserved name can be written into the schema too): anything not made by this server (a
    // trigger could rewrite accounts on every request) shows as a difference. What runs is the
    // statement, not the row's type or name, so all but tables are compared by their statement.
    QStringList described;
    for (const QVariantList& entry :
         store.rows("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")) {
        QString line = QStringLiteral("%1 %2 on %3")
                           .arg(entry.value(0).toString(), entry.value(1).toString(), entry.value(2).toString());
        if (entry.value(0).toString() != QLatin1String("table"))
            line += QStringLiteral(" as %1").arg(entry.value(3).toString());
        else
            for (const QVariantList& column :
                 store.rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid",
                            {entry.value(1)}))
                line += QStringLiteral(", %1 %2%3%4")
                            .arg(column.value(0).toString(), column.value(1).toString(),
                                 column.value(2).toInt() ? QStringLiteral(" not null") : QString(),
                                 column.value(3).toInt() ? QStringLiteral(" key") : QString());
        described.append(line);
    }
    return described;
}
