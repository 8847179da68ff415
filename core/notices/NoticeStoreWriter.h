#pragma once

#include <QMap>
#include <QMutex>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QWaitCondition>
#include <functional>
#include <optional>
#include <vector>

// Writes the notice store's file on the worker pool. It keeps its own copy of the store, kept
// up to date by the changes the main thread hands it (each costs the main thread the same
// however much is stored), and writes the whole store atomically once the main thread's
// current work is done: a burst of notices is one write, and a write never overlaps another.
class NoticeStoreWriter {
public:
    using Kinds = QMap<QString, QVariantList>;

    // The store a file's tree holds: a map from kind to list; anything else reads as empty.
    static Kinds kindsFrom(const std::optional<QVariant>& tree);

    // From now on writes go to `path`, starting from what it held. Waits for earlier writes.
    void reset(const QString& path, const Kinds& stored);
    // `written` runs on the worker pool once the file holds the record (not when the write
    // failed: the record is then only in memory).
    void append(const QString& kind, const QVariantMap& record, std::function<void()> written = {});
    void removeKind(const QString& kind);
    // Returns once every change handed over so far is in the file.
    void waitForWrites();
    // Tests that read the file right after a change: each change waits for its write.
    void setWaitsForEachWrite(bool on) { waitsForEachWrite_ = on; }

private:
    struct Change {
        QString kind;
        std::optional<QVariantMap> record;  // none: the kind goes
        std::function<void()> written;
    };
    void hand(Change change);
    // Starts the pool's writing unless it is under way; call with the mutex held.
    void startLocked();
    void writeAll();

    QMutex mutex_;
    QWaitCondition idle_;
    std::vector<Change> pending_;
    bool wanted_ = false;  // changes wait for a write
    bool running_ = false;  // the pool is writing them
    bool waitsForEachWrite_ = false;
    // Touched only by the one write under way, or while none is.
    QString path_;
    Kinds written_;
};
