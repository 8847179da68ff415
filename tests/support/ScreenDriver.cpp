/*
 * Turns object names and window points into real Qt mouse and key events. A tap by name is
 * resolved to a point and ends in tapAt(), where the topmost child under that point takes the
 * click. press(), moveTo() and release() form one gesture and must come in that order, since they
 * share the pressed widget and the finger's last position. Queued events run before each gesture
 * call returns, so a caller can check the result at once.
 */
#include "tests/support/ScreenDriver.h"

#include "platform/ui/AlertView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

ScreenDriver::ScreenDriver(QWidget* window) : window_(window) {}

bool ScreenDriver::isShown(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    // Any overlap with its own window is enough: in a window 375 wide, a widget starting at x =
    // 370 counts as shown, one starting at x = 375 does not.
    const QWidget* top = widget->window();
    const QRect onWindow(widget->mapTo(top, QPoint(0, 0)), widget->size());
    return onWindow.intersects(top->rect());
}

bool ScreenDriver::tap(const QString& name)
{
    return tap(find(name));
}

bool ScreenDriver::tapAlertButton(const QString& title)
{
    for (AlertView* alert : window_->findChildren<AlertView*>())
        for (int i = 0; alert->button(i); ++i)
            if (isShown(alert->button(i)) && alert->button(i)->text() == title)
                return tap(alert->button(i));
    return false;
}

bool ScreenDriver::tap(QWidget* widget, QPoint offset)
{
    if (!isShown(widget))
        return false;
    // The offset (-1, -1) stands for the middle of the widget.
    const QPoint local = offset == QPoint(-1, -1) ? widget->rect().center() : offset;
    tapAt(widget->mapTo(widget->window(), local));
    return true;
}

QWidget* ScreenDriver::tapAt(QPoint windowPoint)
{
    QWidget* target = window_->childAt(windowPoint);
    if (!target)
        target = window_;
    const QPoint local = target->mapFrom(window_, windowPoint);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
    QCoreApplication::processEvents();
    return target;
}

void ScreenDriver::drag(QPoint from, QPoint to, int steps)
{
    press(from);
    moveTo(to, steps);
    release();
}

QWidget* ScreenDriver::press(QPoint windowPoint)
{
    QWidget* target = window_->childAt(windowPoint);
    if (!target)
        target = window_;
    // A guarded pointer: it turns null if a handler deletes the widget in mid-gesture, which ends
    // the loop in moveTo() and makes release() send nothing.
    pressed_ = target;
    fingerAt_ = windowPoint;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window_, windowPoint));
    QCoreApplication::processEvents();
    return target;
}

void ScreenDriver::moveTo(QPoint windowPoint, int steps)
{
    const QPoint from = fingerAt_;
    for (int i = 1; i <= steps && pressed_; ++i) {
        // The widget first pressed keeps getting the finger, wherever it goes.
        QWidget* target = pressed_;
        // Multiplied before dividing, so that rounding does not add up and the last step lands on
        // the target: 10 points in 8 steps end at 10, while 10 / 8 rounded to 1 would end at 8.
        const QPoint at = from + (windowPoint - from) * i / steps;
        const QPoint local = target->mapFrom(window_, at);
        QMouseEvent move(QEvent::MouseMove, local, at, target->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        fingerAt_ = at;
    }
    QCoreApplication::processEvents();
}

QWidget* ScreenDriver::release()
{
    QWidget* target = pressed_;
    pressed_ = nullptr;
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window_, fingerAt_));
    QCoreApplication::processEvents();
    return target;
}

QWidget* ScreenDriver::hold(QPoint windowPoint, qint64 ms, const std::function<void(qint64)>& advance)
{
    press(windowPoint);
    // The clock moves while the button is still down, so timers that wait for a long press come
    // due before the release.
    advance(ms);
    return release();
}

bool ScreenDriver::type(const QString& name, const QString& text)
{
    QWidget* input = find(name);
    if (!isShown(input))
        return false;
    input->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(input, text);
    QCoreApplication::processEvents();
    return true;
}

QString ScreenDriver::text(const QString& name) const
{
    QWidget* widget = find(name);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return plain->toPlainText();
    // Also reached when no widget has that name, so an empty result does not tell a missing widget
    // from an empty one.
    return {};
}
