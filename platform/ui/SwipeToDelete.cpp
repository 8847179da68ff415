/*
 * Compares a press with its release and, after a long enough leftward move, asks the table to show
 * the delete button of the pressed row.
 */
#include "platform/ui/SwipeToDelete.h"

#include "platform/ui/TableView.h"

#include <QMouseEvent>

SwipeToDelete::SwipeToDelete(TableView* table) : QObject(table), table_(table)
{
    table->installEventFilter(this);
}

bool SwipeToDelete::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != table_)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        pressed_ = static_cast<QMouseEvent*>(event)->position();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const QPointF delta = static_cast<QMouseEvent*>(event)->position() - pressed_;
        // A move of (-60, 20) counts; (-60, 30) is too steep.
        if (delta.x() <= -minimumSwipe && std::abs(delta.y()) < std::abs(delta.x()) / 2) {
            // Adding the offset turns the widget point into a content point.
            table_->showDeleteButton(table_->indexPathForRowAt(pressed_ + table_->contentOffset()));
        }
    }
    return false;
}
