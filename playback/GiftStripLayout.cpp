/*
 * Places the items of section 0 in one row; prepare stores the count that contentSize and
 * itemsInRect rely on, so it has to run first.
 */
#include "playback/GiftStripLayout.h"

#include "platform/ui/CollectionView.h"

#include <cmath>

void GiftStripLayout::prepare(CollectionView& view)
{
    count_ = view.numberOfSectionsInSource() > 0 ? view.numberOfItemsInSource(0) : 0;
}

QSizeF GiftStripLayout::contentSize() const
{
    // Without this case an empty strip would subtract a spacing.
    if (count_ == 0)
        return {0, itemSize_.height()};
    return {leftInset + count_ * itemSize_.width() + (count_ - 1) * spacing, itemSize_.height()};
}

QRectF GiftStripLayout::frameForItem(const IndexPath& path) const
{
    return {leftInset + path.item() * (itemSize_.width() + spacing), 0, itemSize_.width(), itemSize_.height()};
}

QList<IndexPath> GiftStripLayout::itemsInRect(const QRectF& rect) const
{
    QList<IndexPath> items;
    const qreal pitch = itemSize_.width() + spacing;
    // With items 44 wide, x from 100 to 200 gives the range 0 to 4, of which intersects keeps 1, 2
    // and 3.
    const int first = qMax(0, int(std::floor((rect.left() - leftInset - itemSize_.width()) / pitch)));
    const int last = qMin(count_ - 1, int(std::ceil((rect.right() - leftInset) / pitch)));
    for (int i = first; i <= last; ++i)
        if (frameForItem(IndexPath::forItem(i)).intersects(rect))
            items.append(IndexPath::forItem(i));
    return items;
}
