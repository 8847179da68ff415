#pragma once

#include <QString>
#include <QVariant>

// Settings of the build: server hosts, app ids, keys and secrets. Defaults ship with the
// program; a file (<prefix>CONFIG, or the app's configuration file in its home) and the
// environment (<prefix>SERVER_HOST for "server/host") override them, with the prefix, file names
// and defaults the app's identity gives (AppIdentity). Values are never logged.
class Configuration {
public:
    static QString value(const QString& key);
    static bool boolValue(const QString& key);
    // Tests and command-line options set values that win over everything else.
    static void setOverride(const QString& key, const QString& value);
    static void clearOverrides();
    // Values are read once and kept: a new home or identity forgets them, as an override does.
    static void forgetReadValues();
    // Counts the times kept values were forgotten, for those who keep what they made of them.
    static quint64 generation();

private:
    static QString readValue(const QString& key);
};
