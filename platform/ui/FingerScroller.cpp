/*
 * Turns the viewport's left-button mouse events into scrolling or a tap. A press records the
 * finger's position and both scroll bar values, moves set the bars relative to that record, and a
 * release reports a tap if no drag began. Events handled here are consumed, so the viewport
 * doesn't get them.
 */
#include "platform/ui/FingerScroller.h"

#include "platform/ui/TouchRouter.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

FingerScroller::FingerScroller(QAbstractScrollArea* area, Tapped tapped)
    : QObject(area), area_(area), viewport_(area->viewport()), tapped_(std::move(tapped))
{
    viewport_->installEventFilter(this);
}

FingerScroller* FingerScroller::attach(QAbstractScrollArea* area, Tapped tapped)
{
    return new FingerScroller(area, std::move(tapped));
}

bool FingerScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (viewport_.isNull() || watched != viewport_.data())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressed_ = true;
        dragging_ = false;
        pressedAt_ = mouse->globalPosition().toPoint();
        pressedValues_ = {area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()};
        return true;
    }
    case QEvent::MouseMove: {
        if (!pressed_)
            return false;
        // Measured from the press, not from the last move, so no error builds up: pressed with the
        // bar at 50, a finger 40 points higher sets it to 90.
        const QPoint moved = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - pressedAt_;
        // Once a drag, it stays one until the next press, even if the finger comes back to where
        // it started.
        dragging_ = dragging_ || TouchRouter::isDrag(moved);
        if (dragging_) {
            // The scroll bars keep the content inside the area.
            area_->horizontalScrollBar()->setValue(pressedValues_.x() - moved.x());
            area_->verticalScrollBar()->setValue(pressedValues_.y() - moved.y());
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!pressed_)
            return false;
        pressed_ = false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A finger that slid off the viewport without becoming a drag is no tap either.
        if (!dragging_ && tapped_ && viewport_->rect().contains(at))
            tapped_(at);
        return true;
    }
    default:
        return false;
    }
}
