#pragma once

#include <QImage>
#include <QRect>

// The moving picture of the test-pattern camera: colour bars drifting sideways, a red square in
// the middle and a green one right above it, so a copy that was turned, shifted or cropped off
// centre shows it. Coordinates are those of the upright picture.
class TestPattern {
public:
    static QRgb colourAt(int x, int y, QSize size, double seconds);
    static QImage picture(QSize size, double seconds);
    static QRect centreMark(QSize size);
    static QRect upperMark(QSize size);
    // Whether a pixel read back from a copy is the red or the green of the marks.
    static bool isCentreColour(QRgb pixel);
    static bool isUpperColour(QRgb pixel);
    // The tone: a 440 Hz sine at a third of full scale.
    static float toneAt(qint64 sample, int sampleRate);
};
