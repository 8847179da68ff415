/*
 * Places the items of section 0 as view-sized pages in one row. prepare() caches the page size and
 * the count, and the other methods answer from these alone.
 */
#include "feeds/CarouselLayout.h"

#include "platform/ui/CollectionView.h"

#include <cmath>

void CarouselLayout::prepare(CollectionView& view)
{
    page_ = view.size();
    count_ = view.numberOfSectionsInSource() > 0 ? view.numberOfItemsInSource(0) : 0;
}

QRectF CarouselLayout::frameForItem(const IndexPath& path) const
{
    if (path.section != 0 || path.item() < 0 || path.item() >= count_)
        return {};
    return QRectF(QPointF(page_.width() * path.item(), 0), page_);
}

QList<IndexPath> CarouselLayout::itemsInRect(const QRectF& rect) const
{
    QList<IndexPath> items;
    if (page_.width() <= 0)
        return items;
    const int first = qMax(0, int(std::floor(rect.left() / page_.width())));
    // With pages 320 wide, a rect from 320 to 640 gives first 1 and last 2 - 1 = 1, so a page that
    // merely touches the edge is left out.
    const int last = qMin(count_ - 1, int(std::ceil(rect.right() / page_.width())) - 1);
    for (int item = first; item <= last; ++item)
        items.append(IndexPath(0, item));
    return items;
}
