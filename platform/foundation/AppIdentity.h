#pragma once

#include <QString>

// What the app tells the platform about itself before anything else runs, so that nothing in
// the platform names the app. Until the app installs its own, a neutral identity holds: no
// environment variables, no configuration file, no defaults.
class AppIdentity {
public:
    // The window title.
    QString name;
    // Environment variables are this followed by a name: HOME (the sandbox root), CONFIG (the
    // configuration file) and each configuration key ("server/host" is SERVER_HOST).
    QString environmentPrefix;
    // The configuration file in the sandbox root, read when the environment names none.
    QString configFileName;
    // The configuration defaults: an INI file, usually a resource of the app.
    QString defaultsFile;
    // Written into every archive as the archiver's name.
    QString archiverName = QStringLiteral("Archiver");

    static void install(const AppIdentity& identity);
    static AppIdentity current();
    // The environment variable `name` under the app's prefix, or "" without a prefix.
    static QString environment(const QString& name);
};
