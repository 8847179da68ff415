#include "core/net/SecurityUtil.h"

#include "core/net/DataEncryption.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Sandbox.h"

namespace {
QString deviceKeyText()
{
    return DataEncryption::keyTextFor(Sandbox::vendorIdentifier());
}
}

std::optional<QString> SecurityUtil::encryptWithKeyText(const QString& plain, const QString& keyText)
{
    const auto data = DataEncryption::AES128EncryptWithKey(plain.toUtf8(), DataEncryption::keyOf(keyText),
                                                           DataEncryption::ivOf(keyText));
    if (!data)
        return std::nullopt;
    return encodeBase64Data(*data);
}

std::optional<QString> SecurityUtil::decryptWithKeyText(const QByteArray& base64, const QString& keyText)
{
    const auto cipher = Crypto::base64Decode(base64);
    if (!cipher)
        return std::nullopt;
    const auto plain = DataEncryption::AES128DecryptWithKey(*cipher, DataEncryption::keyOf(keyText),
                                                            DataEncryption::ivOf(keyText));
    if (!plain)
        return std::nullopt;
    return Crypto::utf8(*plain);
}

std::optional<QString> SecurityUtil::encryptAESData(const QString& plain)
{
    return encryptWithKeyText(plain, deviceKeyText());
}

std::optional<QString> SecurityUtil::decryptAESData(const QByteArray& base64)
{
    return decryptWithKeyText(base64, deviceKeyText());
}

QString SecurityUtil::encodeBase64Data(const QByteArray& data)
{
    return QString::fromLatin1(data.toBase64());
}
