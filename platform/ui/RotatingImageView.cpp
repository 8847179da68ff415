/*
 * Runs a looping animation that sets the angle and schedules a repaint, and paints the image
 * turned by that angle. startRotating() stops and deletes the previous animation first, so two
 * never write the angle together.
 */
#include "platform/ui/RotatingImageView.h"

#include "platform/ui/ClockAnimation.h"

#include <QPainter>

RotatingImageView::RotatingImageView(const QPixmap& image, QWidget* parent) : QWidget(parent), image_(image)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

RotatingImageView::~RotatingImageView()
{
    // The animation's callback writes to this view, so it has to stop first.
    stopRotating();
}

void RotatingImageView::startRotating(qint64 turnMs, int repeats)
{
    stopRotating();
    delete animation_.data();
    animation_ = ClockAnimation::loop(this, turnMs, repeats, [this](qreal t) {
        // A quarter of the turn, t = 0.25, gives 90 degrees.
        angle_ = t * 360.0;
        update();
    });
}

void RotatingImageView::stopRotating()
{
    if (animation_)
        animation_->stop();
}

bool RotatingImageView::isRotating() const
{
    return animation_ && animation_->isRunning();
}

void RotatingImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the centre for the turn and back again; without this the image would
    // swing about its top left corner.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angle_);
    painter.translate(-width() / 2.0, -height() / 2.0);
    painter.drawPixmap(rect(), image_);
}
