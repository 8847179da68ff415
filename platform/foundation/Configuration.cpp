#include "platform/foundation/Configuration.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <memory>

namespace {
QMutex mutex;
QHash<QString, QString>& overrides()
{
    static QHash<QString, QString> values;
    return values;
}

QString envName(const QString& key)
{
    QString name = key.toUpper();
    name.replace('/', '_');
    return name;
}

// The defaults file is read once, and again only when the app names another.
QString defaultValue(const QString& key, const QString& file)
{
    static QString readFile;
    static std::unique_ptr<QSettings> defaults;
    QMutexLocker lock(&mutex);
    if (!defaults || readFile != file) {
        defaults = std::make_unique<QSettings>(file, QSettings::IniFormat);
        readFile = file;
    }
    return defaults->value(key).toString();
}
}

namespace {
// The configuration file is looked at for every value; a refused one is told of once.
bool usableFile(const QString& file)
{
    switch (StoredFile::check(file, StoredFile::settingsLimit)) {
    case StoredFile::State::Missing:
        return false;
    case StoredFile::State::Refused:
        StoredFile::noteDamaged(file);
        return false;
    case StoredFile::State::Usable:
        return true;
    }
    return false;
}
}

QString Configuration::value(const QString& key)
{
    {
        QMutexLocker lock(&mutex);
        auto it = overrides().constFind(key);
        if (it != overrides().constEnd())
            return *it;
    }
    const QString env = AppIdentity::environment(envName(key));
    if (!env.isEmpty())
        return env;
    const AppIdentity identity = AppIdentity::current();
    QString file = AppIdentity::environment("CONFIG");
    if (file.isEmpty() && !identity.configFileName.isEmpty())
        file = Sandbox::root() + "/" + identity.configFileName;
    if (!file.isEmpty() && usableFile(file)) {
        QSettings custom(file, QSettings::IniFormat);
        if (custom.contains(key))
            return custom.value(key).toString();
    }
    if (identity.defaultsFile.isEmpty())
        return {};
    return defaultValue(key, identity.defaultsFile);
}

bool Configuration::boolValue(const QString& key)
{
    const QString v = value(key).trimmed().toLower();
    return v == "true" || v == "1" || v == "yes";
}

void Configuration::setOverride(const QString& key, const QString& value)
{
    QMutexLocker lock(&mutex);
    overrides().insert(key, value);
}

void Configuration::clearOverrides()
{
    QMutexLocker lock(&mutex);
    overrides().clear();
}
