/*
 * Serves media and web pages over HTTP and keeps uploaded objects. A new upload lives in two
 * places, a file in folder_ and a row in the uploads table that names it; keepUpload() moves the
 * file first, writes the row second and then removes whichever file is left without a row. The
 * server's own media and the pages live in memory under mutex_, while uploads are looked up in the
 * state store without that lock. A media name is tried as server media, then as an upload, then as
 * a picture to draw.
 */
#include "tools/devserver/routes/ServedFiles.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/transport/HttpListener.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/SampleFeedContent.h"
#include "tools/devserver/world/StateStore.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <httplib.h>

namespace {
// An upload is served as what it is, never as the type its uploader claimed (an older server kept
// that): a clip as MPEG-4, a picture by its header.
QString servedType(const QString& kind, QIODevice& object)
{
    if (kind == QLatin1String("video"))
        return QStringLiteral("video/mp4");
    // The content decides, not the name: a GIF, or text stored under a .png name, goes out as an
    // octet stream.
    const QByteArray format = QImageReader::imageFormat(&object);
    if (format == "png")
        return QStringLiteral("image/png");
    return format == "jpeg" ? QStringLiteral("image/jpeg") : QStringLiteral("application/octet-stream");
}
}

ServedFiles::ServedFiles(StateStore& state, SampleData& data, std::function<QString()> host)
    : state_(state), quota_(state), data_(data), host_(std::move(host))
{
}

void ServedFiles::install(HttpListener& listener)
{
    listener.get(R"(/media/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const QString name = QString::fromStdString(req.matches[1]);
        {
            std::lock_guard lock(mutex_);
            if (auto it = media_.constFind(name); it != media_.constEnd())
                return res.set_content(it->bytes.toStdString(), it->contentType.toStdString());
        }
        if (serveUpload(name, res))
            return;
        // The world's pictures (avatars, covers, topic and question pictures, banners) are drawn
        // from their names when first asked for, as the catalogue's are.
        static const QRegularExpression drawn(QStringLiteral("^((avatar|cover|topic|question|banner)-[\\w-]+)\\.png$"));
        // "avatar-7.png" is drawn from "avatar-7"; a name with another prefix or ending, or with a
        // slash in it, falls through to the 404.
        if (const auto match = drawn.match(name); match.hasMatch())
            return res.set_content(SampleFeedContent::picture(match.captured(1)).toStdString(), "image/png");
        res.status = 404;
    });
    listener.get(R"(/(protocol|lumekoh5|pages)/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        // Pages are keyed by the whole path, such as "/protocol/xieyi.html", not by the captured
        // tail.
        auto it = pages_.constFind(QString::fromStdString(req.path));
        if (it == pages_.constEnd()) {
            res.status = 404;
            res.set_content("<html><body><h3>404</h3></body></html>", "text/html; charset=utf-8");
            return;
        }
        res.set_content(it->toStdString(), "text/html; charset=utf-8");
    });
}

void ServedFiles::putMedia(const QString& name, const QByteArray& bytes, const QString& contentType)
{
    // Replaces media already under this name; from then on keepUpload() refuses uploads to it.
    std::lock_guard lock(mutex_);
    media_.insert(name, {bytes, contentType});
}

QString ServedFiles::useFolder(const QString& folder)
{
    // A folder that cannot be used ends the call here, before anything is deleted.
    if (QString problem = folder_.use(folder); !problem.isEmpty())
        return problem;
    QSet<QString> named;
    // Rows with a NULL file carry their bytes themselves, so they name nothing in the folder.
    for (const QVariantList& row : state_.rows("SELECT file FROM uploads WHERE file IS NOT NULL"))
        named.insert(row.value(0).toString());
    folder_.removeAllBut(named);
    return {};
}

UploadRefusal ServedFiles::putUpload(const QString& name, const QByteArray& bytes, const QString& contentType,
                                     const QString& token)
{
    const std::unique_ptr<QFile> body = folder_.startFile();
    if (!body)
        return UploadRefusal::cannotKeep();
    // A short write, as on a full disk, leaves a partial file, which is dropped before a row can
    // name it.
    if (body->write(bytes) != bytes.size()) {
        body->close();
        QFile::remove(body->fileName());
        return UploadRefusal::cannotKeep();
    }
    return keepUpload(name, *body, bytes.size(), contentType, token);
}

UploadRefusal ServedFiles::keepUpload(const QString& name, QFile& body, qint64 size, const QString& contentType,
                                      const QString& token)
{
    // Taken now because the quota knows the arriving upload by this name, and the file is about to
    // be moved.
    const QString inFlight = body.fileName();
    const auto owner = data_.uploadTokenOwner(token);
    bool serversOwn = false;
    {
        std::lock_guard lock(mutex_);
        serversOwn = media_.contains(name);
    }
    // Server media come first when a name is served, so an upload stored under one of their names
    // would stay hidden.
    if (!owner || serversOwn) {
        body.close();
        QFile::remove(inFlight);
        quota_.settle(inFlight);
        return owner ? UploadRefusal::heldByAnother() : UploadRefusal::badToken();
    }
    // Moved into place before the row is written, so the new row does not name a file that is
    // still arriving.
    const QString object = folder_.keep(body);
    if (object.isEmpty()) {
        quota_.settle(inFlight);
        return UploadRefusal::cannotKeep();
    }
    QString replaced;
    // Starts as the ownership refusal because the first early return in the transaction leaves it
    // untouched; the quota check then overwrites it.
    UploadRefusal refusal = UploadRefusal::heldByAnother();
    state_.transaction([&]() {
        const auto held = state_.rows("SELECT user_id, kind, file FROM uploads WHERE name = ?", {name});
        // Owner and kind must both match: a name a user stored with a "video" token cannot be
        // replaced with their "image" token.
        if (!held.isEmpty() && (held[0][0].toString() != owner->userId || held[0][1].toString() != owner->kind))
            return;
        // Within the user's quota, the file it replaces not counted.
        if (refusal = quota_.check(owner->userId, name, size, inFlight); refusal.refused())
            return;
        state_.run("INSERT OR REPLACE INTO uploads (name, kind, user_id, content_type, bytes, file, size) "
                   "VALUES (?, ?, ?, ?, X'', ?, ?)",
                   {name, owner->kind, owner->userId, contentType, object, size});
        // Stored now: its bytes count as stored, no longer as arriving.
        quota_.settle(inFlight);
        replaced = held.isEmpty() ? QString() : held[0][2].toString();
    });
    // Reached after a refusal too, where the transaction returned before its own settle().
    quota_.settle(inFlight);
    // The file goes once no row names it: the one replaced, or this one when it was refused.
    folder_.remove(refusal.refused() ? object : replaced);
    return refusal;
}

std::unique_ptr<QIODevice> ServedFiles::openUpload(const QString& name)
{
    const auto row = state_.rows("SELECT file FROM uploads WHERE name = ?", {name});
    if (row.isEmpty())
        return nullptr;
    if (row[0][0].isNull()) {
        // A row an older server kept with its bytes.
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(state_.value("SELECT bytes FROM uploads WHERE name = ?", {name}).toByteArray());
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    return folder_.open(row[0][0].toString());
}

bool ServedFiles::serveUpload(const QString& name, httplib::Response& res)
{
    const auto row = state_.rows("SELECT kind FROM uploads WHERE name = ?", {name});
    if (row.isEmpty())
        return false;
    // Opened here, so an upload replacing it meanwhile leaves this answer whole.
    std::shared_ptr<QIODevice> object = openUpload(name);
    // The row exists but its object cannot be opened. Returning true makes the 404 final, so the
    // caller does not go on to draw a picture of that name.
    if (!object) {
        res.status = 404;
        return true;
    }
    const qint64 size = object->size();
    res.set_header("X-Content-Type-Options", "nosniff");
    // httplib calls the provider repeatedly after serveUpload() has returned, so the lambda shares
    // ownership of the open object. Each call sends at most 64 KiB: 150000 bytes go out as 65536,
    // 65536 and 18928. Seeking every time serves range requests and does not depend on where
    // reading the type left the object.
    res.set_content_provider(size_t(size), servedType(row[0][0].toString(), *object).toStdString(),
                             [object](size_t offset, size_t length, httplib::DataSink& sink) {
                                 constexpr qint64 chunk = 64 * 1024;
                                 if (!object->seek(qint64(offset)))
                                     return false;
                                 const QByteArray bytes = object->read(std::min(qint64(length), chunk));
                                 return !bytes.isEmpty() && sink.write(bytes.constData(), size_t(bytes.size()));
                             });
    return true;
}

QString ServedFiles::mediaKeyOf(const QString& address) const
{
    // Read as the server reads a request for it: the query and the fragment name no other
    // object, and escapes stand for their characters.
    const QUrl url(address, QUrl::StrictMode);
    const QString prefix = QStringLiteral("/media/");
    const QString path = url.path(QUrl::FullyDecoded);
    // The authority includes the port, so the same host on another port is foreign. The bare
    // folder gives "" as well, while a path of /media/a%20b.png gives "a b.png".
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.authority() != host_() || !path.startsWith(prefix) || path.size() == prefix.size())
        return {};
    return path.mid(prefix.size());
}

bool ServedFiles::isUploadOf(const QString& name, const QString& userId, const QString& kind)
{
    return state_.value("SELECT 1 FROM uploads WHERE name = ? AND user_id = ? AND kind = ?", {name, userId, kind})
        .isValid();
}

void ServedFiles::putPage(const QString& path, const QString& html)
{
    std::lock_guard lock(mutex_);
    pages_.insert(path, html);
}
