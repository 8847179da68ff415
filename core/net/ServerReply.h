#pragma once

#include <QVariantMap>

// Reading a decoded reply the way every screen does: "base"."status" as text, "0" is success.
class ServerReply {
public:
    // The status of a text or a number as text; empty for anything else (a boolean, null).
    static QString statusText(const QVariantMap& reply);
    static bool isSuccess(const QVariantMap& reply) { return statusText(reply) == QLatin1String("0"); }
    static QString errtext(const QVariantMap& reply);
    static QVariantMap data(const QVariantMap& reply);
    // "data" is a record and, for a non-empty key, holds it: a list under a "..._result" key,
    // any value but null under another.
    static bool carries(const QVariantMap& reply, const QString& key);
    // Text form of any JSON value: a whole number has no fraction, null is "".
    static QString text(const QVariant& value);
};
