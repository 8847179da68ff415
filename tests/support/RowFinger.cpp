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
    const int middle = widget->mapTo(driver_.window(), widget->rect().center()).y();
    const int bottom = bottom_ ? bottom_() : driver_.window()->height();
    return middle >= 0 && middle < bottom;
}

QWidget* RowFinger::dragUntilShown(const Find& list, const Find& find, int strokes)
{
    for (int stroke = 0;; ++stroke) {
        if (QWidget* found = find(); shows(found))
            return found;
        QWidget* scroller = list();
        if (stroke == strokes || !scroller)
            return nullptr;
        const QPoint middle = scroller->mapTo(driver_.window(), scroller->rect().center());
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
