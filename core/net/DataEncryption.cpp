/*
 * Runs AES-128 in CBC mode over bytes, with key and IV taken from texts; encrypt and decrypt
 * differ only in the flag they pass to run.
 */
#include "core/net/DataEncryption.h"

#include "platform/foundation/Crypto.h"

namespace {
// The text goes into a zero-filled 17-byte buffer, of which the cipher takes 16 bytes.
QByteArray sixteenBytes(const QString& text)
{
    // Cut after the conversion, so the limit counts bytes, not characters; a 5-byte text gets 11
    // zero bytes, one of 16 or more gets none.
    QByteArray bytes = text.toUtf8().left(16);
    bytes.append(QByteArray(16 - bytes.size(), '\0'));
    return bytes;
}
}

std::optional<QByteArray> DataEncryption::run(bool encrypt, const QByteArray& data, const QString& key,
                                              const QString& iv)
{
    return Crypto::aes128Cbc(encrypt, data, sixteenBytes(key), sixteenBytes(iv));
}

std::optional<QByteArray> DataEncryption::encrypt(const QByteArray& data, const QString& key, const QString& iv)
{
    return run(true, data, key, iv);
}

std::optional<QByteArray> DataEncryption::decrypt(const QByteArray& data, const QString& key, const QString& iv)
{
    return run(false, data, key, iv);
}

QString DataEncryption::keyTextFor(const QString& text)
{
    // The 32-byte digest becomes 64 lower-case hex digits.
    return QString::fromLatin1(Crypto::sha256(text.toUtf8()).toHex());
}
