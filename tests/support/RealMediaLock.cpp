#include "tests/support/RealMediaLock.h"

#include <QByteArray>
#include <link.h>

namespace {
// The module a process loads when it makes the real engine or camera.
const QByteArray engineModule = QByteArrayLiteral("/liblumeko_qtmedia.so");

int findEngine(dl_phdr_info* info, size_t, void* found)
{
    if (info->dlpi_name && QByteArray(info->dlpi_name).endsWith(engineModule))
        *static_cast<bool*>(found) = true;
    return 0;
}
}

bool RealMediaLock::engineLoaded()
{
    // A module is never unloaded, so being among the loaded objects tells it was ever loaded.
    bool found = false;
    dl_iterate_phdr(findEngine, &found);
    return found;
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
