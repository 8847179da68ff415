#include "tools/devserver/world/StateStore.h"

#include "tools/devserver/world/StateSchema.h"
#include "tools/devserver/world/VideoTallies.h"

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
const QByteArray sqliteHeader("SQLite format 3\0", 16);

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

StateStore::StateStore()
    : connection_("devserver-state-" + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      tallies_(std::make_unique<VideoTallies>(*this))
{
    db_ = QSqlDatabase::addDatabase("QSQLITE", connection_);
    db_.setDatabaseName(":memory:");
    db_.open();
    StateSchema::create(*this);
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
        else if (!query.exec("PRAGMA application_id") || !query.next()
                 || query.value(0).toInt() != StateSchema::applicationId)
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
        StateSchema::create(*this);
        for (const auto& fill : fills_)
            fill();
        tallies_->addSeededPlays();
        tallies_->addSeededAges();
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

QString StateStore::adopted()
{
    // Brought up to this server's version and compared with the schema it makes itself, all in one
    // transaction: a file that does not match is rolled back, as it was.
    QString problem;
    run("SAVEPOINT adopting");
    try {
        problem = StateSchema::adopt(*this, *tallies_);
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

void StateStore::whenOpened(std::function<void()> reload)
{
    std::lock_guard lock(mutex_);
    reloads_.append(std::move(reload));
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

QString StateStore::json(const QVariantMap& fields)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(fields)).toJson(QJsonDocument::Compact));
}

QVariantMap StateStore::map(const QVariant& text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object().toVariantMap();
}
