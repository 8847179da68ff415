/*
 * Recognises a long press from the mouse events of one view, without consuming any. A left press
 * schedules a task on the Clock; pending_ is non-zero while it waits, and began_ is true from
 * Began until the release.
 */
#include "platform/ui/LongPressRecognizer.h"

#include <QMouseEvent>
#include <QWidget>

LongPressRecognizer* LongPressRecognizer::attach(QWidget* view, qint64 minimumPressMs, Action action)
{
    return new LongPressRecognizer(view, minimumPressMs, std::move(action));
}

LongPressRecognizer* LongPressRecognizer::on(QWidget* view)
{
    return view->findChild<LongPressRecognizer*>(QString(), Qt::FindDirectChildrenOnly);
}

LongPressRecognizer::LongPressRecognizer(QWidget* view, qint64 minimumPressMs, Action action)
    : QObject(view), view_(view), minimumPressMs_(minimumPressMs), action_(std::move(action))
{
    view->installEventFilter(this);
}

void LongPressRecognizer::detach()
{
    // Cancels the waiting task first. Dropping the parent means on() no longer finds this object,
    // while deleteLater() allows a call from inside the action.
    reset();
    view_->removeEventFilter(this);
    deleteLater();
    setParent(nullptr);
}

void LongPressRecognizer::reset()
{
    if (pending_)
        Clock::current().cancel(pending_);
    pending_ = 0;
    began_ = false;
}

bool LongPressRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_)
        return false;
    // Only mouse events are read as such: the view gets every other kind through here too.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton || !view_->isEnabled())
            break;
        reset();
        pressedAt_ = mouse->position().toPoint();
        pending_ = Clock::current().schedule(minimumPressMs_, this, [this]() {
            // With pending_ cleared, later movement no longer cancels: the distance limit applies
            // only before Began.
            pending_ = 0;
            began_ = true;
            action_(State::Began);
        });
        break;
    case QEvent::MouseMove:
        // The distance is horizontal plus vertical: 5 and 5 make 10 and still count as still, 6
        // and 5 make 11 and cancel.
        if (pending_ && (mouse->position().toPoint() - pressedAt_).manhattanLength() > allowableMovement)
            reset();
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton)
            break;
        if (began_) {
            // Cleared before the action runs, so the action finds no press in progress.
            reset();
            action_(State::Ended);
        }
        reset();
        break;
    default:
        break;
    }
    return false;
}
