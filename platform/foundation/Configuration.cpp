/*
 * Looks a key up in the overrides, then the values already read, then the environment, the
 * configuration file and the shipped defaults; the first source that has it wins. value() holds
 * the mutex for the two maps, lets it go while readValue() reads, and takes it again to keep the
 * result. The counter `forgotten` rises with every change, so a read that overlapped one is
 * returned but not kept.
 */
#include "platform/foundation/Configuration.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <atomic>
#include <memory>

namespace {
QMutex configurationMutex;
QHash<QString, QString>& overrides()
{
    static QHash<QString, QString> values;
    return values;
}

// What was read from the environment, the files and the defaults; under `configurationMutex`.
QHash<QString, QString>& kept()
{
    static QHash<QString, QString> values;
    return values;
}
std::atomic<quint64> forgotten{0};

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
    QMutexLocker lock(&configurationMutex);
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
    quint64 readIn = 0;
    {
        QMutexLocker lock(&configurationMutex);
        auto it = overrides().constFind(key);
        if (it != overrides().constEnd())
            return *it;
        if (auto read = kept().constFind(key); read != kept().constEnd())
            return *read;
        readIn = forgotten.load();
    }
    // Read without the mutex: defaultValue() takes the same non-recursive one and would deadlock.
    // Two threads may therefore read the same key at once, and the later insert replaces the
    // earlier.
    const QString read = readValue(key);
    QMutexLocker lock(&configurationMutex);
    // A value read while the home or an override changed is not kept.
    if (forgotten.load() == readIn)
        kept().insert(key, read);
    return read;
}

QString Configuration::readValue(const QString& key)
{
    const QString env = AppIdentity::environment(envName(key));
    // An empty variable counts as unset, so it cannot blank out a value from the file or the
    // defaults.
    if (!env.isEmpty())
        return env;
    const AppIdentity identity = AppIdentity::current();
    QString file = AppIdentity::environment("CONFIG");
    if (file.isEmpty() && !identity.configFileName.isEmpty())
        file = Sandbox::root() + "/" + identity.configFileName;
    if (!file.isEmpty() && usableFile(file)) {
        QSettings custom(file, QSettings::IniFormat);
        // Here presence decides, not content: a key written with an empty value still hides the
        // default.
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
    // " Yes " gives true; "on", an empty value or a missing key gives false.
    return v == "true" || v == "1" || v == "yes";
}

void Configuration::setOverride(const QString& key, const QString& value)
{
    QMutexLocker lock(&configurationMutex);
    // kept() can stay as it is, since value() looks at the overrides first; the counter still
    // tells holders of derived values.
    overrides().insert(key, value);
    ++forgotten;
}

void Configuration::clearOverrides()
{
    QMutexLocker lock(&configurationMutex);
    overrides().clear();
    kept().clear();
    ++forgotten;
}

void Configuration::forgetReadValues()
{
    QMutexLocker lock(&configurationMutex);
    kept().clear();
    ++forgotten;
}

quint64 Configuration::generation()
{
    // The counter is atomic, so this needs no mutex.
    return forgotten.load();
}
