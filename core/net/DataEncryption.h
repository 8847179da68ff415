#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The body cipher: AES-128-CBC with PKCS#7 padding, its key and IV given as 16-character texts.
// The two directions share one routine.
class DataEncryption {
public:
    static std::optional<QByteArray> encrypt(const QByteArray& data, const QString& key, const QString& iv);
    static std::optional<QByteArray> decrypt(const QByteArray& data, const QString& key, const QString& iv);

    // 64 lower-case hex digits of the SHA-256 of the text: the first 16 are the key, the last
    // 16 the IV. The server derives the same pair from the same text.
    static QString keyTextFor(const QString& text);
    static QString keyOf(const QString& keyText) { return keyText.left(16); }
    static QString ivOf(const QString& keyText) { return keyText.right(16); }

private:
    static std::optional<QByteArray> run(bool encrypt, const QByteArray& data, const QString& key, const QString& iv);
};
