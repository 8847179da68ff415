#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

// The server side of the wire: the body key comes from the "mac" the client sends in clear.
class WireCodec {
public:
    static QString keyTextFor(const QString& mac);
    static std::optional<QVariantMap> decodeEnvelope(const QByteArray& base64, const QString& mac);
    static QByteArray encodeReply(const QVariantMap& reply, const QString& mac);
    static QByteArray encrypt(const QByteArray& plain, const QString& mac);
};
