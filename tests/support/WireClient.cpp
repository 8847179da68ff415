/*
 * Drives a dev server as one signed-in user. A successful login fills the session map, and later
 * commands and uploads read their tokens from it, so login comes before them unless a test sets
 * the tokens itself. Commands go out through RequestProbe and return the whole reply, which the
 * static helpers take apart; objects go through the shared uploader, with the harness waiting for
 * its callback. The question helper joins both paths across two clients, and the last functions
 * fetch addresses and move the app's hosts to another server.
 */
#include "tests/support/WireClient.h"

#include "core/net/ServerReply.h"
#include "platform/foundation/Configuration.h"
#include "platform/services/ObjectStoreUploader.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestHarness.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/SampleImages.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// Builds its request itself rather than through send(), so no token goes with it. The session is
// replaced only on success: a refused login leaves the earlier one in place.
bool WireClient::login(const QString& mobile, const QString& password)
{
    const QVariantMap reply =
        RequestProbe::run(
            harness_,
            {{"base", QVariantMap{{"command", "login"}}},
             {"info", QVariantMap{{"mobile_number", mobile}, {"password", SampleData::passwordDigest(password)}}}})
            .reply;
    if (!ServerReply::isSuccess(reply))
        return false;
    session_ = ServerReply::data(reply);
    return true;
}

QVariantMap WireClient::send(const QString& command, const QVariantMap& info, bool timed)
{
    QVariantMap base{{"command", command}, {"lumeko_token", token()}};
    // The milliseconds since the epoch are moved on by eight hours (28,800,000 ms) and written
    // with six decimals, so 1000 would become "28801000.000000".
    if (timed)
        base.insert("time", QString::number(QDateTime::currentMSecsSinceEpoch() + 28800000.0, 'f', 6));
    return RequestProbe::run(harness_, {{"base", base}, {"info", info}}).reply;
}

QVariantList WireClient::notices(const QString& kind)
{
    QVariantList decoded;
    const QVariantList items =
        data(send("getpushedmsg", {{"msg_command", kind}, {"msg_count", "20"}, {"time_millis", ""}}))
            .value("msg_result")
            .toList();
    // Each item holds its JSON as Base64 in "msg_content". An item that does not parse still adds
    // an invalid QVariant, so the result has as many entries as the reply has items.
    for (const QVariant& item : items)
        decoded.append(QJsonDocument::fromJson(QByteArray::fromBase64(item.toMap().value("msg_content").toByteArray()))
                           .toVariant()
                           .toMap()
                           .value("data"));
    return decoded;
}

QString WireClient::status(const QVariantMap& reply)
{
    return reply.value("base").toMap().value("status").toString();
}

QString WireClient::errtext(const QVariantMap& reply)
{
    return ServerReply::errtext(reply);
}

QVariantMap WireClient::data(const QVariantMap& reply)
{
    return ServerReply::data(reply);
}

QVariantList WireClient::rows(const QVariantMap& reply)
{
    return data(reply).value("page_result").toList();
}

QString WireClient::upload(const QString& key, const QByteArray& bytes, const QString& kind, const QString& claimedType)
{
    bool done = false;
    QString stored;
    ObjectStoreUploader::shared().putData(
        bytes, key, session_.value("qiniu_upload_" + kind + "_token").toString(),
        [&](const UploadInfo&, const QString& storedKey, const QVariantMap& resp) {
            done = true;
            // A reply without a "hash" counts as refused: the key stays empty, and so does the
            // returned address.
            if (!resp.value("hash").toString().isEmpty())
                stored = storedKey;
        },
        UploadOption{claimedType, {}});
    // The callback writes to this function's locals by reference, so the wait has to come before
    // the return.
    harness_.waitFor([&]() { return done; });
    return stored.isEmpty() ? QString() : harness_.server().url("/media/" + stored);
}

// Asks with this client's session, then uploads and answers with the star's. The id is not taken
// from the reply to the question but looked up in this user's own list.
QString WireClient::askAnswered(WireClient& star, const QString& text, bool isPrivate)
{
    const QVariantMap asked = send("submitquestiontovip",
                                   {{"answer_user", star.userId()},
                                    {"question_content", QString::fromLatin1(text.toUtf8().toBase64())},
                                    {"question_private", isPrivate ? "1" : "0"},
                                    {"question_price", "500"}},
                                   true);
    if (status(asked) != QLatin1String("0"))
        return {};
    // Asked at one moment, questions tie on their time: the one still open with this text.
    QString id;
    // The list is compared with the plain text, although the question was sent as Base64. Once an
    // id is found, later matches cannot replace it.
    for (const QVariant& row : rows(send("getquestiontovip", {{"page_size", "20"}, {"page_index", "0"}})))
        if (id.isEmpty() && row.toMap().value("question_text") == text
            && row.toMap().value("question_state") == QLatin1String("0"))
            id = row.toMap().value("question_id").toString();
    // Both keys carry the question's id, so answers to different questions do not share a key, and
    // both uploads use the star's own tokens.
    const QString clip = star.upload("answer-" + id + ".mp4", WireClient::clip(), "video");
    const QString cover = star.upload("answer-" + id + ".jpg", picture(), "image");
    const QVariantMap answered =
        star.send("uploadanswervideo",
                  {{"question_id", id}, {"video_uri", clip}, {"cover_uri", cover}, {"duration_second", "3"}}, true);
    return status(answered) == QLatin1String("0") ? id : QString();
}

QByteArray WireClient::picture()
{
    return SampleImages::png(16, 16, 0x6ec6ff, 0x00a0e9);
}

QByteArray WireClient::jpeg()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(0x3366cc);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix from which Qt could infer it.
    image.save(&buffer, "JPG");
    return bytes;
}

QByteArray WireClient::clip()
{
    QFile file(QStringLiteral(":/devserver/media/gym.mp4"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

WireClient::Fetched WireClient::fetch(TestHarness& harness, const QString& address)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(address)));
    harness.waitFor([&]() { return reply->isFinished(); });
    // The manager is local and owns the reply, so status, body and headers are copied out before
    // returning. Without an HTTP status the attribute is invalid and converts to 0.
    Fetched fetched{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                    reply->rawHeader("Content-Type"), reply->rawHeader("X-Content-Type-Options")};
    reply->deleteLater();
    return fetched;
}

void WireClient::pointAt(DevServer& server)
{
    for (const char* key : {"server/host", "server/web_host", "server/upload_host"})
        Configuration::setOverride(key, server.host());
}

std::unique_ptr<DevServer> WireClient::startedOn(const QString& folder)
{
    auto server = std::make_unique<DevServer>();
    // An empty string from useDataFolder() means the folder was accepted. A refused folder skips
    // start(), and the app's hosts are moved only once the server runs.
    if (!server->useDataFolder(folder).isEmpty() || !server->start())
        return nullptr;
    pointAt(*server);
    return server;
}

QString WireClient::base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}
