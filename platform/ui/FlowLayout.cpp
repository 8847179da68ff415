#include "platform/ui/FlowLayout.h"

#include "platform/ui/CollectionView.h"

#include <algorithm>

namespace {
// The first value in [low, high) for which `passes` holds (it holds from some point on), or high.
template <class Test> int firstPassing(int low, int high, Test passes)
{
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (passes(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}
}

void FlowLayout::place(CollectionView& view, int s, int first, qreal top, Placed& into) const
{
    const size_t firstLine = into.lines.size();
    qreal y = top;
    const int items = view.numberOfItemsInSource(s);
    const qreal left = sectionInset.left();
    const qreal right = width_ - sectionInset.right();
    qreal x = left;
    qreal lineBottom = y;
    Line line{y, y, first, 0};
    for (int i = first; i < items; ++i) {
        const QSizeF size = view.sizeForItemInSource({s, i}, itemSize);
        if (line.count > 0 && x + size.width() > right + 0.001) {
            line.bottom = lineBottom;
            into.lines.push_back(line);
            y = lineBottom + minimumLineSpacing;
            x = left;
            line = {y, y, i, 0};
            lineBottom = y;
        }
        into.frames.emplace_back(x, y, size.width(), size.height());
        x += size.width() + minimumInteritemSpacing;
        lineBottom = std::max(lineBottom, y + size.height());
        ++line.count;
    }
    if (line.count > 0) {
        line.bottom = lineBottom;
        into.lines.push_back(line);
        y = lineBottom;
    }
    into.sections.push_back({y + sectionInset.bottom(), items, int(into.lines.size() - firstLine)});
}

FlowLayout::Placed FlowLayout::placed(CollectionView& view, int from, int count) const
{
    Placed result;
    for (int s = from; s < from + count; ++s)
        place(view, s, 0, sectionInset.top(), result);
    return result;
}

void FlowLayout::prepare(CollectionView& view)
{
    width_ = view.width();
    sections_.clear();
    frames_.clear();
    lines_.clear();
    // Section by section into the lists, so a long list is never copied whole.
    Placed one;
    for (int s = 0; s < view.numberOfSectionsInSource(); ++s) {
        one.sections.clear();
        one.frames.clear();
        one.lines.clear();
        place(view, s, 0, sectionInset.top(), one);
        sections_.appendUnsummed(one.sections.back());
        for (const QRectF& frame : one.frames)
            frames_.appendUnsummed(frame);
        for (const Line& line : one.lines)
            lines_.appendUnsummed(line);
    }
    sections_.sumAppended();
    frames_.sumAppended();
    lines_.sumAppended();
}

void FlowLayout::sectionsReplaced(CollectionView& view, int at, int removed, int inserted)
{
    // Another width flows every line anew.
    if (view.width() != width_ || at < 0 || at + removed > sections_.size())
        return prepare(view);
    const Section before = sections_.before(at);
    const Section gone = sections_.before(at + removed);
    frames_.erase(before.items, gone.items - before.items);
    lines_.erase(before.lines, gone.lines - before.lines);
    sections_.erase(at, removed);
    Placed added = placed(view, at, inserted);
    frames_.insert(before.items, added.frames);
    lines_.insert(before.lines, added.lines);
    sections_.insert(at, added.sections);
}

void FlowLayout::itemsChanged(CollectionView& view, int section, int from)
{
    if (view.width() != width_ || section < 0 || section >= sections_.size())
        return prepare(view);
    const Section before = sections_.before(section);
    const Section old = sections_.at(section);
    // The last line starting at or before `from`: the lines above it stay as they are.
    const int kept =
        qMax(0, firstPassing(0, old.lines, [&](int l) { return lines_.at(before.lines + l).first > from; }) - 1);
    const bool whole = old.lines == 0;
    const int first = whole ? 0 : lines_.at(before.lines + kept).first;
    const qreal top = whole ? sectionInset.top() : lines_.at(before.lines + kept).top;
    frames_.erase(before.items + first, old.items - first);
    lines_.erase(before.lines + kept, old.lines - kept);
    Placed rest;
    place(view, section, first, top, rest);
    frames_.insert(before.items + first, rest.frames);
    lines_.insert(before.lines + kept, rest.lines);
    Section entry = rest.sections.back();
    entry.lines += kept;
    sections_.set(section, entry);
}

QRectF FlowLayout::frameForItem(const IndexPath& path) const
{
    if (path.section < 0 || path.section >= sections_.size() || path.row < 0
        || path.row >= sections_.at(path.section).items)
        return {};
    const Section before = sections_.before(path.section);
    return frames_.at(before.items + path.row).translated(0, before.height);
}

QList<IndexPath> FlowLayout::itemsInRect(const QRectF& rect) const
{
    QList<IndexPath> found;
    const int sections = sections_.size();
    int s = firstPassing(0, sections, [&](int section) { return sectionTop(section + 1) > rect.top(); });
    for (; s < sections && sectionTop(s) < rect.bottom(); ++s) {
        const Section before = sections_.before(s);
        const int lines = sections_.at(s).lines;
        const qreal top = rect.top() - before.height;
        const qreal bottom = rect.bottom() - before.height;
        int l = firstPassing(0, lines, [&](int line) { return lines_.at(before.lines + line).bottom > top; });
        for (; l < lines; ++l) {
            const Line& line = lines_.at(before.lines + l);
            if (line.top >= bottom)
                break;
            for (int i = line.first; i < line.first + line.count; ++i)
                if (frameForItem({s, i}).intersects(rect))
                    found.append({s, i});
        }
    }
    return found;
}
