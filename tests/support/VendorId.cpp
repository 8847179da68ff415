/*
 * Stores the given identifier as Latin-1 in the sandbox's preferences folder, then sets the
 * sandbox root to itself again.
 */
#include "tests/support/VendorId.h"

#include "platform/foundation/Sandbox.h"

#include <QFile>

void useVendorIdentifier(const QString& id)
{
    QFile file(Sandbox::preferences() + "/vendor-identifier");
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(id.toLatin1());
    file.close();
    Sandbox::setRoot(Sandbox::root());
}
