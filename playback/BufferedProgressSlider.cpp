#include "playback/BufferedProgressSlider.h"

#include "core/ui/Look.h"
#include "platform/ui/TouchRouter.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

BufferedProgressSlider::BufferedProgressSlider(QWidget* parent)
    : QWidget(parent), delegate_(std::make_unique<SliderTrackPainter>(this))
{
    setObjectName(QStringLiteral("slider"));
    TouchRouter::keepDrags(this);
    delegate_->maxColor = maxColor();
    delegate_->middleColor = middleColor();
    delegate_->minColor = minColor();
    delegate_->sliderDiameter = sliderDiameter();
    delegate_->sliderColor = sliderColor();
    delegate_->lineWidth = lineWidth();
    update();
}

BufferedProgressSlider::~BufferedProgressSlider() = default;

void BufferedProgressSlider::setValue(double value)
{
    value_ = value;
    thumbOffset_ = travel() * value;
    update();
    if (valueChangeBlock_)
        valueChangeBlock_(this);
}

void BufferedProgressSlider::setMiddleValue(double middleValue)
{
    middleValue_ = middleValue;
    delegate_->middleValue = middleValue;
    update();
}

void BufferedProgressSlider::setLineWidth(double width)
{
    lineWidth_ = width;
    delegate_->lineWidth = width;
}

void BufferedProgressSlider::setSliderDiameter(double diameter)
{
    sliderDiameter_ = diameter;
    delegate_->sliderDiameter = diameter;
}

QColor BufferedProgressSlider::sliderColor() const
{
    return sliderColor_.isValid() ? sliderColor_ : QColor(Qt::white);
}
QColor BufferedProgressSlider::minColor() const
{
    return minColor_.isValid() ? minColor_ : Look::blue;
}
QColor BufferedProgressSlider::middleColor() const
{
    return middleColor_.isValid() ? middleColor_ : QColor(Qt::darkGray);
}
QColor BufferedProgressSlider::maxColor() const
{
    return maxColor_.isValid() ? maxColor_ : QColor(Qt::white);
}

void BufferedProgressSlider::setSliderColor(const QColor& color)
{
    sliderColor_ = color;
    delegate_->sliderColor = color;
}
void BufferedProgressSlider::setMinColor(const QColor& color)
{
    minColor_ = color;
    delegate_->minColor = color;
}
void BufferedProgressSlider::setMiddleColor(const QColor& color)
{
    middleColor_ = color;
    delegate_->middleColor = color;
}
void BufferedProgressSlider::setMaxColor(const QColor& color)
{
    maxColor_ = color;
    delegate_->maxColor = color;
}

void BufferedProgressSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    delegate_->drawLayer(painter);
}

void BufferedProgressSlider::resizeEvent(QResizeEvent*)
{
    delegate_->centerY = height() / 2.0;
    delegate_->lineLength = width();
    update();
}

void BufferedProgressSlider::pan(double translation, PanState state)
{
    const double a = travel();
    thumbOffset_ = std::min(std::max(thumbOffset_ + translation, 0.0), std::max(a, 0.0));
    const double offset = thumbOffset_;
    setValue(a > 0 ? offset / a : 0);
    thumbOffset_ = offset;
    if (state == PanState::Ended && finishChangeBlock_)
        finishChangeBlock_(this);
    else if (draggingSliderBlock_)
        draggingSliderBlock_(this);
}

void BufferedProgressSlider::tap(double x)
{
    const double a = travel();
    setValue(a > 0 ? x / a : 0);
    thumbOffset_ = x;
    update();
    if (finishChangeBlock_)
        finishChangeBlock_(this);
}

void BufferedProgressSlider::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    panning_ = false;
    pressPoint_ = lastPoint_ = event->position();
}

void BufferedProgressSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    const QPointF point = event->position();
    if (!panning_) {
        if ((point - pressPoint_).manhattanLength() < 3)
            return;
        panning_ = true;
        lastPoint_ = point;
        return pan(point.x() - pressPoint_.x(), PanState::Began);
    }
    const double translation = point.x() - lastPoint_.x();
    lastPoint_ = point;
    pan(translation, PanState::Changed);
}

void BufferedProgressSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    pressed_ = false;
    if (panning_) {
        panning_ = false;
        return pan(event->position().x() - lastPoint_.x(), PanState::Ended);
    }
    tap(event->position().x());
}
