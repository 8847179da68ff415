#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <functional>

// Pictures from addresses, for image views: a memory cache, a disk cache in the sandbox's
// Caches folder; disk reads and downloads decoded on the global pool. A view that was given another
// address meanwhile (a reused row) keeps its new picture. Main thread only.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QPixmap& image, const QString& error)>;

    static ImageLoader& shared();

    // Shows `placeholder` at once, then the picture of `url` when it is there.
    void setImage(QLabel* view, const QString& url, const QPixmap& placeholder = {}, Completion done = {});
    // The picture of `url` from a cache or the network; `done` runs on the main thread, never
    // after `context` is gone.
    void load(const QString& url, QObject* context, Completion done);
    // From memory or disk, without the network, on this thread; null when not cached.
    QPixmap cachedImage(const QString& url);
    // A picture the app kept on disk, read within a picture's size; null when it is missing, is
    // no plain file of its size, or does not decode.
    static QImage storedImage(const QString& path);

    void clearMemory();
    // Deletes the disk cache (on the pool), then calls `done` on the main thread.
    void clearDisk(std::function<void()> done = {});
    QString diskFolder() const;
    int memoryCount() const { return int(memory_.count()); }
    // The addresses of loads asked for that have not finished yet.
    QStringList pendingAddresses() const { return waiting_.keys(); }
    // The addresses whose load ended without a picture since the last forgetFailed(), each with
    // why: a view given one shows its placeholder for good.
    QStringList failedAddresses() const { return failed_; }
    void forgetFailed() { failed_.clear(); }
    // Forgets every load under way, as when the network client dropped their requests: their
    // views keep what they show, and a later load of the same address starts afresh.
    void resetForTesting();

private:
    ImageLoader() = default;
    QString diskPath(const QString& url) const;
    void download(const QString& url, const QUrl& address);
    void finish(const QString& url, const QImage& image, const QString& error);

    QCache<QString, QPixmap> memory_{64 * 1024 * 1024};
    struct Waiter {
        QPointer<QObject> context;
        bool hasContext;
        Completion done;
    };
    QHash<QString, QList<Waiter>> waiting_;
    QStringList failed_;
    // Counts resets: a disk read or decode begun before one ends unheard.
    int generation_ = 0;
};
