/*
 * Finds pictures in the resource folders by name and keeps what it loaded. A name goes through
 * pathFor() to a file, which is loaded directly or, for an SVG, rendered to a pixmap. Failures are
 * cached as null pixmaps and their names collected for missingNames().
 */
#include "platform/ui/ImageAssets.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {
// Searched in this order: a match in an earlier folder hides one of the same name in a later
// folder.
const char* const folders[] = {":/icons/", ":/frames/", ":/images/"};

QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> pixmaps;
    return pixmaps;
}

QStringList& missing()
{
    static QStringList names;
    return names;
}
}

QString ImageAssets::pathFor(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (name.startsWith(":/"))
        return QFile::exists(name) ? name : QString();
    // "star.jpg" has the stem "star", so star.png or star.svg is found when star.jpg itself
    // doesn't exist.
    const QString stem = QFileInfo(name).suffix().isEmpty() ? name : QFileInfo(name).completeBaseName();
    for (const char* folder : folders) {
        // "1.6v导航栏下线" has a dot but no extension: the whole name is tried with one too.
        for (const QString& candidate : {name, stem + ".png", stem + ".svg", name + ".png", name + ".svg"}) {
            const QString path = QLatin1String(folder) + candidate;
            if (QFile::exists(path))
                return path;
        }
    }
    return {};
}

QPixmap ImageAssets::named(const QString& name)
{
    auto it = cache().constFind(name);
    if (it != cache().constEnd()) {
        // A cached failure is noted again, so the name returns to the list after forgetMissing().
        if (it->isNull())
            noteMissing(name);
        return *it;
    }
    const QString path = pathFor(name);
    QPixmap pixmap;
    if (path.endsWith(".svg"))
        pixmap = svg(path);
    else if (!path.isEmpty())
        pixmap.load(path);
    if (pixmap.isNull())
        noteMissing(name);
    // Null pixmaps are kept too, which spares repeated searches for a name without a file.
    cache().insert(name, pixmap);
    return pixmap;
}

QPixmap ImageAssets::svg(const QString& fileName, QSize size)
{
    // Drawn once per file and size: rows and bars ask for the same icons over and over.
    static QHash<QString, QPixmap> drawn;
    // A bare file name is looked for among the icons only, not in the other folders.
    const QString path = fileName.startsWith(":/") ? fileName : ":/icons/" + fileName;
    const QString key =
        path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    const auto it = drawn.constFind(key);
    if (it != drawn.constEnd()) {
        if (it->isNull())
            noteMissing(fileName);
        return *it;
    }
    QPixmap pixmap = render(path, size);
    drawn.insert(key, pixmap);
    if (pixmap.isNull())
        noteMissing(fileName);
    return pixmap;
}

QPixmap ImageAssets::render(const QString& path, QSize size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    // Without a valid size the picture takes the SVG's own; with one it is stretched to fill it.
    const QSize target = size.isValid() ? size : renderer.defaultSize();
    QPixmap pixmap(target);
    // A new pixmap's content is undefined, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QStringList ImageAssets::missingNames()
{
    return missing();
}

void ImageAssets::forgetMissing()
{
    missing().clear();
}

void ImageAssets::noteMissing(const QString& name)
{
    // Each name is listed once, in the order first missed; an empty name doesn't count as missing.
    if (!name.isEmpty() && !missing().contains(name))
        missing().append(name);
}
