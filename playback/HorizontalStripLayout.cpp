/*
 * Computes each frame of a one-row strip from its index alone, so only the item count is stored,
 * by prepare, which must run before contentSize and itemsInRect.
 */
#include "playback/HorizontalStripLayout.h"

#include "platform/ui/CollectionView.h"

#include <cmath>

void HorizontalStripLayout::prepare(CollectionView& view)
{
    count_ = view.numberOfSectionsInSource() > 0 ? view.numberOfItemsInSource(0) : 0;
}

QSizeF HorizontalStripLayout::contentSize() const
{
    if (count_ == 0)
        return {0, itemSize_.height()};
    // Three items of 44 with inset and spacing 10 give 10 + 132 + 20 = 162.
    return {leftInset_ + count_ * itemSize_.width() + (count_ - 1) * spacing_, itemSize_.height()};
}

QRectF HorizontalStripLayout::frameForItem(const IndexPath& path) const
{
    return {leftInset_ + path.item() * (itemSize_.width() + spacing_), 0, itemSize_.width(), itemSize_.height()};
}

QList<IndexPath> HorizontalStripLayout::itemsInRect(const QRectF& rect) const
{
    QList<IndexPath> items;
    const qreal pitch = itemSize_.width() + spacing_;
    // The range is rounded outwards and limited to existing items; with none, last is -1 and the
    // loop doesn't run.
    const int first = qMax(0, int(std::floor((rect.left() - leftInset_ - itemSize_.width()) / pitch)));
    const int last = qMin(count_ - 1, int(std::ceil((rect.right() - leftInset_) / pitch)));
    for (int i = first; i <= last; ++i)
        if (frameForItem(IndexPath::forItem(i)).intersects(rect))
            items.append(IndexPath::forItem(i));
    return items;
}
