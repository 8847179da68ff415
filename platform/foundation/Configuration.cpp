#include "platform/foundation/Configuration.h"

#include "platform/foundation/Sandbox.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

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
    return "LUMEKO_" + name;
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
    const QByteArray env = qgetenv(envName(key).toLatin1().constData());
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    QString file = qEnvironmentVariable("LUMEKO_CONFIG");
    if (file.isEmpty())
        file = Sandbox::root() + "/lumeko.conf";
    if (QFile::exists(file)) {
        QSettings custom(file, QSettings::IniFormat);
        if (custom.contains(key))
            return custom.value(key).toString();
    }
    static const QSettings defaults(":/config/lumeko-defaults.ini", QSettings::IniFormat);
    return defaults.value(key).toString();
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
