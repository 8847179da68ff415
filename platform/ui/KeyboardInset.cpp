/*
 * Answers the keyboard's show and hide signals by growing and shrinking a scroll view's bottom
 * inset, with added_ holding the room given so far, 0 when none.
 */
#include "platform/ui/KeyboardInset.h"

#include "platform/ui/KeyboardService.h"
#include "platform/ui/ScrollView.h"

#include <QApplication>

KeyboardInset* KeyboardInset::attach(ScrollView* view)
{
    return new KeyboardInset(view);
}

KeyboardInset::KeyboardInset(ScrollView* view) : QObject(view), view_(view)
{
    connect(&KeyboardService::shared(), &KeyboardService::willShow, this, &KeyboardInset::shown);
    connect(&KeyboardService::shared(), &KeyboardService::willHide, this, &KeyboardInset::hidden);
}

void KeyboardInset::shown(int height)
{
    QWidget* input = QApplication::focusWidget();
    if (!input || !view_->isVisible() || !view_->isAncestorOf(input))
        return;
    // A second show while the room is there adds none, but the scroll below still runs.
    if (added_ == 0) {
        added_ = height;
        QMarginsF inset = view_->contentInset();
        inset.setBottom(inset.bottom() + added_);
        view_->setContentInset(inset);
    }
    QWidget* window = view_->window();
    // In window coordinates: an 800 high window with a 300 high keyboard has the keyboard's top at
    // 500, so an input ending at 540 needs 550 with the gap and scrolls by 50.
    const int keyboardTop = window->height() - height;
    const int inputBottom = input->mapTo(window, QPoint(0, input->height())).y() + gap;
    if (inputBottom > keyboardTop)
        view_->setContentOffset(view_->contentOffset() + QPointF(0, inputBottom - keyboardTop), true);
}

void KeyboardInset::hidden()
{
    if (added_ == 0)
        return;
    QMarginsF inset = view_->contentInset();
    // Subtracting keeps whatever else changed the inset meanwhile.
    inset.setBottom(inset.bottom() - added_);
    added_ = 0;
    view_->setContentInset(inset);
    // Content that only the keyboard's room let scroll so far comes back down with it.
    const qreal lowest = view_->maximumOffset().y();
    if (view_->contentOffset().y() > lowest)
        view_->setContentOffset(QPointF(view_->contentOffset().x(), lowest), true);
}
