#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// A command's reply as the app server shapes it: "base" with "status", "errtext" and
// "pay_switch", and the answer under "data". The refusals every command group gives are here in
// the app server's words.
class CommandReply {
public:
    static QVariantMap ok(const QVariantMap& data = {});
    static QVariantMap ok(const QVariant& data);
    static QVariantMap fail(const QString& errtext, const QString& status = QStringLiteral("1"));

    // "pay_switch" of every reply's "base".
    static const QString paySwitch;
    static const QString notSignedIn;
    static const QString badParameters;
    static const QString noVideo;
};
