#pragma once

#include <QImage>

// Some of the picture is lit: a frame the real engine decoded, not the black of a player that
// has none.
inline bool showsPicture(const QImage& frame)
{
    if (frame.isNull())
        return false;
    for (int y = 0; y < frame.height(); y += frame.height() / 8 + 1)
        for (int x = 0; x < frame.width(); x += frame.width() / 8 + 1)
            if (qGray(frame.pixel(x, y)) > 60)
                return true;
    return false;
}
