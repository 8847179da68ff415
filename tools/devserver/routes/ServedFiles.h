#pragma once

#include "tools/devserver/routes/UploadQuota.h"
#include "tools/devserver/routes/UploadRefusal.h"
#include "tools/devserver/world/UploadFolder.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class HttpListener;
class SampleData;
namespace httplib {
struct Response;
}
class StateStore;

// What the server hands out as files: media under /media/ (the sample clips, the pictures drawn
// from their names and what users uploaded to the object store) and web pages under /protocol/,
// /lumekoh5/ and /pages/.
class ServedFiles {
public:
    // `host` gives the server's "address:port" once it listens.
    ServedFiles(StateStore& state, SampleData& data, std::function<QString()> host);

    // Answers GET /media/<name> and the page paths.
    void install(HttpListener& listener);

    void putMedia(const QString& name, const QByteArray& bytes, const QString& contentType);
    // Keeps uploaded objects under `folder` from now on (see UploadFolder); empty on success, else
    // why not.
    QString useFolder(const QString& folder);
    // A new file for an upload's body as it arrives (see UploadFolder); null when none can be made.
    std::unique_ptr<QFile> startUpload() { return folder_.startFile(); }
    // What each user may keep, counting their uploads still arriving (see UploadQuota).
    UploadQuota& quota() { return quota_; }
    // An upload under `name`: a new name, or one this token's user stored before with a token of
    // the same kind. Refused (nothing stored) for a name the server or anyone else holds, an
    // unknown token or a user past their quota, each with its own reason. The object is kept as a
    // file, its row (owner, kind, type, file) in the state store.
    UploadRefusal putUpload(const QString& name, const QByteArray& bytes, const QString& contentType,
                            const QString& token);
    // The same for a body written to a file of startUpload(), `size` bytes long; the file is
    // moved into place or removed, and no longer counts as arriving.
    UploadRefusal keepUpload(const QString& name, QFile& body, qint64 size, const QString& contentType,
                             const QString& token);
    // The stored upload `name`, open for reading (never through a link); null when there is none.
    std::unique_ptr<QIODevice> openUpload(const QString& name);
    // The object name of an http(s) address of this server's /media/ folder; "" for any other
    // address.
    QString mediaKeyOf(const QString& address) const;
    // Whether `userId` uploaded `name` with a token of `kind` ("icon", "image", "video").
    bool isUploadOf(const QString& name, const QString& userId, const QString& kind);
    void putPage(const QString& path, const QString& html);

private:
    struct Media {
        QByteArray bytes;
        QString contentType;
    };

    // Serves a stored upload; false when `name` is none.
    bool serveUpload(const QString& name, httplib::Response& res);

    StateStore& state_;
    UploadFolder folder_;
    UploadQuota quota_;
    SampleData& data_;
    std::function<QString()> host_;
    mutable std::mutex mutex_;
    QHash<QString, Media> media_;
    QHash<QString, QString> pages_;
};
