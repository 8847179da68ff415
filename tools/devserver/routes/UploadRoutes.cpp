#include "tools/devserver/routes/UploadRoutes.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/MediaProbe.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <httplib.h>

namespace {
void answerJson(httplib::Response& res, int status, const QJsonObject& body)
{
    res.status = status;
    res.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

QString field(const httplib::Request& req, const char* name)
{
    if (!req.has_file(name))
        return {};
    const std::string& value = req.get_file_value(name).content;
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

bool acceptableKey(const QString& key)
{
    if (key.isEmpty() || key.size() > UploadRoutes::maxKeyLength)
        return false;
    for (const QChar c : key)
        if (c.unicode() < 0x20 || c == QChar(0x7f))
            return false;
    return true;
}
}

QString UploadRoutes::etag(const QByteArray& data)
{
    constexpr qsizetype block = 4 * 1024 * 1024;
    QByteArray hashes;
    qsizetype at = 0;
    do {
        hashes += QCryptographicHash::hash(data.mid(at, block), QCryptographicHash::Sha1);
        at += block;
    } while (at < data.size());
    const bool single = hashes.size() == 20;
    const QByteArray body = single ? hashes : QCryptographicHash::hash(hashes, QCryptographicHash::Sha1);
    const QByteArray tagged = QByteArray(1, single ? char(0x16) : char(0x96)) + body;
    return QString::fromLatin1(tagged.toBase64(QByteArray::Base64UrlEncoding));
}

void UploadRoutes::install(DevServer& server)
{
    server.post("/", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!req.is_multipart_form_data() || !req.has_file("file"))
            return answerJson(res, 400, {{"error", "file is missing"}});
        const QString token = field(req, "token");
        const auto owner = server.data().uploadTokenOwner(token);
        if (!owner)
            return answerJson(res, 401, {{"error", "bad token"}});
        const QString key = field(req, "key");
        if (!acceptableKey(key))
            return answerJson(res, 400, {{"error", "bad key"}});
        const auto& file = req.get_file_value("file");
        const QByteArray bytes(file.content.data(), qsizetype(file.content.size()));
        // A token serves the kind it was issued for, whatever the upload says it is: a video
        // token stores clips, a picture or avatar token pictures.
        QBuffer source;
        source.setData(bytes);
        source.open(QIODevice::ReadOnly);
        const QString type = owner->kind == QLatin1String("video")
            ? (MediaProbe::videoSeconds(source) ? QStringLiteral("video/mp4") : QString())
            : MediaProbe::pictureType(source);
        if (type.isEmpty())
            return answerJson(res, 400, {{"error", "file is not of the token's kind"}});
        if (!server.putUpload(key, bytes, type, token))
            return answerJson(res, 403, {{"error", "key is held by another"}});
        if (const UploadFault fault = server.data().uploadFault(); fault.hits(key)) {
            res.status = 200;
            return res.set_content(fault.body(key, etag(bytes)).toStdString(), "application/json");
        }
        answerJson(res, 200, {{"key", key}, {"hash", etag(bytes)}});
    });
}
