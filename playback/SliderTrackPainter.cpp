/*
 * Paints a slider's track as three lines at one height and then the thumb, using the public fields
 * and the slider's current thumb offset.
 */
#include "playback/SliderTrackPainter.h"

#include "playback/BufferedProgressSlider.h"

#include <QPainter>
#include <QPainterPath>

namespace {
void strokeLine(QPainter& context, QPointF from, QPointF to, const QColor& color, double width)
{
    QPainterPath path(from);
    path.lineTo(to);
    path.closeSubpath();
    context.strokePath(path, QPen(color, width));
}
}

void SliderTrackPainter::drawLayer(QPainter& context) const
{
    const double x = slider_->thumbOffset();
    const double d = sliderDiameter;
    const double y = centerY;
    const double length = lineLength;
    context.setRenderHint(QPainter::Antialiasing);
    strokeLine(context, {x + d, y}, {length, y}, maxColor, lineWidth);
    // Buffered share of the full length: 0.5 of 200 ends at 100.
    strokeLine(context, {0, y}, {middleValue * length, y}, middleColor, lineWidth);
    strokeLine(context, {0, y}, {x, y}, minColor, lineWidth);
    context.setPen(Qt::NoPen);
    context.setBrush(sliderColor);
    // x is the thumb's left edge, so the played line stops there and the rest begins at x + d.
    context.drawEllipse(QRectF(x, y - d / 2, d, d));
}
