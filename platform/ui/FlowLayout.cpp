#include "platform/ui/FlowLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/ItemsChange.h"

#include <algorithm>
#include <limits>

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

constexpr qreal everything = std::numeric_limits<qreal>::infinity();
constexpr int lastItem = std::numeric_limits<int>::max();
}

int FlowLayout::itemCount(int section) const
{
    return view_ ? view_->numberOfItemsInSource(section) : 0;
}

void FlowLayout::place(int s, int first, qreal top, qreal stop, int through, Placed& into) const
{
    const int items = itemCount(s);
    const qreal left = sectionInset.left();
    const qreal right = width_ - sectionInset.right();
    int i = first;
    qreal y = top;
    while (i < items && y < stop && i <= through) {
        Line line{y, y, i, 0};
        qreal x = left;
        for (; i < items; ++i) {
            const QSizeF size = view_->sizeForItemInSource({s, i}, itemSize);
            if (line.count > 0 && x + size.width() > right + 0.001)
                break;
            into.frames.emplace_back(x, y, size.width(), size.height());
            x += size.width() + minimumInteritemSpacing;
            line.bottom = std::max(line.bottom, y + size.height());
            ++line.count;
        }
        into.lines.push_back(line);
        y = line.bottom + minimumLineSpacing;
    }
}

FlowLayout::Section FlowLayout::placeSection(int s, Placed& into) const
{
    const size_t frames = into.frames.size();
    const size_t lines = into.lines.size();
    place(s, 0, sectionInset.top(), everything, lastItem, into);
    const qreal bottom = into.lines.size() > lines ? into.lines.back().bottom : sectionInset.top();
    return {bottom + sectionInset.bottom(), int(into.frames.size() - frames), int(into.lines.size() - lines)};
}

void FlowLayout::prepare(CollectionView& view)
{
    view_ = &view;
    width_ = view.width();
    waiting_ = {};
    sections_.clear();
    frames_.clear();
    lines_.clear();
    // Section by section into the lists, so a long list is never copied whole.
    Placed one;
    for (int s = 0; s < view.numberOfSectionsInSource(); ++s) {
        one.frames.clear();
        one.lines.clear();
        sections_.appendUnsummed(placeSection(s, one));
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
    if (&view != view_ || view.width() != width_ || at < 0 || at + removed > sections_.size())
        return prepare(view);
    // Sections are laid out each below its own top, so one waiting above or below stays waiting.
    if (waiting_.section >= at + removed)
        waiting_.section += inserted - removed;
    else if (waiting_.section >= at)
        waiting_ = {};
    const Section before = sections_.before(at);
    const Section gone = sections_.before(at + removed);
    frames_.erase(before.items, gone.items - before.items);
    lines_.erase(before.lines, gone.lines - before.lines);
    sections_.erase(at, removed);
    Placed added;
    std::vector<Section> entries;
    for (int s = at; s < at + inserted; ++s)
        entries.push_back(placeSection(s, added));
    frames_.insert(before.items, added.frames);
    lines_.insert(before.lines, added.lines);
    sections_.insert(at, entries);
}

qreal FlowLayout::estimatedHeight(const ItemsChange& change, const Section& old) const
{
    const int first = sections_.before(change.section).items;
    const qreal grown = change.grownHeight(*view_, itemSize, minimumLineSpacing, [&](int item) {
        return item < old.items ? frames_.at(first + item) : QRectF();
    });
    // Items share their lines: the height moves by a line for a line's worth of items.
    const qreal perLine = old.lines > 0 ? qreal(old.items) / qreal(old.lines) : 1;
    return std::max<qreal>(0, old.height + grown / perLine);
}

void FlowLayout::itemsChanged(CollectionView& view, int section, int from)
{
    // Anything but a change of items in a list laid out before, at the same width, lays out anew.
    if (&view != view_ || view.width() != width_ || section < 0 || section >= sections_.size()
        || view.numberOfSectionsInSource() != sections_.size() || from < 0)
        return prepare(view);
    // One section waits at a time.
    if (waiting_.section >= 0 && waiting_.section != section)
        finishWaiting();
    const bool waited = waiting_.section == section;
    const Section before = sections_.before(section);
    const Section old = sections_.at(section);
    const int oldItems = waited ? waiting_.items : old.items;
    if (from > oldItems)
        return prepare(view);
    const ItemsChange change{section, from, oldItems, itemCount(section)};
    const qreal height = estimatedHeight(change, old);
    // A line ending before the item in front of the change keeps its items: the line holding
    // that item may now take in the items after it.
    auto line = [&](int l) -> const Line& { return lines_.at(before.lines + l); };
    const int kept = firstPassing(0, old.lines, [&](int l) { return line(l).first + line(l).count >= from; });
    int first = old.items;
    qreal top = sectionInset.top();
    if (kept < old.lines) {
        first = line(kept).first;
        top = line(kept).top;
    } else if (waited) {
        top = waiting_.top;
    }
    frames_.erase(before.items + first, old.items - first);
    lines_.erase(before.lines + kept, old.lines - kept);
    sections_.set(section, {height, first, kept});
    waiting_ = {section, top, change.newItems};
    // Places nothing, but ends the wait of a section left with nothing to place.
    placeWaiting(top, -1);
}

void FlowLayout::placeWaiting(qreal stop, int through) const
{
    const int s = waiting_.section;
    const Section before = sections_.before(s);
    Section entry = sections_.at(s);
    Placed more;
    place(s, entry.items, waiting_.top, stop, through, more);
    frames_.insert(before.items + entry.items, more.frames);
    lines_.insert(before.lines + entry.lines, more.lines);
    entry.items += int(more.frames.size());
    entry.lines += int(more.lines.size());
    if (!more.lines.empty())
        waiting_.top = more.lines.back().bottom + minimumLineSpacing;
    if (entry.items >= itemCount(s)) {
        const qreal bottom = entry.lines > 0 ? lines_.at(before.lines + entry.lines - 1).bottom : sectionInset.top();
        entry.height = bottom + sectionInset.bottom();
        waiting_ = {};
    } else {
        // The next line starts at the waiting top: the section reaches at least below it.
        entry.height = std::max(entry.height, waiting_.top + sectionInset.bottom());
    }
    sections_.set(s, entry);
}

void FlowLayout::placeWaitingBelow(qreal y) const
{
    if (waiting_.section < 0)
        return;
    const qreal top = sectionTop(waiting_.section);
    if (top + waiting_.top < y)
        placeWaiting(y - top, lastItem);
}

void FlowLayout::finishWaiting() const
{
    if (waiting_.section >= 0)
        placeWaiting(everything, lastItem);
}

QRectF FlowLayout::frameForItem(const IndexPath& path) const
{
    if (path.section < 0 || path.section >= sections_.size() || path.row < 0 || path.row >= itemCount(path.section))
        return {};
    // Sections below a waiting one move with its height.
    if (waiting_.section >= 0 && path.section > waiting_.section)
        finishWaiting();
    else if (path.section == waiting_.section && path.row >= sections_.at(path.section).items)
        placeWaiting(everything, path.row);
    const Section before = sections_.before(path.section);
    return frames_.at(before.items + path.row).translated(0, before.height);
}

QList<IndexPath> FlowLayout::itemsInRect(const QRectF& rect) const
{
    // What is not placed yet starts below the rect, in the waiting section, and the sections
    // after it start below that.
    placeWaitingBelow(rect.bottom());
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
                if (frames_.at(before.items + i).translated(0, before.height).intersects(rect))
                    found.append({s, i});
        }
    }
    return found;
}
