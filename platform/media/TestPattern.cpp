/*
 * Computes every pixel and sound sample from position and time alone, with no stored state, so
 * equal arguments give equal results. The marks are tested before the bars and cover them. The two
 * colour checks accept ranges around the mark colours, since a copy rarely keeps exact values.
 */
#include "platform/media/TestPattern.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr QRgb red = 0xffe61414;
constexpr QRgb green = 0xff14c828;
// No bar is red or green, so the marks stay apart from the background.
constexpr std::array<QRgb, 6> bars = {0xffebebeb, 0xffe6dc28, 0xff28c8dc, 0xff3c5adc, 0xff787878, 0xff1e1e1e};

int markSide(QSize size)
{
    // An eighth of the shorter side, at least 2 pixels: 360x640 gives 45.
    return std::max(2, std::min(size.width(), size.height()) / 8);
}
}

QRect TestPattern::centreMark(QSize size)
{
    const int side = markSide(size);
    return QRect(size.width() / 2 - side / 2, size.height() / 2 - side / 2, side, side);
}

QRect TestPattern::upperMark(QSize size)
{
    // Moved up by exactly one side, so the marks touch without overlapping.
    return centreMark(size).translated(0, -markSide(size));
}

QRgb TestPattern::colourAt(int x, int y, QSize size, double seconds)
{
    if (centreMark(size).contains(x, y))
        return red;
    if (upperMark(size).contains(x, y))
        return green;
    const int barWidth = std::max(1, size.width() / int(bars.size()));
    // The bars drift left by a quarter of the width per second: at width 360, 1.5 s shifts by 135,
    // so x = 0 shows bar 135 / 60 = 2.
    const int shift = int(seconds * size.width() / 4);
    return bars[size_t((x + shift) / barWidth) % bars.size()];
}

QImage TestPattern::picture(QSize size, double seconds)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = colourAt(x, y, size, seconds);
    }
    return image;
}

bool TestPattern::isCentreColour(QRgb pixel)
{
    // The mark is 230, 20, 20, so each channel may drift by 59 and still pass.
    return qRed(pixel) > 170 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

bool TestPattern::isUpperColour(QRgb pixel)
{
    return qGreen(pixel) > 140 && qRed(pixel) < 90 && qBlue(pixel) < 110;
}

float TestPattern::toneAt(qint64 sample, int sampleRate)
{
    // The phase comes from the absolute sample index, so blocks made separately join without a
    // jump.
    return float(0.3 * std::sin(2.0 * M_PI * 440.0 * double(sample) / double(sampleRate)));
}
