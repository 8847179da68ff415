#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text wrapping of the body cipher: Base64 outside, UTF-8 inside, keyed by the device.
class BodyCipher {
public:
    static std::optional<QString> encryptAESData(const QString& plain);
    static std::optional<QString> decryptAESData(const QByteArray& base64);
    // The same pair under an explicit key text (notices use a server-sent one).
    static std::optional<QString> encryptWithKeyText(const QString& plain, const QString& keyText);
    static std::optional<QString> decryptWithKeyText(const QByteArray& base64, const QString& keyText);
    static QString encodeBase64Data(const QByteArray& data);

    // The byte forms under the device key, for bodies that are JSON bytes anyway: Base64 text
    // out, and UTF-8-checked plain bytes back.
    static std::optional<QByteArray> encryptAESBytes(const QByteArray& plain);
    static std::optional<QByteArray> decryptAESBytes(const QByteArray& base64);

    // Derives the device key now, on the calling thread: the first derivation also starts
    // OpenSSL, which start-up does on the pool while the first screen is built.
    static void prepareDeviceKey();

private:
    static std::optional<QByteArray> seal(const QByteArray& plain, const QString& keyText);
    static std::optional<QByteArray> open(const QByteArray& base64, const QString& keyText);
};
