/*
 * Turns request bodies into maps and reply maps into bodies: JSON inside AES-128-CBC inside
 * Base64. Both directions derive their key material from the mac through keyTextFor, so a reply
 * must be made with the mac its reader will use. Decoding stops with nothing at the first layer
 * that fails.
 */
#include "tools/devserver/transport/WireCodec.h"

#include "platform/foundation/Crypto.h"

#include <QJsonDocument>
#include <QJsonObject>

QString WireCodec::keyTextFor(const QString& mac)
{
    return QString::fromLatin1(Crypto::sha256(mac.toUtf8()).toHex());
}

std::optional<QVariantMap> WireCodec::decodeEnvelope(const QByteArray& base64, const QString& mac)
{
    // The hex digest has 64 characters; its first 16 and last 16, as ASCII bytes, supply the key
    // and IV.
    const QByteArray key = keyTextFor(mac).toLatin1();
    const auto cipher = Crypto::base64Decode(base64);
    if (!cipher)
        return std::nullopt;
    const auto plain = Crypto::aes128Cbc(false, *cipher, key.left(16), key.right(16));
    if (!plain)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*plain);
    if (!doc.isObject())
        return std::nullopt;
    return doc.object().toVariantMap();
}

QByteArray WireCodec::encrypt(const QByteArray& plain, const QString& mac)
{
    const QByteArray key = keyTextFor(mac).toLatin1();
    // A failed encryption gives an empty body.
    return Crypto::aes128Cbc(true, plain, key.left(16), key.right(16)).value_or(QByteArray()).toBase64();
}

QByteArray WireCodec::encodeReply(const QVariantMap& reply, const QString& mac)
{
    return encrypt(QJsonDocument(QJsonObject::fromVariantMap(reply)).toJson(QJsonDocument::Compact), mac);
}
