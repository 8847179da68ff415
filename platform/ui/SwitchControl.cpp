/*
 * Draws a two-state button as a track with a knob, and passes its clicks on as valueChanged.
 */
#include "platform/ui/SwitchControl.h"

#include <QPainter>
#include <QPainterPath>

SwitchControl::SwitchControl(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
    // setChecked() does not send clicked, so setOn() cannot reach valueChanged by this route.
    connect(this, &QAbstractButton::clicked, this, [this](bool on) { Q_EMIT valueChanged(on); });
}

void SwitchControl::setOn(bool on)
{
    // Keeps the button's own toggled signal quiet as well.
    const QSignalBlocker quiet(this);
    setChecked(on);
}

void SwitchControl::setOnTintColor(const QColor& color)
{
    onTint_ = color;
    update();
}

void SwitchControl::setCornerRadius(qreal radius)
{
    radius_ = radius;
    update();
}

void SwitchControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(track, radius_, radius_);
    painter.setClipPath(clip);
    painter.fillPath(clip, isOn() ? onTint_ : QColor(QStringLiteral("#ffffff")));
    if (!isOn())
        painter.strokePath(clip, QPen(QColor(QStringLiteral("#e5e5ea")), 1.5));

    // At 51 x 31 the track is 30 high and the knob 27, with its left edge at 2 when off and 22
    // when on.
    const qreal knob = track.height() - 3;
    const qreal x = isOn() ? track.right() - knob - 1.5 : track.left() + 1.5;
    const QRectF knobRect(x, track.top() + 1.5, knob, knob);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.8));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
}
