#include "platform/ui/FlowLayout.h"

#include "platform/ui/CollectionView.h"

#include <algorithm>

void FlowLayout::prepare(CollectionView& view)
{
    frames_.clear();
    lines_.clear();
    const qreal width = view.width();
    qreal y = 0;
    const int sections = view.numberOfSectionsInSource();
    for (int s = 0; s < sections; ++s) {
        y += sectionInset.top();
        const int items = view.numberOfItemsInSource(s);
        std::vector<QRectF> frames;
        frames.reserve(items);
        const qreal left = sectionInset.left();
        const qreal right = width - sectionInset.right();
        qreal x = left;
        qreal lineBottom = y;
        Line line{y, y, {s, 0}, 0};
        for (int i = 0; i < items; ++i) {
            const QSizeF size = view.sizeForItemInSource({s, i}, itemSize);
            if (line.count > 0 && x + size.width() > right + 0.001) {
                line.bottom = lineBottom;
                lines_.push_back(line);
                y = lineBottom + minimumLineSpacing;
                x = left;
                line = {y, y, {s, i}, 0};
                lineBottom = y;
            }
            frames.emplace_back(x, y, size.width(), size.height());
            x += size.width() + minimumInteritemSpacing;
            lineBottom = std::max(lineBottom, y + size.height());
            ++line.count;
        }
        if (line.count > 0) {
            line.bottom = lineBottom;
            lines_.push_back(line);
            y = lineBottom;
        }
        y += sectionInset.bottom();
        frames_.push_back(std::move(frames));
    }
    contentSize_ = QSizeF(width, y);
}

QRectF FlowLayout::frameForItem(const IndexPath& path) const
{
    if (path.section < 0 || path.section >= int(frames_.size()) || path.row < 0 ||
        path.row >= int(frames_[path.section].size()))
        return {};
    return frames_[path.section][path.row];
}

QList<IndexPath> FlowLayout::itemsInRect(const QRectF& rect) const
{
    QList<IndexPath> found;
    auto first = std::lower_bound(lines_.begin(), lines_.end(), rect.top(),
                                  [](const Line& line, qreal top) { return line.bottom <= top; });
    for (auto it = first; it != lines_.end() && it->top < rect.bottom(); ++it)
        for (int i = 0; i < it->count; ++i) {
            const IndexPath path{it->first.section, it->first.row + i};
            if (frameForItem(path).intersects(rect))
                found.append(path);
        }
    return found;
}
