#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The app's pictures by name, as the bundle lookup does it: "name", "name.png" or "name.svg"
// under :/icons, :/frames and :/images. SVG files are drawn to bitmaps, at their own size unless
// a size is given, and each file once per size. Unknown names give a null pixmap.
class ImageAssets {
public:
    static QPixmap named(const QString& name);
    // An SVG icon from the resources (":/icons/<fileName>" or any resource path), drawn at `size`
    // or at the icon's own default size.
    static QPixmap svg(const QString& fileName, QSize size = {});
    // The resource path a name resolves to, or "" when there is none.
    static QString pathFor(const QString& name);
    // Every name asked for that no resource answered, in order, each once; tests read it to
    // catch a screen drawing a blank where a picture belongs.
    static QStringList missingNames();
    static void forgetMissing();

private:
    static QPixmap render(const QString& path, QSize size);
    static void noteMissing(const QString& name);
};
