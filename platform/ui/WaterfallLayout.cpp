#include "platform/ui/WaterfallLayout.h"

#include "platform/ui/CollectionView.h"

#include <algorithm>

qreal WaterfallLayout::columnWidth(qreal viewWidth) const
{
    const int columns = qMax(1, columnCount);
    const qreal inner = viewWidth - sectionInset.left() - sectionInset.right() - (columns - 1) * columnSpacing;
    return qMax<qreal>(0, inner / columns);
}

void WaterfallLayout::prepare(CollectionView& view)
{
    frames_.clear();
    headers_.clear();
    columns_.assign(size_t(qMax(1, columnCount)), {});
    qreal top = 0;
    const int sections = view.numberOfSectionsInSource();
    for (int s = 0; s < sections; ++s)
        top = placeSection(view, s, top);
    contentSize_ = QSizeF(view.width(), top);
}

qreal WaterfallLayout::placeSection(CollectionView& view, int section, qreal top)
{
    const qreal width = view.width();
    const qreal headerHeight = view.heightForHeaderInSource(section);
    headers_.push_back(headerHeight > 0 ? QRectF(0, top, width, headerHeight) : QRectF());
    top += headerHeight + sectionInset.top();

    const qreal column = columnWidth(width);
    std::vector<qreal> heights(columns_.size(), top);
    const int items = view.numberOfItemsInSource(section);
    std::vector<QRectF> frames;
    frames.reserve(size_t(items));
    for (int i = 0; i < items; ++i) {
        const auto shortest = std::min_element(heights.begin(), heights.end());
        const size_t c = size_t(shortest - heights.begin());
        const qreal height = view.sizeForItemInSource({section, i}, QSizeF(column, column)).height();
        const QRectF frame(sectionInset.left() + c * (column + columnSpacing), *shortest, column, height);
        frames.push_back(frame);
        columns_[c].push_back({frame.top(), frame.bottom(), {section, i}});
        *shortest = frame.bottom() + interitemSpacing;
    }
    frames_.push_back(std::move(frames));
    // The spacing after a column's last item is not part of the section.
    qreal bottom = top;
    for (size_t c = 0; c < heights.size(); ++c)
        bottom = std::max(bottom, heights[c] > top ? heights[c] - interitemSpacing : top);
    return bottom + sectionInset.bottom();
}

QRectF WaterfallLayout::frameForItem(const IndexPath& path) const
{
    if (path.section < 0 || path.section >= int(frames_.size()) || path.row < 0
        || path.row >= int(frames_[size_t(path.section)].size()))
        return {};
    return frames_[size_t(path.section)][size_t(path.row)];
}

QList<IndexPath> WaterfallLayout::itemsInRect(const QRectF& rect) const
{
    QList<IndexPath> found;
    for (const auto& column : columns_) {
        auto it = std::lower_bound(column.begin(), column.end(), rect.top(),
                                   [](const Placed& placed, qreal top) { return placed.bottom <= top; });
        for (; it != column.end() && it->top < rect.bottom(); ++it)
            found.append(it->path);
    }
    return found;
}

QRectF WaterfallLayout::frameForHeader(int section) const
{
    return section >= 0 && section < int(headers_.size()) ? headers_[size_t(section)] : QRectF();
}

QList<int> WaterfallLayout::headersInRect(const QRectF& rect) const
{
    QList<int> found;
    for (size_t s = 0; s < headers_.size(); ++s)
        if (!headers_[s].isNull() && headers_[s].intersects(rect))
            found.append(int(s));
    return found;
}
