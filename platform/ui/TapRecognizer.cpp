/*
 * Turns a left press and release on one widget into a call of the action, by filtering that
 * widget's events. Both events are consumed, so the widget's own mouse handlers never see them.
 */
#include "platform/ui/TapRecognizer.h"

#include <QMouseEvent>
#include <QWidget>

TapRecognizer::TapRecognizer(QWidget* view, std::function<void()> action)
    : QObject(view), view_(view), action_(std::move(action))
{
    view->installEventFilter(this);
}

TapRecognizer* TapRecognizer::attach(QWidget* view, std::function<void()> action)
{
    return new TapRecognizer(view, std::move(action));
}

bool TapRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return pressed_;
    case QEvent::MouseButtonRelease: {
        if (!pressed_)
            return false;
        // Cleared before the action runs, so an action that spins an event loop finds no stale
        // press.
        pressed_ = false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (view_->rect().contains(at) && action_)
            action_();
        return true;
    }
    default:
        return false;
    }
}
