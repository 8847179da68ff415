/*
 * Sums the heights of items gained or lost, spacing included.
 */
#include "platform/ui/ItemsChange.h"

#include "platform/ui/CollectionView.h"

qreal ItemsChange::grownHeight(CollectionView& view, QSizeF fallback, qreal spacing,
                               const std::function<QRectF(int item)>& oldFrame) const
{
    qreal grown = 0;
    // At most one loop runs: going from 5 items to 3 skips this one and subtracts the old heights
    // at from and from + 1.
    for (int i = from; i < from + (newItems - oldItems); ++i)
        grown += view.sizeForItemInSource({section, i}, fallback).height() + spacing;
    for (int i = from; i < from + (oldItems - newItems); ++i) {
        const QRectF frame = oldFrame(i);
        grown -= (frame.isNull() ? fallback.height() : frame.height()) + spacing;
    }
    return grown;
}
