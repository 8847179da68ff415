/*
 * Lays out items by moving one cursor, held in placing_, over sections and items. placeNext moves
 * it a step: it opens a section, puts an item in a column or closes the section, keeping running
 * column heights. prepare comes first and runs the cursor to the end; itemsChanged cuts the
 * results back to the changed item and sets the cursor there. The queries push it as far as they
 * need before they read, which is why placing_ is mutable.
 */
#include "platform/ui/WaterfallLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/ItemsChange.h"

#include <algorithm>

namespace {
bool before(const IndexPath& a, const IndexPath& b)
{
    return a.section < b.section || (a.section == b.section && a.row < b.row);
}
}

qreal WaterfallLayout::columnWidth(qreal viewWidth) const
{
    const int columns = qMax(1, columnCount);
    // N columns have N - 1 gaps. At 320 wide with side insets of 10, two columns and a gap of 10,
    // inner is 320 - 20 - 10 = 290 and each column gets 145.
    const qreal inner = viewWidth - sectionInset.left() - sectionInset.right() - (columns - 1) * columnSpacing;
    return qMax<qreal>(0, inner / columns);
}

void WaterfallLayout::prepare(CollectionView& view)
{
    Placing& p = placing_;
    p = Placing();
    p.view = &view;
    p.width = view.width();
    p.sections = view.numberOfSectionsInSource();
    for (int s = 0; s < p.sections; ++s)
        p.counts.push_back(view.numberOfItemsInSource(s));
    // At least one column exists even for a columnCount of 0, since placeNext takes the smallest
    // of the column heights and itemsChanged divides by their number.
    p.columns.assign(size_t(qMax(1, columnCount)), {});
    while (placeNext()) {}
    estimatedHeight_ = p.contentSize.height();
}

void WaterfallLayout::itemsChanged(CollectionView& view, int section, int from)
{
    Placing& p = placing_;
    // Anything but a change of items in a list laid out before, at the same width, lays out anew.
    if (p.view != &view || view.width() != p.width || section < 0 || section >= p.sections
        || view.numberOfSectionsInSource() != p.sections || from < 0 || from > p.counts[size_t(section)])
        return prepare(view);
    const int oldItems = p.counts[size_t(section)];
    const int newItems = view.numberOfItemsInSource(section);
    p.counts[size_t(section)] = newItems;
    // Until it is laid out, the height moves by what came or went, spread over the columns.
    const qreal column = columnWidth(p.width);
    const std::vector<QRectF>* frames = section < int(p.frames.size()) ? &p.frames[size_t(section)] : nullptr;
    const qreal grown = ItemsChange{section, from, oldItems, newItems}.grownHeight(
        view, QSizeF(column, column), interitemSpacing,
        [frames](int item) { return frames && item < int(frames->size()) ? (*frames)[size_t(item)] : QRectF(); });
    // A growth of 300 over two columns moves the estimate by 150. contentSize() is read before
    // anything is cut back, so it still describes the old layout.
    estimatedHeight_ = qMax<qreal>(0, contentSize().height() + grown / qreal(p.columns.size()));

    // Nothing placed yet is touched by a change below where laying out stands.
    const IndexPath first{section, from};
    if (!placed(first) && !(p.section == section && p.started && p.next == from))
        return;
    // Everything from the changed item on waits to be laid out again.
    p.heights.assign(p.columns.size(), p.itemTops[size_t(section)]);
    for (size_t c = 0; c < p.columns.size(); ++c) {
        auto& placedInColumn = p.columns[c];
        // Items enter a column in path order, so a binary search finds the first one at or after
        // the change, and erasing from there also drops those of later sections.
        placedInColumn.erase(std::lower_bound(placedInColumn.begin(), placedInColumn.end(), first,
                                              [](const Placed& placed, const IndexPath& at) {
                                                  return before(placed.path, at);
                                              }),
                             placedInColumn.end());
        // A column with no item left in this section keeps the section's item top; otherwise it
        // resumes under its last item, so a bottom of 240 with a spacing of 10 gives 250.
        if (!placedInColumn.empty() && placedInColumn.back().path.section == section)
            p.heights[c] = placedInColumn.back().bottom + interitemSpacing;
    }
    p.frames.resize(size_t(section) + 1);
    p.frames[size_t(section)].resize(size_t(from));
    p.headers.resize(size_t(section) + 1);
    p.itemTops.resize(size_t(section) + 1);
    p.section = section;
    p.next = from;
    // Keeps placeNext from calling startSection again, which would append a second header for the
    // section.
    p.started = true;
}

void WaterfallLayout::startSection() const
{
    Placing& p = placing_;
    const qreal headerHeight = p.view->heightForHeaderInSource(p.section);
    // A section with no header still gets a null rectangle, so that headers stays indexed by
    // section.
    p.headers.push_back(headerHeight > 0 ? QRectF(0, p.top, p.width, headerHeight) : QRectF());
    const qreal itemTop = p.top + headerHeight + sectionInset.top();
    p.itemTops.push_back(itemTop);
    p.heights.assign(p.columns.size(), itemTop);
    p.frames.emplace_back();
    p.next = 0;
    p.started = true;
}

void WaterfallLayout::endSection() const
{
    Placing& p = placing_;
    const qreal itemTop = p.itemTops[size_t(p.section)];
    // The spacing after a column's last item is not part of the section.
    qreal bottom = itemTop;
    // Heights include the gap after the last item. With itemTop 50, spacing 10 and heights 260 and
    // 50, the bottom is 250; the column still at 50 is empty and loses no gap.
    for (const qreal height : p.heights)
        bottom = std::max(bottom, height > itemTop ? height - interitemSpacing : itemTop);
    p.top = bottom + sectionInset.bottom();
    p.started = false;
    ++p.section;
    if (p.section >= p.sections)
        p.contentSize = QSizeF(p.width, p.top);
}

bool WaterfallLayout::placeNext() const
{
    Placing& p = placing_;
    if (p.section >= p.sections)
        return false;
    if (!p.started) {
        startSection();
        return true;
    }
    if (p.next >= p.view->numberOfItemsInSource(p.section)) {
        endSection();
        return true;
    }
    const qreal column = columnWidth(p.width);
    const auto shortest = std::min_element(p.heights.begin(), p.heights.end());
    const size_t c = size_t(shortest - p.heights.begin());
    const IndexPath path{p.section, p.next};
    const qreal height = p.view->sizeForItemInSource(path, QSizeF(column, column)).height();
    const QRectF frame(sectionInset.left() + qreal(c) * (column + columnSpacing), *shortest, column, height);
    p.frames.back().push_back(frame);
    // Appending in placing order keeps each column sorted by path and by position, which the
    // binary searches in itemsChanged and itemsInRect rely on.
    p.columns[c].push_back({frame.top(), frame.bottom(), path});
    *shortest = frame.bottom() + interitemSpacing;
    ++p.next;
    return true;
}

bool WaterfallLayout::placed(const IndexPath& path) const
{
    return path.section < int(placing_.frames.size()) && path.row < int(placing_.frames[size_t(path.section)].size());
}

void WaterfallLayout::placeThrough(const IndexPath& path) const
{
    while (!placed(path) && placeNext()) {}
}

qreal WaterfallLayout::shortestColumn() const
{
    const Placing& p = placing_;
    // Between sections the heights still belong to the section just closed, so the next start
    // position is used.
    if (!p.started)
        return p.top;
    return p.heights.empty() ? p.top : *std::min_element(p.heights.begin(), p.heights.end());
}

// Nothing not yet placed can reach above the shortest column of the section in hand.
void WaterfallLayout::placeBelow(qreal y) const
{
    while (!isComplete() && shortestColumn() < y && placeNext()) {}
}

QSizeF WaterfallLayout::contentSize() const
{
    if (isComplete())
        return placing_.contentSize;
    // Never shorter than what is placed already.
    qreal placed = placing_.top;
    for (const qreal height : placing_.heights)
        placed = std::max(placed, height);
    return QSizeF(placing_.width, std::max(estimatedHeight_, placed));
}

QRectF WaterfallLayout::frameForItem(const IndexPath& path) const
{
    if (path.section < 0 || path.section >= placing_.sections || path.row < 0 || !placing_.view
        || path.row >= placing_.view->numberOfItemsInSource(path.section))
        return {};
    placeThrough(path);
    return placed(path) ? placing_.frames[size_t(path.section)][size_t(path.row)] : QRectF();
}

QList<IndexPath> WaterfallLayout::itemsInRect(const QRectF& rect) const
{
    placeBelow(rect.bottom());
    QList<IndexPath> found;
    for (const auto& column : placing_.columns) {
        // Edges that only touch do not count: for a rect from 100 to 300, an item ending at 100 is
        // passed over and one starting at 300 stops the walk. The result is grouped by column, not
        // in index order.
        auto it = std::lower_bound(column.begin(), column.end(), rect.top(),
                                   [](const Placed& placed, qreal top) { return placed.bottom <= top; });
        for (; it != column.end() && it->top < rect.bottom(); ++it)
            found.append(it->path);
    }
    return found;
}

QRectF WaterfallLayout::frameForHeader(int section) const
{
    if (section < 0 || section >= placing_.sections)
        return {};
    while (section >= int(placing_.headers.size()) && placeNext()) {}
    return section < int(placing_.headers.size()) ? placing_.headers[size_t(section)] : QRectF();
}

QList<int> WaterfallLayout::headersInRect(const QRectF& rect) const
{
    placeBelow(rect.bottom());
    QList<int> found;
    for (size_t s = 0; s < placing_.headers.size(); ++s)
        if (!placing_.headers[s].isNull() && placing_.headers[s].intersects(rect))
            found.append(int(s));
    return found;
}
