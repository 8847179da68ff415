#include "tools/devserver/world/StateStore.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/world/PasswordHash.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// "LMKD": marks a file as this server's own, apart from any other SQLite file.
constexpr int applicationId = 0x4C4D4B44;
const QByteArray sqliteHeader("SQLite format 3\0", 16);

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

// Why `file`, or a journal SQLite keeps beside it, is not the folder's own: a link (to another
// name) would be written through, and the owner-only mode put on whatever it points at.
QString notOwnFile(const QString& file)
{
    for (const QString& suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        struct stat status {};
        const QString name = file + suffix;
        if (::lstat(QFile::encodeName(name).constData(), &status) != 0)
            continue;
        if (S_ISLNK(status.st_mode))
            return name + ": is a link; the data file must be the folder's own";
        if (!S_ISREG(status.st_mode))
            return name + ": not a plain file";
        if (status.st_nlink > 1)
            return name + ": has another name (a hard link); the data file must be the folder's own";
    }
    return {};
}

[[noreturn]] void fault(const QSqlQuery& query)
{
    throw StateStore::Fault(QStringLiteral("%1 in %2").arg(query.lastError().text(), query.lastQuery()).toStdString());
}

QSqlQuery prepared(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        fault(query);
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        fault(query);
    return query;
}
}

StateStore::StateStore() : connection_("devserver-state-" + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    db_ = QSqlDatabase::addDatabase("QSQLITE", connection_);
    db_.setDatabaseName(":memory:");
    db_.open();
    createTables();
}

StateStore::~StateStore()
{
    db_.close();
    db_ = {};
    QSqlDatabase::removeDatabase(connection_);
}

QString StateStore::path() const
{
    return path_;
}

QString StateStore::refusal(const QString& file) const
{
    QFile raw(file);
    if (!raw.open(QIODevice::ReadOnly))
        return file + ": cannot be read (" + raw.errorString() + ")";
    if (raw.size() == 0)
        return {};
    if (raw.read(sqliteHeader.size()) != sqliteHeader)
        return file + ": not a dev server data file (no SQLite header)";
    raw.close();
    const QString checker = connection_ + "-check";
    QString problem;
    {
        QSqlDatabase check = QSqlDatabase::addDatabase("QSQLITE", checker);
        // Read-write, so that what an interrupted write left in the journal is rolled back
        // before the file is judged; nothing else is written here.
        check.setDatabaseName(file);
        QSqlQuery query(check);
        if (!check.open())
            problem = file + ": cannot be opened (" + check.lastError().text() + ")";
        else if (!query.exec("PRAGMA quick_check") && query.lastError().text().contains("locked"))
            problem = file + ": in use by another dev server";
        else if (!query.isActive() || !query.next() || query.value(0).toString() != "ok")
            problem = file + ": damaged ("
                + (query.lastError().isValid() ? query.lastError().text() : query.value(0).toString()) + ")";
        else if (!query.exec("PRAGMA application_id") || !query.next() || query.value(0).toInt() != applicationId)
            problem = file + ": not a dev server data file";
        else if (query.exec("PRAGMA user_version") && query.next() && query.value(0).toInt() > schemaVersion)
            problem = QStringLiteral("%1: written by a newer dev server (schema %2; this one reads %3)")
                          .arg(file)
                          .arg(query.value(0).toInt())
                          .arg(schemaVersion);
        else if (query.value(0).toInt() < 1)
            problem =
                QStringLiteral("%1: schema %2 is older than this server knows").arg(file).arg(query.value(0).toInt());
        query.finish();
        check.close();
    }
    QSqlDatabase::removeDatabase(checker);
    return problem;
}

QString StateStore::openFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return folder + ": cannot make the data folder";
    // Every session token and password digest is in there: the owner's alone.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString file = QDir(folder).absoluteFilePath(fileName);
    if (QString problem = notOwnFile(file); !problem.isEmpty())
        return problem;
    const bool fresh = !QFileInfo::exists(file) || QFileInfo(file).size() == 0;
    // Made owner-only from the start, not after SQLite has written it at the default mode.
    if (const int made = ::open(QFile::encodeName(file).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        made >= 0)
        ::close(made);
    if (!fresh)
        if (QString problem = refusal(file); !problem.isEmpty())
            return problem;
    std::lock_guard lock(mutex_);
    QSqlDatabase next = QSqlDatabase::addDatabase("QSQLITE", connection_ + "-file");
    next.setDatabaseName(file);
    QSqlQuery query(next);
    // The exclusive lock taken by the first write keeps a second server off the same file. What a
    // change replaces is wiped, in the file and in the journal the lock keeps beside it, so a value
    // taken out of an account (a password an older file kept in the clear) is not left behind.
    if (!next.open() || !query.exec("PRAGMA locking_mode = EXCLUSIVE") || !query.exec("PRAGMA secure_delete = ON")
        || !query.exec("PRAGMA journal_size_limit = 0") || !query.exec("BEGIN IMMEDIATE") || !query.exec("COMMIT")) {
        const QString why = query.lastError().isValid() ? query.lastError().text() : next.lastError().text();
        query.finish();
        next.close();
        next = {};
        query = QSqlQuery();
        QSqlDatabase::removeDatabase(connection_ + "-file");
        return file + ": in use or not writable (" + why + ")";
    }
    query.finish();
    query = QSqlQuery();
    QSqlDatabase memory = db_;
    db_ = next;
    if (!fresh)
        if (QString problem = adopted(); !problem.isEmpty()) {
            db_ = memory;
            next.close();
            next = {};
            QSqlDatabase::removeDatabase(connection_ + "-file");
            return file + ": " + problem;
        }
    memory.close();
    memory = {};
    QSqlDatabase::removeDatabase(connection_);
    connection_ += "-file";
    path_ = file;
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (fresh) {
        createTables();
        for (const auto& fill : fills_)
            fill();
        addSeededPlays();
        addSeededAges();
    }
    // A row that does not decode spoils only the replies that need it, not the start.
    try {
        for (const auto& reload : reloads_)
            reload();
    } catch (const Fault& fault) {
        qWarning().noquote() << "dev server state:" << fault.what();
    }
    return {};
}

void StateStore::upgrade()
{
    transaction([this]() {
        const int version = value("PRAGMA user_version").toInt();
        if (version < 2)
            for (const char* sql : secondTables)
                run(QString::fromLatin1(sql));
        if (version < 3) {
            for (const char* sql : thirdTables)
                run(QString::fromLatin1(sql));
            for (const char* sql : thirdMigration)
                run(QString::fromLatin1(sql));
        }
        if (version < 4) {
            for (const char* sql : fourthTables)
                run(QString::fromLatin1(sql));
            run("UPDATE praises SET liked_at = ?", {Clock::current().now().toMSecsSinceEpoch()});
        }
        if (version < 5) {
            for (const char* sql : fifthTables)
                run(QString::fromLatin1(sql));
            run(QString::fromLatin1(fifthMigration), {Clock::current().now().toMSecsSinceEpoch()});
            run(QString::fromLatin1(fifthCleanUp));
            // The older server added the sample plays in memory; now they are kept.
            addSeededPlays();
        }
        if (version < 6) {
            for (const char* sql : sixthTables)
                run(QString::fromLatin1(sql));
            run(sixthMigration[0], {Clock::current().now().toMSecsSinceEpoch()});
            run(sixthMigration[1]);
            run(sixthMigration[2]);
        }
        if (version < 7) {
            for (const char* sql : seventhTables)
                run(QString::fromLatin1(sql));
            addSeededAges();
        }
        if (version < 8)
            sealPasswords();
        if (version < 9) {
            keepUploadsAsFiles();
            keepNoticeIdsRising();
            hashTokens();
        }
        run(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
    });
}

QString StateStore::adopted()
{
    // Brought up to this server's version and compared with the schema it makes itself, all in one
    // transaction: a file that does not match is rolled back, as it was.
    QString problem;
    run("SAVEPOINT adopting");
    try {
        upgrade();
        const QStringList expected = StateStore().schema();
        const QStringList found = schema();
        for (qsizetype i = 0; problem.isEmpty() && i < std::max(expected.size(), found.size()); ++i)
            if (expected.value(i) != found.value(i))
                problem = QStringLiteral("its tables are not this server's (expected \"%1\", found \"%2\")")
                              .arg(expected.value(i, "nothing more"), found.value(i, "nothing more"));
        if (problem.isEmpty())
            problem = undecodable();
    } catch (const Fault& fault) {
        problem = QStringLiteral("its tables are not this server's (%1)").arg(QString::fromStdString(fault.what()));
    }
    try {
        // The whole transaction undone: not even the file's change counter moves.
        run(problem.isEmpty() ? QStringLiteral("RELEASE adopting") : QStringLiteral("ROLLBACK"));
    } catch (const Fault& fault) {
        problem = QString::fromStdString(fault.what());
    }
    return problem;
}

QString StateStore::undecodable()
{
    // Columns named "fields" hold a record as a JSON object; one that does not decode would spoil
    // every reply that lists its row.
    for (const QVariantList& table :
         rows("SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c WHERE m.type = 'table' "
              "AND c.name = 'fields'")) {
        const QString name = table.value(0).toString();
        const QVariant bad = value(QStringLiteral("SELECT rowid FROM \"%1\" WHERE CASE WHEN json_valid(fields) THEN "
                                                  "json_type(fields) END IS NOT 'object' LIMIT 1")
                                       .arg(name));
        if (bad.isValid())
            return QStringLiteral("a row that does not decode (%1, row %2)").arg(name, bad.toString());
    }
    return {};
}

QStringList StateStore::schema()
{
    // Every table with its columns, every index, trigger and view, SQLite's own among them (a
    // reserved name can be written into the schema too): anything not made by this server (a
    // trigger could rewrite accounts on every request) shows as a difference. What runs is the
    // statement, not the row's type or name, so all but tables are compared by their statement.
    QStringList described;
    for (const QVariantList& entry : rows("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")) {
        QString line = QStringLiteral("%1 %2 on %3")
                           .arg(entry.value(0).toString(), entry.value(1).toString(), entry.value(2).toString());
        if (entry.value(0).toString() != QLatin1String("table"))
            line += QStringLiteral(" as %1").arg(entry.value(3).toString());
        else
            for (const QVariantList& column :
                 rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid", {entry.value(1)}))
                line += QStringLiteral(", %1 %2%3%4")
                            .arg(column.value(0).toString(), column.value(1).toString(),
                                 column.value(2).toInt() ? QStringLiteral(" not null") : QString(),
                                 column.value(3).toInt() ? QStringLiteral(" key") : QString());
        described.append(line);
    }
    return described;
}

void StateStore::sealPasswords()
{
    for (const QVariantList& row : rows(QString::fromLatin1(openPasswords)))
        run("UPDATE users SET fields = ? WHERE user_id = ?",
            {json(PasswordHash::sealed(map(row.value(1)))), row.value(0)});
}

void StateStore::keepUploadsAsFiles()
{
    // Only where they are missing: a file may have been marked older than its tables are.
    if (value("SELECT 1 FROM pragma_table_info('uploads') WHERE name = 'file'").isValid())
        return;
    for (const char* sql : uploadFileColumns)
        run(QString::fromLatin1(sql));
}

void StateStore::keepNoticeIdsRising()
{
    for (const char* sql : noticeIdsTables)
        run(QString::fromLatin1(sql));
}

void StateStore::hashTokens()
{
    for (const char* sql : ninthTables)
        run(QString::fromLatin1(sql));
    for (const QVariantList& row : rows("SELECT rowid, token_hash FROM sessions"))
        run("UPDATE sessions SET token_hash = ? WHERE rowid = ?",
            {PasswordHash::ofToken(row.value(1).toString()), row.value(0)});
    for (const QVariantList& row : rows(QString::fromLatin1(handedUploadTokens)))
        run("INSERT INTO upload_tokens (token_hash, kind, user_id) VALUES (?, ?, ?)",
            {PasswordHash::ofToken(row.value(0).toString()), row.value(1), row.value(2)});
    run(QString::fromLatin1(handedUploadTokensGone));
    for (const QVariantList& row : rows(QString::fromLatin1(openMessagingTokens))) {
        QVariantMap fields = map(row.value(1));
        fields.insert("rong_token_hash", PasswordHash::ofToken(fields.take("rong_token").toString()));
        run("UPDATE users SET fields = ? WHERE user_id = ?", {json(fields), row.value(0)});
    }
}

void StateStore::whenOpened(std::function<void()> reload)
{
    std::lock_guard lock(mutex_);
    reloads_.append(std::move(reload));
}

void StateStore::createTables()
{
    transaction([this]() {
        for (const char* sql : tables)
            run(QString::fromLatin1(sql));
        for (const char* sql : secondTables)
            run(QString::fromLatin1(sql));
        for (const char* sql : thirdTables)
            run(QString::fromLatin1(sql));
        for (const char* sql : fourthTables)
            run(QString::fromLatin1(sql));
        for (const char* sql : fifthTables)
            run(QString::fromLatin1(sql));
        run(QString::fromLatin1(fifthCleanUp));
        for (const char* sql : sixthTables)
            run(QString::fromLatin1(sql));
        for (const char* sql : seventhTables)
            run(QString::fromLatin1(sql));
        keepUploadsAsFiles();
        keepNoticeIdsRising();
        hashTokens();
        run(QStringLiteral("PRAGMA application_id = %1").arg(applicationId));
        run(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
    });
}

void StateStore::whenNew(std::function<void()> fill)
{
    std::lock_guard lock(mutex_);
    fill();
    fills_.append(std::move(fill));
}

QList<QVariantList> StateStore::rows(const QString& sql, const QVariantList& values)
{
    std::lock_guard lock(mutex_);
    QSqlQuery query = prepared(db_, sql, values);
    QList<QVariantList> result;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        result.append(row);
    }
    return result;
}

QVariant StateStore::value(const QString& sql, const QVariantList& values)
{
    std::lock_guard lock(mutex_);
    QSqlQuery query = prepared(db_, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

int StateStore::run(const QString& sql, const QVariantList& values)
{
    std::lock_guard lock(mutex_);
    return prepared(db_, sql, values).numRowsAffected();
}

void StateStore::transaction(const std::function<void()>& work)
{
    std::lock_guard lock(mutex_);
    run("SAVEPOINT work");
    try {
        work();
    } catch (const Fault&) {
        // A statement that failed halfway leaves nothing of the transaction behind.
        run("ROLLBACK TO work");
        run("RELEASE work");
        throw;
    }
    run("RELEASE work");
}

void StateStore::setPraise(const QString& videoId, const QString& userId, bool praised)
{
    if (praised)
        run("INSERT OR IGNORE INTO praises (video_id, user_id, liked_at) VALUES (?, ?, ?)",
            {videoId, userId, Clock::current().now().toMSecsSinceEpoch()});
    else
        run("DELETE FROM praises WHERE video_id = ? AND user_id = ?", {videoId, userId});
}

void StateStore::addPlays(const QString& videoId, const QString& userId, qint64 count)
{
    if (count > 0)
        run("INSERT INTO plays (video_id, user_id, count, played_at) VALUES (?, ?, ?, ?)",
            {videoId, userId.isNull() ? QStringLiteral("") : userId, count,
             Clock::current().now().toMSecsSinceEpoch()});
}

void StateStore::seedPlays(const QString& videoId, qint64 count)
{
    std::lock_guard lock(mutex_);
    if (count <= 0 || seededPlays_.contains(videoId))
        return;
    seededPlays_.insert(videoId, count);
    addSeededPlay(videoId, count);
}

void StateStore::addSeededPlays()
{
    for (auto seed = seededPlays_.constBegin(); seed != seededPlays_.constEnd(); ++seed)
        addSeededPlay(seed.key(), seed.value());
}

void StateStore::addSeededPlay(const QString& videoId, qint64 count)
{
    // Nobody in particular, before any time this server keeps.
    run("INSERT INTO plays (video_id, user_id, count, played_at) VALUES (?, '', ?, 0)", {videoId, count});
}

void StateStore::seedUploadAge(const QString& videoId, qint64 minutes)
{
    std::lock_guard lock(mutex_);
    if (seededAges_.contains(videoId))
        return;
    seededAges_.insert(videoId, minutes);
    addSeededAge(videoId, minutes);
}

void StateStore::addSeededAges()
{
    for (auto seed = seededAges_.constBegin(); seed != seededAges_.constEnd(); ++seed)
        addSeededAge(seed.key(), seed.value());
}

void StateStore::addSeededAge(const QString& videoId, qint64 minutes)
{
    run("INSERT OR IGNORE INTO video_times (video_id, uploaded_at) VALUES (?, ?)",
        {videoId, Clock::current().now().toMSecsSinceEpoch() - minutes * 60 * 1000});
}

std::optional<qint64> StateStore::uploadedAt(const QString& videoId)
{
    const QVariant at = value("SELECT uploaded_at FROM video_times WHERE video_id = ?", {videoId});
    return at.isValid() ? std::optional<qint64>(at.toLongLong()) : std::nullopt;
}

void StateStore::addGift(const QString& videoId, const QString& senderId, const QString& giftId)
{
    run("INSERT INTO gifts (video_id, sender, gift_id, sent_at) VALUES (?, ?, ?, ?)",
        {videoId, senderId, giftId, Clock::current().now().toMSecsSinceEpoch()});
}

StateStore::VideoCounts StateStore::countsOf(const QString& videoId, const QString& viewerId)
{
    const QVariantList done = rows("SELECT (SELECT COUNT(*) FROM praises WHERE video_id = ?), "
                                   "(SELECT COALESCE(SUM(count), 0) FROM plays WHERE video_id = ?), "
                                   "(SELECT COUNT(*) FROM gifts WHERE video_id = ?), "
                                   "(SELECT COUNT(*) FROM comments WHERE video_id = ?), "
                                   "EXISTS (SELECT 1 FROM praises WHERE video_id = ? AND user_id = ?)",
                                   {videoId, videoId, videoId, videoId, videoId, viewerId})
                                  .value(0);
    return {done.value(0).toLongLong(), done.value(1).toLongLong(), done.value(2).toLongLong(),
            done.value(3).toLongLong(), done.value(4).toBool()};
}

QString StateStore::json(const QVariantMap& fields)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(fields)).toJson(QJsonDocument::Compact));
}

QVariantMap StateStore::map(const QVariant& text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object().toVariantMap();
}
