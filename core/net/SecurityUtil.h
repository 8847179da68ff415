#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text wrapping of the body cipher: Base64 outside, UTF-8 inside, keyed by the device.
class SecurityUtil {
public:
    static std::optional<QString> encryptAESData(const QString& plain);
    static std::optional<QString> decryptAESData(const QByteArray& base64);
    // The same pair under an explicit key text (notices use a server-sent one).
    static std::optional<QString> encryptWithKeyText(const QString& plain, const QString& keyText);
    static std::optional<QString> decryptWithKeyText(const QByteArray& base64, const QString& keyText);
    static QString encodeBase64Data(const QByteArray& data);
};
