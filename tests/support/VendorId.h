#pragma once

#include <QString>

// Gives the fresh sandbox a known vendor identifier, so known-answer vectors apply.
void useVendorIdentifier(const QString& id);
