#pragma once

#include <QString>

// The wrapped texts under a person's avatar (authentication, note) on the person page and the
// mine tab: both headers wrap them to the screen less its margins.
class HeaderText {
public:
    static qreal width();
    // The height of `text` wrapped to width() in the system font of `pixelSize`; 0 for none.
    static qreal height(const QString& text, qreal pixelSize);
};
