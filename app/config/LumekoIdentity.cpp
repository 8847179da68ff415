/*
 * Builds a fresh identity on each call and hands it to the platform layer.
 */
#include "app/config/LumekoIdentity.h"

AppIdentity LumekoIdentity::identity()
{
    AppIdentity identity;
    identity.name = QStringLiteral("Lumeko");
    identity.environmentPrefix = QStringLiteral("LUMEKO_");
    identity.configFileName = QStringLiteral("lumeko.conf");
    // The :/ prefix names a Qt resource compiled into the program, not a disk file.
    identity.defaultsFile = QStringLiteral(":/config/lumeko-defaults.ini");
    identity.archiverName = QStringLiteral("LumekoArchiver");
    return identity;
}

void LumekoIdentity::install()
{
    AppIdentity::install(identity());
}
