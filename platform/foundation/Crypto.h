#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Hashes, the AES-128-CBC cipher with PKCS#7 padding, and strict text decoders.
class Crypto {
public:
    static QByteArray sha256(const QByteArray& data);
    static QByteArray md5(const QByteArray& data);
    // key and iv must be 16 bytes; nothing on any cipher error (wrong key, bad padding...).
    static std::optional<QByteArray> aes128Cbc(bool encrypt, const QByteArray& data, const QByteArray& key,
                                               const QByteArray& iv);
    // Standard alphabet in whole groups of four, '=' only as the last one or two characters;
    // anything else (line breaks, spaces, stray characters, missing padding) is refused.
    static std::optional<QByteArray> base64Decode(const QByteArray& text);
    static std::optional<QString> utf8(const QByteArray& bytes);
    static bool isUtf8(QByteArrayView bytes);
};
