/*
 * Encrypts text or bytes into Base64 and back, with every public pair ending in the private seal
 * and open. The text forms add only the conversion between QString and UTF-8 or Latin-1, and the
 * AES forms only fill in the device's key text. A failure at any step comes back as nothing, so
 * callers must test the result before using it.
 */
#include "core/net/BodyCipher.h"

#include "core/net/DataEncryption.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Sandbox.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
// Derived once per vendor identifier (a test may start another device): every request and
// reply, on any thread, uses the same key text.
QString deviceKeyText()
{
    static QMutex mutex;
    static QString vendorId;
    static QString keyText;
    const QString current = Sandbox::vendorIdentifier();
    // Held over the comparison, the derivation and the copy returned, so a thread that arrives
    // during the first derivation waits for it and a changed identifier never pairs with the old
    // key text.
    QMutexLocker lock(&mutex);
    if (current != vendorId) {
        keyText = DataEncryption::keyTextFor(current);
        vendorId = current;
    }
    return keyText;
}
}

void BodyCipher::prepareDeviceKey()
{
    deviceKeyText();
}

std::optional<QByteArray> BodyCipher::seal(const QByteArray& plain, const QString& keyText)
{
    const auto data = DataEncryption::encrypt(plain, DataEncryption::keyOf(keyText), DataEncryption::ivOf(keyText));
    if (!data)
        return std::nullopt;
    return data->toBase64();
}

std::optional<QByteArray> BodyCipher::open(const QByteArray& base64, const QString& keyText)
{
    const auto cipher = Crypto::base64Decode(base64);
    if (!cipher)
        return std::nullopt;
    auto plain = DataEncryption::decrypt(*cipher, DataEncryption::keyOf(keyText), DataEncryption::ivOf(keyText));
    // Decrypting under another key text can yield bytes without an error, so output that is not
    // UTF-8 is refused as well. That also means seal takes arbitrary bytes but open returns only
    // text.
    if (!plain || !Crypto::isUtf8(*plain))
        return std::nullopt;
    return plain;
}

std::optional<QString> BodyCipher::encryptWithKeyText(const QString& plain, const QString& keyText)
{
    const auto sealed = seal(plain.toUtf8(), keyText);
    if (!sealed)
        return std::nullopt;
    return QString::fromLatin1(*sealed);
}

std::optional<QString> BodyCipher::decryptWithKeyText(const QByteArray& base64, const QString& keyText)
{
    const auto plain = open(base64, keyText);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

std::optional<QString> BodyCipher::encryptAESData(const QString& plain)
{
    return encryptWithKeyText(plain, deviceKeyText());
}

std::optional<QString> BodyCipher::decryptAESData(const QByteArray& base64)
{
    return decryptWithKeyText(base64, deviceKeyText());
}

std::optional<QByteArray> BodyCipher::encryptAESBytes(const QByteArray& plain)
{
    return seal(plain, deviceKeyText());
}

std::optional<QByteArray> BodyCipher::decryptAESBytes(const QByteArray& base64)
{
    return open(base64, deviceKeyText());
}

QString BodyCipher::encodeBase64Data(const QByteArray& data)
{
    return QString::fromLatin1(data.toBase64());
}
