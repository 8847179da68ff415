/*
 * Reads frames and media facts through the platform's probe and grabber, and does the arithmetic
 * for cover squares and strip times. squareAt turns an offset in the view into pixels through
 * squareStart and then cuts along the longer side.
 */
#include "recording/ClipFrames.h"

#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaProbe.h"

#include <cmath>

std::optional<MediaInfo> ClipFrames::probe(const QString& path)
{
    return MediaProbe::probe(path);
}

QImage ClipFrames::frameAt(const QString& path, double seconds)
{
    return FrameGrabber::frameAt(path, seconds);
}

QImage ClipFrames::centredSquare(const QImage& frame)
{
    const int side = qMin(frame.width(), frame.height());
    return frame.copy((frame.width() - side) / 2, (frame.height() - side) / 2, side, side);
}

QList<double> ClipFrames::stripTimes(int width, qint64 wholeSeconds)
{
    // The division stays fractional: width 375 gives 7.5 and so 8 frames, and for 15 seconds the
    // times are 0, 2, 4 and so on up to 14.
    const double perScreen = width / 50.0;
    const int count = qMax(1, int(std::ceil(perScreen)));
    QList<double> times;
    for (int j = 0; j < count; ++j)
        times.append(j * (double(wholeSeconds) / perScreen));
    return times;
}

int ClipFrames::squareStart(QSize frame, double offset, double viewExtent)
{
    const int longSide = qMax(frame.width(), frame.height());
    const int side = qMin(frame.width(), frame.height());
    if (viewExtent <= 0)
        return 0;
    // With a 1280 pixel long side shown over 640 points the scale is 2, so offset 100 starts at
    // pixel 200; with a 720 pixel short side the start is held to at most 560.
    const double scale = longSide / viewExtent;
    // An offset past either end (a bounce) would leave an empty band in the cover.
    return qBound(0, int(std::lround(scale * offset)), longSide - side);
}

QImage ClipFrames::squareAt(const QImage& frame, double offset, double viewExtent)
{
    const int side = qMin(frame.width(), frame.height());
    const int start = squareStart(frame.size(), offset, viewExtent);
    return frame.height() > frame.width() ? frame.copy(0, start, side, side) : frame.copy(start, 0, side, side);
}
