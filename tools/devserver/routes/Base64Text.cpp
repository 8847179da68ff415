/*
 * Decodes in two strict steps, the Base64 first and its bytes as UTF-8 second, and an error in
 * either gives nothing.
 */
#include "tools/devserver/routes/Base64Text.h"

#include <QByteArray>
#include <QStringDecoder>

std::optional<QString> Base64Text::decoded(const QString& base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}
