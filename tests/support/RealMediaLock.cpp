#include "tests/support/RealMediaLock.h"

#include <QFile>

namespace {
// The module a process loads when it makes the real engine or camera.
const QByteArray engineModule = QByteArrayLiteral("liblumeko_qtmedia.so");
}

bool RealMediaLock::engineLoaded()
{
    // A module is never unloaded, so its mapping tells whether it was ever loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(engineModule);
}

QString RealMediaLock::verdict(const QString& testClass, bool loadedBefore)
{
    const QByteArray lock = qgetenv("LUMEKO_REAL_MEDIA_LOCK");
    if (lock != "free" || loadedBefore || !engineLoaded())
        return {};
    return QStringLiteral("%1 started the real media engine without the real-engine lock: list it in "
                          "lumeko_real_media_classes in tests/CMakeLists.txt")
        .arg(testClass);
}
