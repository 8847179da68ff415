/*
 * Finds pictures by address in a memory cache, then on disk, then over HTTP, and hands them to
 * completions. load() queues each caller in waiting_, and the first caller for an address starts
 * the work; finish() ends it by filling the memory cache and answering the whole queue. The file
 * reads and decoding that load() starts run through Dispatch::global, while memory_, the queue and
 * QPixmap are touched back on the main thread. Pool work carries the generation_ it began with, so
 * results that outlive resetForTesting() are dropped.
 */
#include "platform/ui/ImageLoader.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"
#include "platform/net/HttpClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QUrl>

ImageLoader& ImageLoader::shared()
{
    static ImageLoader* loader = new ImageLoader;
    return *loader;
}

QString ImageLoader::diskFolder() const
{
    return Sandbox::caches() + "/ImageCache";
}

QString ImageLoader::diskPath(const QString& url) const
{
    // The hash gives 40 hex digits, so slashes or a long query in the address cannot spoil the
    // file name.
    return diskFolder() + "/" + QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
}

QImage ImageLoader::storedImage(const QString& path)
{
    const auto bytes = StoredFile::read(path, StoredFile::pictureLimit);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

QPixmap ImageLoader::cachedImage(const QString& url)
{
    if (QPixmap* hit = memory_.object(url))
        return *hit;
    const QImage image = storedImage(diskPath(url));
    if (image.isNull())
        return {};
    // The local copy is what gets returned: QCache deletes an entry at once when its cost exceeds
    // the whole limit. Cost is decoded bytes, so a 1000 by 1000 picture at 4 bytes a pixel takes
    // 4,000,000 of the 67,108,864 allowed.
    QPixmap pixmap = QPixmap::fromImage(image);
    memory_.insert(url, new QPixmap(pixmap), int(qMin<qsizetype>(image.sizeInBytes(), INT_MAX)));
    return pixmap;
}

void ImageLoader::setImage(QLabel* view, const QString& url, const QPixmap& placeholder, Completion done)
{
    view->setProperty("imageURL", url);
    view->setPixmap(placeholder);
    QPointer<QLabel> guard(view);
    load(url, view, [guard, url, done = std::move(done)](const QPixmap& image, const QString& error) {
        // A row given address A and then B holds B in the property, so A's late picture is not
        // shown, though its completion still runs.
        if (guard && guard->property("imageURL").toString() == url && !image.isNull())
            guard->setPixmap(image);
        if (done)
            done(image, error);
    });
}

void ImageLoader::load(const QString& url, QObject* context, Completion done)
{
    if (QPixmap* hit = memory_.object(url)) {
        QPointer<QObject> guard(context);
        // A cleared QPointer looks the same as a null context, so this flag tells a dead context,
        // which cancels the call, from none given.
        const bool hasContext = context != nullptr;
        Dispatch::main(this, [guard, hasContext, cached = *hit, done = std::move(done)]() {
            if ((!hasContext || guard) && done)
                done(cached, QString());
        });
        return;
    }
    const QUrl address(url);
    if (!address.isValid()
        || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        Dispatch::main(this, [done = std::move(done)]() {
            if (done)
                done({}, QStringLiteral("Not a picture address."));
        });
        return;
    }
    auto& queue = waiting_[url];
    queue.append({context, context != nullptr, std::move(done)});
    if (queue.size() > 1)
        return;  // one disk read or download per address
    // The disk cache is read and decoded on the pool too; only a miss goes to the network.
    const QString path = diskPath(url);
    const QPointer<QObject> guard(this);
    Dispatch::global([this, guard, url, address, path, generation = generation_]() {
        const QImage image = storedImage(path);
        const bool cached = !image.isNull();
        Dispatch::mainIfAlive(guard, [this, url, address, image, cached, generation]() {
            if (generation != generation_)
                return;
            if (cached)
                finish(url, image, QString());
            else
                download(url, address);
        });
    });
}

void ImageLoader::download(const QString& url, const QUrl& address)
{
    HttpClient::shared().get(
        address, this,
        [this, url](const QByteArray& body) {
            const QString path = diskPath(url);
            const QPointer<QObject> guard(this);
            Dispatch::global([this, guard, url, body, path, generation = generation_]() {
                QImage image;
                // Only bytes that decode are written, so a bad reply is not stored to fail again
                // on the next load.
                const bool ok = image.loadFromData(body);
                if (ok)
                    StoredFile::write(path, body);
                Dispatch::mainIfAlive(guard, [this, url, image, ok, generation]() {
                    if (generation != generation_)
                        return;
                    finish(url, image, ok ? QString() : QStringLiteral("The data is not a picture."));
                });
            });
        },
        [this, url](const QString& error) { finish(url, {}, error); });
}

void ImageLoader::finish(const QString& url, const QImage& image, const QString& error)
{
    QPixmap pixmap;
    if (!image.isNull()) {
        pixmap = QPixmap::fromImage(image);
        memory_.insert(url, new QPixmap(pixmap), int(qMin<qsizetype>(image.sizeInBytes(), INT_MAX)));
    } else if (!url.isEmpty() && !failed_.contains(url + " (" + error + ")")) {
        failed_.append(url + " (" + error + ")");
    }
    // Taken out before the calls, so a completion may call load() for the same address and start
    // afresh instead of joining a queue that is already being answered.
    const auto waiting = waiting_.take(url);
    for (const Waiter& waiter : waiting) {
        if (waiter.hasContext && !waiter.context)
            continue;
        if (waiter.done)
            waiter.done(pixmap, error);
    }
}

void ImageLoader::resetForTesting()
{
    // Pool work still under way compares its captured number with this one and stops before
    // finish().
    ++generation_;
    waiting_.clear();
    failed_.clear();
}

void ImageLoader::clearMemory()
{
    memory_.clear();
}

void ImageLoader::clearDisk(std::function<void()> done)
{
    const QString folder = diskFolder();
    const QPointer<QObject> guard(this);
    Dispatch::global([guard, folder, done = std::move(done)]() {
        QDir(folder).removeRecursively();
        Dispatch::mainIfAlive(guard, [done]() {
            if (done)
                done();
        });
    });
}
