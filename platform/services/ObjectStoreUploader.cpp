#include "platform/services/ObjectStoreUploader.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <memory>

namespace {
QHttpPart textPart(const QString& name, const QString& value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QString("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    return part;
}

QString quotedFileName(QString name)
{
    // The disposition header is quoted text; keep the name from breaking out of it.
    name.remove('"').remove('\r').remove('\n');
    return name;
}
}

ObjectStoreUploader& ObjectStoreUploader::shared()
{
    static ObjectStoreUploader* uploader = new ObjectStoreUploader;
    return *uploader;
}

QUrl ObjectStoreUploader::uploadUrl()
{
    return QUrl("http://" + Configuration::value("server/upload_host") + "/");
}

QHttpMultiPart* ObjectStoreUploader::formFor(const QString& key, const QString& token)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(textPart("token", token));
    form->append(textPart("key", key));
    return form;
}

void ObjectStoreUploader::addFilePart(QHttpMultiPart* form, const QString& fileName, const QString& mimeType,
                                      const QByteArray& data, QIODevice* device)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader,
                   mimeType.isEmpty() ? QStringLiteral("application/octet-stream") : mimeType);
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QString("form-data; name=\"file\"; filename=\"%1\"").arg(quotedFileName(fileName)));
    if (device)
        part.setBodyDevice(device);
    else
        part.setBody(data);
    form->append(part);
}

void ObjectStoreUploader::putData(const QByteArray& data, const QString& key, const QString& token,
                                  Completion completion, const UploadOption& option, QObject* context)
{
    QHttpMultiPart* form = formFor(key, token);
    addFilePart(form, key, option.mimeType, data, nullptr);
    send(form, key, std::move(completion), option, context);
}

void ObjectStoreUploader::putFile(const QString& path, const QString& key, const QString& token, Completion completion,
                                  const UploadOption& option, QObject* context)
{
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        QPointer<QObject> guard(context);
        const bool hasContext = context != nullptr;
        // Same contract as a network failure: later, on the main thread.
        Clock::current().schedule(0, this, [=]() {
            if (hasContext && !guard)
                return;
            completion(UploadInfo{0, QStringLiteral("The file cannot be read.")}, key, {});
        });
        return;
    }
    QHttpMultiPart* form = formFor(key, token);
    addFilePart(form, QFileInfo(path).fileName(), option.mimeType, {}, file);
    file->setParent(form);
    send(form, key, std::move(completion), option, context);
}

void ObjectStoreUploader::send(QHttpMultiPart* form, const QString& key, Completion completion,
                               const UploadOption& option, QObject* context)
{
    QNetworkReply* reply = HttpClient::shared().manager().post(QNetworkRequest(uploadUrl()), form);
    form->setParent(reply);
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    auto stalled = std::make_shared<bool>(false);
    auto watchdog = std::make_shared<Clock::TaskId>(0);
    auto arm = [reply, stalled, watchdog]() {
        Clock::current().cancel(*watchdog);
        *watchdog = Clock::current().schedule(stallTimeoutMs, reply, [reply, stalled]() {
            *stalled = true;
            reply->abort();
        });
    };
    arm();
    connect(reply, &QNetworkReply::uploadProgress, this, [=](qint64 sent, qint64 total) {
        arm();
        if (option.progressHandler && total > 0 && (!hasContext || guard))
            option.progressHandler(key, float(double(sent) / double(total)));
    });
    connect(reply, &QNetworkReply::finished, this, [=]() {
        Clock::current().cancel(*watchdog);
        reply->deleteLater();
        if (hasContext && !guard)
            return;
        UploadInfo info;
        const QVariantMap resp =
            readAnswer(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), info);
        if (*stalled)
            info.error = NetworkErrorText::timedOut();
        else if (reply->error() != QNetworkReply::NoError && info.statusCode == 0)
            info.error = NetworkErrorText::transport(reply->error());
        completion(info, key, resp);
    });
}

QVariantMap ObjectStoreUploader::readAnswer(int statusCode, const QByteArray& body, UploadInfo& info)
{
    info.statusCode = statusCode;
    const QJsonDocument json = QJsonDocument::fromJson(body);
    const QVariantMap resp = json.isObject() ? json.object().toVariantMap() : QVariantMap();
    if (statusCode != 200)
        info.error = resp.value("error", QStringLiteral("上传被拒绝（%1）。").arg(statusCode)).toString();
    else if (!json.isObject())
        info.error = QStringLiteral("无法读取存储服务的回答。");
    return resp;
}
