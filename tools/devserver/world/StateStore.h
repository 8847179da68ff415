#pragma once

#include "tools/devserver/world/StateSchema.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

class VideoTallies;

// What the dev server keeps between requests (follows, notices, questions, orders, balances,
// uploads), in SQLite: in memory at first, or in a file under a data folder so a restart keeps
// everything. One connection serves every connection thread under one lock, so there is one
// writer and each statement sees the last one's result. A file is used only when it is this
// server's own, of a schema version it reads (an older one gains the newer tables); anything else
// is refused and left untouched. The tables and their migrations are StateSchema's.
class StateStore {
public:
    static constexpr int schemaVersion = StateSchema::version;
    static inline const QString fileName = QStringLiteral("devserver.sqlite");

    StateStore();
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // Moves the state to `folder`/devserver.sqlite, creating it (and the folder) when missing.
    // Empty on success, else why the file was refused; the in-memory state stays then.
    QString openFolder(const QString& folder);
    // The file in use, "" while in memory.
    QString path() const;

    // `fill` puts the sample world into empty tables: now, and again whenever a new file is made.
    void whenNew(std::function<void()> fill);
    // `reload` reads again what is kept in memory beside the tables, after a file was opened.
    void whenOpened(std::function<void()> reload);

    // A statement that failed (a row of the file that does not decode, a value out of reach):
    // the request that ran it is answered with an error, and the server goes on.
    class Fault : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // One statement with positional `?` values; rows as lists of column values. A failing
    // statement throws a Fault with the driver's message.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});
    QVariant value(const QString& sql, const QVariantList& values = {});
    // The number of rows changed.
    int run(const QString& sql, const QVariantList& values = {});
    // Runs `work` as one transaction: other threads see all of it or none of it.
    void transaction(const std::function<void()>& work);

    // What users did to the videos: likes, plays, gifts and the sample videos' upload times.
    VideoTallies& tallies() { return *tallies_; }

    // Fields kept as JSON text in a column, and read back.
    static QString json(const QVariantMap& fields);
    static QVariantMap map(const QVariant& text);

private:
    QString refusal(const QString& file) const;
    // Migrates the file just opened and checks its schema is exactly this server's; empty when
    // it is, else why not (the file then left as it was).
    QString adopted();

    std::recursive_mutex mutex_;
    QString connection_;
    QSqlDatabase db_;
    QString path_;
    QList<std::function<void()>> fills_;
    QList<std::function<void()>> reloads_;
    std::unique_ptr<VideoTallies> tallies_;
};
