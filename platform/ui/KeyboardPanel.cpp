/*
 * Slides a grey strip up from the bottom edge of its parent and back down, following
 * KeyboardService's systemKeyboardChanged signal. Each animation step, like place() after a
 * resize, ends in showPart(), which stores the visible part and derives position and visibility
 * from it.
 */
#include "platform/ui/KeyboardPanel.h"

#include "platform/ui/ClockAnimation.h"
#include "platform/ui/KeyboardService.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

KeyboardPanel::KeyboardPanel(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("keyboardPanel"));
    KeyboardService& keyboard = KeyboardService::shared();
    connect(&keyboard, &KeyboardService::systemKeyboardChanged, this, &KeyboardPanel::slide);
    // A window made while the keyboard is up finds it there already.
    showPart(keyboard.isSystemKeyboardUp() ? KeyboardService::height() : 0);
}

void KeyboardPanel::place()
{
    showPart(part_);
}

// The keyboard may turn back before a slide ends: the new slide starts where the panel is.
void KeyboardPanel::slide(bool up)
{
    // An earlier animation left running would keep calling showPart() against the new one. The
    // QPointer reads null once its animation is gone, and deleting null does nothing.
    delete slide_.data();
    const int from = part_;
    const int to = up ? KeyboardService::height() : 0;
    slide_ = ClockAnimation::run(this, KeyboardService::slideMs, true, [this, from, to](qreal progress) {
        showPart(int(std::lround(from + (to - from) * progress)));
    });
}

void KeyboardPanel::showPart(int part)
{
    part_ = part;
    const QWidget* window = parentWidget();
    // The panel keeps its full height: with 100 of 216 points showing in a 568-point window, its
    // top sits at 468 and the rest is clipped.
    setGeometry(0, window->height() - part, window->width(), KeyboardService::height());
    setVisible(part > 0);
}

void KeyboardPanel::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), grey);
}

bool KeyboardPanel::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}
