#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <mutex>

class HttpListener;
class SampleData;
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
    // An upload under `name`: a new name, or one this token's user stored before with a token of
    // the same kind. False (nothing stored) for a name the server or anyone else holds, or an
    // unknown token. Uploads are kept in the state store.
    bool putUpload(const QString& name, const QByteArray& bytes, const QString& contentType, const QString& token);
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

    StateStore& state_;
    SampleData& data_;
    std::function<QString()> host_;
    mutable std::mutex mutex_;
    QHash<QString, Media> media_;
    QHash<QString, QString> pages_;
};
