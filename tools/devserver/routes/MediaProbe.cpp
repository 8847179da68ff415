#include "tools/devserver/routes/MediaProbe.h"

#include "platform/foundation/ModuleLoader.h"

#include <QIODevice>
#include <QImageReader>

namespace {
ClipSecondsEntry loadClipProbe()
{
    QString reason;
    return reinterpret_cast<ClipSecondsEntry>(ModuleLoader::entry(QStringLiteral(LUMEKO_CLIPPROBE_MODULE),
                                                                  "lumekoClipSeconds", QStringLiteral("clip probe"),
                                                                  reason));
}
}

std::optional<double> MediaProbe::videoSeconds(QIODevice& source)
{
    static const ClipSecondsEntry probe = loadClipProbe();
    double seconds = 0;
    if (!probe || !source.seek(0) || !probe(source, seconds))
        return std::nullopt;
    return seconds;
}

QString MediaProbe::pictureType(QIODevice& source)
{
    if (!source.seek(0))
        return {};
    // Known by what it decodes as, not by its first bytes: a picture's head followed by a page
    // is still served as the picture it starts as, but a page alone is no picture.
    QImageReader reader(&source);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png")
        return {};
    if (reader.read().isNull())
        return {};
    return format == "png" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
}
