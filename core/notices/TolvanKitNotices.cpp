#include "core/notices/TolvanKitNotices.h"

#include "core/net/DataEncryption.h"
#include "core/net/SecurityUtil.h"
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

std::optional<QVariantMap> TolvanKitNotices::dictionaryWithJsonString(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return objectOf(text.toUtf8());
}

std::optional<QVariant> TolvanKitNotices::decodedStringfroTheBaseDataWtin(const QString& text)
{
    const auto bytes = Crypto::base64Decode(text.toUtf8());
    if (!bytes)
        return std::nullopt;
    const auto doc = parseJson(*bytes);
    if (!doc)
        return std::nullopt;
    return doc->toVariant();
}

QString TolvanKitNotices::setEncryptionRong_MacWithRMac(const QString& mac)
{
    Q_UNUSED(mac);
    return DataEncryption::keyTextFor(UserDefaults::standard().stringForKey("rong_mac"));
}

std::optional<QVariantMap> TolvanKitNotices::decodeMessage(const QString& payload, const QString& mac)
{
    const auto plain = SecurityUtil::decryptWithKeyText(payload.toUtf8(), setEncryptionRong_MacWithRMac(mac));
    if (!plain)
        return std::nullopt;
    return objectOf(plain->toUtf8());
}

void TolvanKitNotices::pushViewControllerDataDic(const QString& kind, const NoticeRouter::Presenter& presenter,
                                                 const QString& questionId)
{
    NoticeRouter::route(kind, presenter, questionId);
}
