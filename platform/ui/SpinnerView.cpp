/*
 * Draws a three-quarter arc whose angle follows a repeating clock animation, and moves on to the
 * next colour with each completed turn.
 */
#include "platform/ui/SpinnerView.h"

#include "platform/ui/ClockAnimation.h"

#include <QPainter>
#include <QPainterPath>

SpinnerView::SpinnerView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

SpinnerView::~SpinnerView()
{
    stopAnimation();
}

void SpinnerView::setColors(const QList<QColor>& colors)
{
    // An empty list is ignored because painting takes turn_ modulo the list's size.
    if (!colors.isEmpty())
        colors_ = colors;
    update();
}

void SpinnerView::startAnimation()
{
    if (isAnimating())
        return;
    delete animation_.data();
    animation_ = ClockAnimation::loop(this, turnMs, 0, [this](qreal t) {
        // Progress below the previous value means the loop has wrapped: 0.01 after 0.98 adds a
        // turn.
        if (t < angle_ / 360.0)
            ++turn_;
        angle_ = t * 360.0;
        update();
    });
}

void SpinnerView::stopAnimation()
{
    if (animation_)
        animation_->stop();
}

bool SpinnerView::isAnimating() const
{
    return animation_ && animation_->isRunning();
}

void SpinnerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int pen = qMax(2, width() / 10);
    QPen arcPen(colors_[turn_ % colors_.size()], pen, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arcPen);
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    // Qt counts arc angles anticlockwise in sixteenths of a degree, so the minus makes it turn
    // clockwise.
    painter.drawArc(box, int(-angle_ * 16), 270 * 16);
}
