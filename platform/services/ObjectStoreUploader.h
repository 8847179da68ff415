#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>

class QHttpMultiPart;
class QIODevice;

// How one upload went: the HTTP status (0 when the store was never reached) and, on failure,
// a text that says why.
struct UploadInfo {
    int statusCode = 0;
    QString error;
    bool isOK() const { return statusCode == 200 && error.isEmpty(); }
};

struct UploadOption {
    QString mimeType;
    // Called on the main thread with the share of the body sent so far (0 to 1).
    std::function<void(const QString& key, float percent)> progressHandler;
};

// Uploads a block of data or a file to the object store under a key with an upload token, as
// a multipart form post to the "server/upload_host" setting. The completion runs once, on the
// main thread, with the store's answer ("key" and "hash" on success); none once `context` is
// gone. An upload that makes no progress for 30 s of clock time is given up.
class ObjectStoreUploader : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const UploadInfo& info, const QString& key, const QVariantMap& resp)>;

    static constexpr qint64 stallTimeoutMs = 30000;

    static ObjectStoreUploader& shared();

    void putData(const QByteArray& data, const QString& key, const QString& token, Completion completion,
                 const UploadOption& option = {}, QObject* context = nullptr);
    void putFile(const QString& path, const QString& key, const QString& token, Completion completion,
                 const UploadOption& option = {}, QObject* context = nullptr);

    static QUrl uploadUrl();
    // The store's answer to an upload that reached it: `info` with the status and, when it is no
    // success, why; the answer's JSON object (empty when the body is none).
    static QVariantMap readAnswer(int statusCode, const QByteArray& body, UploadInfo& info);

private:
    void send(QHttpMultiPart* form, const QString& key, Completion completion, const UploadOption& option,
              QObject* context);
    static QHttpMultiPart* formFor(const QString& key, const QString& token);
    static void addFilePart(QHttpMultiPart* form, const QString& fileName, const QString& mimeType,
                            const QByteArray& data, QIODevice* device);
};
