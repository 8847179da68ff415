/*
 * Moves a widget vertically by rounding an interpolated y at each animation step; x is read afresh
 * each time, so sideways moves made meanwhile survive.
 */
#include "platform/ui/SlideAnimation.h"

#include "platform/ui/ClockAnimation.h"

#include <QPointer>
#include <QWidget>
#include <cmath>

void SlideAnimation::moveTopTo(QWidget* view, int y, qint64 durationMs)
{
    const int from = view->y();
    if (from == y)
        return;
    QPointer<QWidget> target(view);
    ClockAnimation::run(view, durationMs, true, [target, from, y](qreal progress) {
        if (target)
            target->move(target->x(), int(std::lround(from + (y - from) * progress)));
    });
}
