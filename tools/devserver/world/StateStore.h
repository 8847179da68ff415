#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>

// What the dev server keeps between requests (follows, notices, questions, orders, balances,
// uploads), in SQLite: in memory at first, or in a file under a data folder so a restart keeps
// everything. One connection serves every connection thread under one lock, so there is one
// writer and each statement sees the last one's result. A file is used only when it is this
// server's own, of a schema version it reads (an older one gains the newer tables); anything else
// is refused and left untouched.
class StateStore {
public:
    // Bumped with every change of the tables; files of a newer version are refused.
    static constexpr int schemaVersion = 9;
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

    // Likes and plays of any video, shared by every list that shows it.
    void setPraise(const QString& videoId, const QString& userId, bool praised);
    // `count` plays of the video reported by `userId` ("" for nobody signed in), as one row.
    void addPlays(const QString& videoId, const QString& userId, qint64 count);
    // The plays a sample video had before this server kept any: one row, in every new store and
    // in a file of an older schema (which kept them in memory). A video is seeded once.
    void seedPlays(const QString& videoId, qint64 count);
    // When a sample video was uploaded: `minutes` before the world was made (in every new store,
    // and in a file of an older schema when it is opened). A video is seeded once.
    void seedUploadAge(const QString& videoId, qint64 minutes);
    // When a seeded sample video was uploaded, in ms since the epoch; nothing for any other.
    std::optional<qint64> uploadedAt(const QString& videoId);
    void addGift(const QString& videoId, const QString& senderId, const QString& giftId);
    // What users did to a video here, and whether `viewerId` likes it.
    struct VideoCounts {
        qint64 praises = 0;
        qint64 plays = 0;
        qint64 gifts = 0;
        qint64 comments = 0;
        bool praisedByViewer = false;
    };
    VideoCounts countsOf(const QString& videoId, const QString& viewerId);

    // Fields kept as JSON text in a column, and read back.
    static QString json(const QVariantMap& fields);
    static QVariantMap map(const QVariant& text);

private:
    void createTables();
    // Adds what newer schemas added to a file of an older one.
    void upgrade();
    QString refusal(const QString& file) const;
    void addSeededPlays();
    void addSeededPlay(const QString& videoId, qint64 count);
    void addSeededAges();
    void addSeededAge(const QString& videoId, qint64 minutes);
    // Replaces every password or sign-in digest an older file kept in the clear by its hash.
    void sealPasswords();
    // Gives uploads the columns that name an object kept as a file.
    void keepUploadsAsFiles();
    // Keeps the highest notice id handed out, from the highest one kept.
    void keepNoticeIdsRising();
    // Replaces every session, upload and messaging token an older file kept as handed out by its
    // hash; also the step that gives every store the tables of schema 9.
    void hashTokens();
    // Migrates the file just opened and checks its schema is exactly this server's; empty when
    // it is, else why not (the file then left as it was).
    QString adopted();
    // The tables (with their columns), indexes, triggers and views, one line each, in order.
    QStringList schema();
    // Why a row of the file cannot be read back; empty when every one can.
    QString undecodable();

    std::recursive_mutex mutex_;
    QString connection_;
    QSqlDatabase db_;
    QString path_;
    QList<std::function<void()>> fills_;
    QList<std::function<void()>> reloads_;
    QMap<QString, qint64> seededPlays_;
    QMap<QString, qint64> seededAges_;
};
