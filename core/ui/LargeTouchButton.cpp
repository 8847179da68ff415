/*
 * Lets a small button be pressed from the margin around it. The button filters its parent's
 * events: a left press in the margin shows it down and is kept from the parent, and the release
 * that follows clicks it if still inside. Presses on the button itself take QPushButton's own path
 * through hitButton, which applies the same test.
 */
#include "core/ui/LargeTouchButton.h"

#include <QMouseEvent>

LargeTouchButton::LargeTouchButton(QWidget* parent) : QPushButton(parent)
{
    watchParent();
}

QRectF LargeTouchButton::touchArea() const
{
    // A button 20 wide gets (44 - 20) / 2 = 12, so its area runs from -12 to 32; one 60 wide gets
    // 0.
    const qreal dx = qMax(0, minimumTouch - width()) / 2.0;
    const qreal dy = qMax(0, minimumTouch - height()) / 2.0;
    return QRectF(rect()).adjusted(-dx, -dy, dx, dy);
}

bool LargeTouchButton::pointInside(const QPointF& point) const
{
    const QRectF area = touchArea();
    // Left and top edges are inside, right and bottom edges are not.
    return point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top() && point.y() < area.bottom();
}

bool LargeTouchButton::hitButton(const QPoint& pos) const
{
    return pointInside(pos);
}

bool LargeTouchButton::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return QPushButton::event(event);
}

void LargeTouchButton::watchParent()
{
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = parentWidget();
    if (watched_)
        watched_->installEventFilter(this);
}

bool LargeTouchButton::eventFilter(QObject* watched, QEvent* event)
{
    // A button that takes no touches (too faint to see) takes none through its margin either.
    if (watched != watched_ || !isVisible() || !isEnabled() || testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The filtered event is in the parent's coordinates, while pointInside expects the button's.
    const QPointF local = mouse->position() - QPointF(pos());
    if (event->type() == QEvent::MouseButtonPress) {
        marginPressed_ = mouse->button() == Qt::LeftButton && pointInside(local);
        if (marginPressed_)
            setDown(true);
        return marginPressed_;
    }
    if (!marginPressed_)
        return false;
    marginPressed_ = false;
    setDown(false);
    if (pointInside(local))
        click();
    return true;
}
