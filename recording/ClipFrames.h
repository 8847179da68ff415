#pragma once

#include "platform/media/MediaInfo.h"

#include <QImage>
#include <QList>
#include <optional>

// Pictures read from a clip for its cover: the frame at 0 squared for the publish screen, the
// cover picker's strip of frames at equal steps, and the square cut from a frame. Frames come
// turned upright (the clip's display turn applied).
class ClipFrames {
public:
    // What the clip holds; nothing when it cannot be read as media.
    static std::optional<MediaInfo> probe(const QString& path);
    static QImage frameAt(const QString& path, double seconds);

    // The largest centred square of a frame.
    static QImage centredSquare(const QImage& frame);
    // The strip's times for a screen `width` points wide: ceil(width / 50) frames (at least
    // one), j * (seconds / (width / 50)) apart.
    static QList<double> stripTimes(int width, qint64 wholeSeconds);
    // The square of a frame whose near edge lies at `offset` points of a view `viewExtent`
    // points long along the frame's long side; kept inside the frame.
    static QImage squareAt(const QImage& frame, double offset, double viewExtent);
    // Where that square starts, in frame pixels along the long side.
    static int squareStart(QSize frame, double offset, double viewExtent);
};
