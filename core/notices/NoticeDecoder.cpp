#include "core/notices/NoticeDecoder.h"

#include "core/net/BodyCipher.h"
#include "core/net/DataEncryption.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
std::optional<QJsonDocument> parseJson(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return std::nullopt;
    return doc;
}

std::optional<QVariantMap> objectOf(const QByteArray& bytes)
{
    const auto doc = parseJson(bytes);
    if (!doc || !doc->isObject())
        return std::nullopt;
    return doc->object().toVariantMap();
}
}

std::optional<QVariantMap> NoticeDecoder::jsonObject(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return objectOf(text.toUtf8());
}

std::optional<QVariant> NoticeDecoder::base64Json(const QString& text)
{
    const auto bytes = Crypto::base64Decode(text.toUtf8());
    if (!bytes)
        return std::nullopt;
    const auto doc = parseJson(*bytes);
    if (!doc)
        return std::nullopt;
    return doc->toVariant();
}

QString NoticeDecoder::noticeKeyText(const QString& mac)
{
    Q_UNUSED(mac);
    return DataEncryption::keyTextFor(UserDefaults::shared().stringForKey("rong_mac"));
}

std::optional<QVariantMap> NoticeDecoder::decodeMessage(const QString& payload, const QString& mac)
{
    const auto plain = BodyCipher::decryptWithKeyText(payload.toUtf8(), noticeKeyText(mac));
    if (!plain)
        return std::nullopt;
    return objectOf(plain->toUtf8());
}

void NoticeDecoder::openNotice(const QString& kind, const NoticeRouter::ScreenMaker& make,
                               const NoticeRouter::Presenter& presenter, const QString& questionId)
{
    NoticeRouter::route(kind, make, presenter, questionId);
}
