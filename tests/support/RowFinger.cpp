/*
 * Looks for a widget, drags the list when it isn't reachable, settles, and looks again, since both
 * callbacks may give other widgets after a stroke.
 */
#include "tests/support/RowFinger.h"

#include <QWidget>

RowFinger::RowFinger(ScreenDriver driver, std::function<void()> settle, std::function<int()> bottom)
    : driver_(driver), settle_(std::move(settle)), bottom_(std::move(bottom))
{
}

bool RowFinger::shows(const QWidget* widget) const
{
    if (!widget || !ScreenDriver::isShown(widget))
        return false;
    const QPoint middle = widget->mapTo(driver_.window(), widget->rect().center());
    const int bottom = bottom_ ? bottom_() : driver_.window()->height();
    if (middle.y() < 0 || middle.y() >= bottom)
        return false;
    // A bar pinned over the list (a comment input, a toolbar) hides what lies under it from the
    // finger: the tap would land on the bar.
    const QWidget* drawn = driver_.window()->childAt(middle);
    // A child drawn at the middle counts as the widget itself. A middle beyond the window's sides
    // finds no child, so it fails here.
    return drawn == widget || widget->isAncestorOf(drawn);
}

QWidget* RowFinger::dragUntilShown(const Find& list, const Find& find, int strokes)
{
    // The look comes before the limit, so 6 strokes allow 7 looks, the last after the final
    // settle.
    for (int stroke = 0;; ++stroke) {
        if (QWidget* found = find(); shows(found))
            return found;
        QWidget* scroller = list();
        if (stroke == strokes || !scroller)
            return nullptr;
        const QPoint middle = scroller->mapTo(driver_.window(), scroller->rect().center());
        // A list 400 high is dragged from 100 below its middle to 100 above.
        const QPoint quarter(0, scroller->height() / 4);
        driver_.drag(middle + quarter, middle - quarter);
        settle_();
    }
}

bool RowFinger::dragAndTap(const Find& list, const Find& find, int strokes)
{
    QWidget* found = dragUntilShown(list, find, strokes);
    const bool tapped = found && driver_.tap(found);
    settle_();
    return tapped;
}
