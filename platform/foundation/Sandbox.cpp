#include "platform/foundation/Sandbox.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

namespace {
QMutex mutex;
QString rootPath;
QString vendorId;

QString ensured(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

QString defaultRoot()
{
    const QString env = AppIdentity::environment("HOME");
    if (!env.isEmpty())
        return env;
    // AppDataLocation is per organisation and app, so nothing here is shared with other programs.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
}

QString Sandbox::root()
{
    QMutexLocker lock(&mutex);
    if (rootPath.isEmpty())
        rootPath = QDir(defaultRoot()).absolutePath();
    return ensured(rootPath);
}

void Sandbox::setRoot(const QString& path)
{
    {
        QMutexLocker lock(&mutex);
        rootPath = QDir(path).absolutePath();
        vendorId.clear();
    }
    UserDefaults::reset();
}

QString Sandbox::documents()
{
    return ensured(root() + "/Documents");
}

QString Sandbox::caches()
{
    return ensured(root() + "/Library/Caches");
}

QString Sandbox::tmp()
{
    return ensured(root() + "/tmp");
}

QString Sandbox::album()
{
    return ensured(root() + "/Media/Album");
}

QString Sandbox::preferences()
{
    return ensured(root() + "/Library/Preferences");
}

QString Sandbox::vendorIdentifier()
{
    {
        // Asked for every request and reply: once known, no file is looked at.
        QMutexLocker lock(&mutex);
        if (!vendorId.isEmpty())
            return vendorId;
    }
    const QString file = preferences() + "/vendor-identifier";
    QMutexLocker lock(&mutex);
    if (!vendorId.isEmpty())
        return vendorId;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        const QString stored = QString::fromLatin1(in.readAll()).trimmed();
        if (!QUuid::fromString(stored).isNull())
            return vendorId = stored;
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(made.toLatin1());
        out.commit();
    }
    return vendorId = made;
}
