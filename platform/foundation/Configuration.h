#pragma once

#include <QString>
#include <QVariant>

// Settings of the build: server hosts, app ids, keys and secrets. Defaults ship with the
// program; a file (LUMEKO_CONFIG or lumeko.conf in the app's home) and the environment
// (LUMEKO_SERVER_HOST for "server/host") override them. Values are never logged.
class Configuration {
public:
    static QString value(const QString& key);
    static bool boolValue(const QString& key);
    // Tests and command-line options set values that win over everything else.
    static void setOverride(const QString& key, const QString& value);
    static void clearOverrides();
};
