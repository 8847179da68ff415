#pragma once

#include <QColor>

class QPainter;
class BufferedProgressSlider;

// Draws the track of an BufferedProgressSlider: the rest of the track, the buffered part, the played part
// and the round thumb, each over the one before.
class SliderTrackPainter {
public:
    explicit SliderTrackPainter(const BufferedProgressSlider* slider) : slider_(slider) {}

    void drawLayer(QPainter& context) const;

    double centerY = 0;
    double lineLength = 0;
    double lineWidth = 0;
    double sliderDiameter = 0;
    double middleValue = 0;
    QColor sliderColor;
    QColor maxColor;
    QColor middleColor;
    QColor minColor;

private:
    const BufferedProgressSlider* slider_;
};
