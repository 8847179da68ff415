#pragma once

#include <QColor>
#include <QString>

// The app names its colours as hex texts: "#rrggbb" or "rrggbb", and the translucent form
// "rrggbb|0.5" (exactly ten characters after an optional "#", the alpha in the last three).
// Anything else is black.
QColor colorWithHexColor(const QString& hex);
