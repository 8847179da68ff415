/*
 * Turns drags over a picture thumb into whole-number positions from 0 to the maximum. A press
 * decides whether the touch is the slider's or goes to the pass-through handler; later moves run
 * through valueAt and setValue and are reported by valueChanged. setValue clamps against maximum_,
 * so the maximum has to be set before the value.
 */
#include "recording/CoverSlider.h"

#include "core/ui/Look.h"
#include "platform/ui/TouchRouter.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

CoverSlider::CoverSlider(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("coverSlider"));
    TouchRouter::keepDrags(this);
}

// Emits nothing: valueChanged comes from drags, so code may set the value without hearing itself.
void CoverSlider::setValue(int value)
{
    value_ = qBound(0, value, maximum_);
    update();
}

void CoverSlider::setThumbPicture(const QImage& thumb)
{
    thumb_ = thumb;
    update();
}

QImage CoverSlider::thumbPicture(const QImage& frame)
{
    if (frame.isNull())
        return {};
    const int h = thumbHeight(frame.size());
    QImage thumb =
        frame.scaled(61, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&thumb);
    painter.setPen(QPen(Look::progressBlue, 4));
    // The pen is centred on its path, so a 4-wide line inset by 2 covers the outer 4 pixels.
    painter.drawRect(QRectF(thumb.rect()).adjusted(2, 2, -2, -2));
    return thumb;
}

int CoverSlider::thumbHeight(QSize frame)
{
    // A 720 x 1280 frame gives 61 * 1280 / 720 = 108.4, so 108.
    return frame.isEmpty() ? 0 : int(std::lround(61.0 * frame.height() / frame.width()));
}

double CoverSlider::thumbX() const
{
    return maximum_ > 0 ? double(value_) / maximum_ * width() : 0;
}

bool CoverSlider::takesTouchAt(double x) const
{
    return x < thumbX() + 30 && x > thumbX() - 30;
}

int CoverSlider::valueAt(double x) const
{
    // Rounds down: with width 300 and maximum 10, x = 299 gives 9.97 and so 9.
    return width() > 0 ? qBound(0, int(x / width() * maximum_), maximum_) : 0;
}

void CoverSlider::mousePressEvent(QMouseEvent* event)
{
    dragging_ = takesTouchAt(event->position().x());
    if (!dragging_ && passThrough_)
        passThrough_(event->position().toPoint());
}

void CoverSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const int value = valueAt(event->position().x());
    if (value == value_)
        return;
    setValue(value);
    Q_EMIT valueChanged(value_);
}

void CoverSlider::paintEvent(QPaintEvent*)
{
    if (thumb_.isNull())
        return;
    QPainter painter(this);
    // The picture stops at the edges: 61 wide with value 0 it would start at -30.5, and is drawn
    // at 0.
    const double x = qBound(0.0, thumbX() - thumb_.width() / 2.0, double(width() - thumb_.width()));
    painter.drawImage(QPointF(x, (height() - thumb_.height()) / 2.0), thumb_);
}
