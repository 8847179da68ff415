/*
 * Holds one process-wide identity behind a mutex and hands out copies, so a later install does not
 * change what a caller already has.
 */
#include "platform/foundation/AppIdentity.h"

#include "platform/foundation/Configuration.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex identityMutex;

AppIdentity& installedIdentity()
{
    static AppIdentity identity;
    return identity;
}
}

void AppIdentity::install(const AppIdentity& identity)
{
    {
        QMutexLocker lock(&identityMutex);
        installedIdentity() = identity;
    }
    // Runs after the lock is released: the mutex is not recursive, so a call back into current()
    // would block.
    Configuration::forgetReadValues();
}

AppIdentity AppIdentity::current()
{
    QMutexLocker lock(&identityMutex);
    return installedIdentity();
}

QString AppIdentity::environment(const QString& name)
{
    const QString prefix = current().environmentPrefix;
    if (prefix.isEmpty())
        return {};
    return qEnvironmentVariable((prefix + name).toLatin1().constData());
}
