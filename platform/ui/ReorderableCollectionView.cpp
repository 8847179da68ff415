/*
 * Turns a press and drag on an item into a reorder: the press remembers the item, the first move
 * past the drag distance lifts it, later moves carry its picture and report new places to the
 * delegate, and the release glides the picture home. While lifted_ is set, moves and releases stay
 * here instead of reaching CollectionView. moving_ names the item's current path, which changes
 * with each reported move.
 */
#include "platform/ui/ReorderableCollectionView.h"

#include "platform/ui/ClockAnimation.h"
#include "platform/ui/TouchRouter.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>

ReorderableCollectionView::ReorderableCollectionView(CollectionViewLayout* layout, QWidget* parent)
    : CollectionView(layout, parent)
{
}

void ReorderableCollectionView::layoutContent()
{
    CollectionView::layoutContent();
    // The dragged item's place stays open while its picture is under the finger.
    if (lifted_)
        if (CollectionViewCell* cell = cellForItem(moving_))
            cell->hide();
}

void ReorderableCollectionView::mousePressEvent(QMouseEvent* event)
{
    pressed_ = {-1, -1};
    // lifted_ stays set until the drop has settled, so a press during that glide can't start a
    // second reorder.
    if (event->button() == Qt::LeftButton && reorder_ && !lifted_) {
        // Adding the offset turns view into content coordinates: y 30 in a list scrolled by 200 is
        // 230.
        const IndexPath path = indexPathForItemAt(event->position() + contentOffset());
        if (path.isValid() && reorder_->mayMoveItem(path)) {
            pressed_ = path;
            pressPoint_ = event->position();
        }
    }
    CollectionView::mousePressEvent(event);
}

void ReorderableCollectionView::mouseMoveEvent(QMouseEvent* event)
{
    if (!lifted_ && pressed_.isValid()) {
        const QPointF moved = event->position() - pressPoint_;
        // Lifting from the press point keeps the grip where the finger first touched; follow()
        // then catches up with the finger in this same event.
        if (TouchRouter::isDrag(moved))
            lift(pressPoint_);
    }
    if (!lifted_)
        return CollectionView::mouseMoveEvent(event);
    follow(event->position());
    event->accept();
}

void ReorderableCollectionView::mouseReleaseEvent(QMouseEvent* event)
{
    pressed_ = {-1, -1};
    if (!lifted_)
        return CollectionView::mouseReleaseEvent(event);
    drop();
    event->accept();
}

void ReorderableCollectionView::lift(QPointF point)
{
    CollectionViewCell* cell = cellForItem(pressed_);
    if (!cell)
        return;
    cancelTouch();
    moving_ = pressed_;
    // A press at (50, 70) on a cell at (40, 60) gives (10, 10), which follow() subtracts to keep
    // the grip.
    grabOffset_ = point - QPointF(cell->pos());
    auto* picture = new QLabel(this);
    picture->setObjectName("liftedItem");
    // The snapshot has to be taken before the cell is hidden, and it outlasts any reload of the
    // cells.
    picture->setPixmap(cell->grab());
    picture->setGeometry(cell->geometry());
    auto* fade = new QGraphicsOpacityEffect(picture);
    fade->setOpacity(0.8);
    picture->setGraphicsEffect(fade);
    picture->show();
    picture->raise();
    lifted_ = picture;
    cell->hide();
}

void ReorderableCollectionView::follow(QPointF point)
{
    lifted_->move((point - grabOffset_).toPoint());
    const IndexPath target = indexPathForItemAt(point + contentOffset());
    // Over its own place nothing happens, so the delegate hears of a move once per change of
    // place.
    if (!target.isValid() || target == moving_ || !reorder_->mayMoveItem(moving_, target))
        return;
    const IndexPath from = moving_;
    // Set before the reload, because layoutContent() hides the cell that moving_ names.
    moving_ = target;
    reorder_->didMoveItem(from, target);
    reloadData();
}

void ReorderableCollectionView::drop()
{
    QPointer<QLabel> picture = lifted_;
    const QPoint from = picture->pos();
    const QPoint to = layout()->frameForItem(moving_).translated(-contentOffset()).topLeft().toPoint();
    ClockAnimation::run(
        picture, dropMs, true, [picture, from, to](qreal t) { picture->move(from + (to - from) * t); },
        [this, picture]() {
            picture->deleteLater();
            // Cleared before the layout pass, which would otherwise hide the cell again;
            // deleteLater() alone leaves the pointer set for now.
            lifted_ = nullptr;
            layoutContent();
        });
}
