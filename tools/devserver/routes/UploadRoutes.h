#pragma once

#include <QByteArray>
#include <QString>

class DevServer;

// The object store's form upload: a multipart post of "token", "key" and "file" to "/". The
// object is then served back under /media/<key>, and the answer is {"key", "hash"}.
class UploadRoutes {
public:
    static void install(DevServer& server);
    // The store's content hash: URL-safe Base64 of SHA-1 over 4 MB blocks, as the real store
    // computes it.
    static QString etag(const QByteArray& data);
    static constexpr int maxKeyLength = 512;
};
