/*
 * Keeps one count per section in counts_ and the sizes of all items in one flat list, sizes_,
 * where an item sits at firstItem(section) plus its row. Each edit must change both lists alike,
 * or later lookups read another item's size. Inserts and reloads gather the answers first and
 * touch the lists afterwards, and they ask with the paths as they are after the change.
 */
#include "platform/ui/ItemSizeCache.h"

#include <QtGlobal>

void ItemSizeCache::askSizes(int section, int from, int count, const Ask& size, std::vector<QSizeF>& into)
{
    for (int i = from; i < from + count; ++i)
        into.push_back(size({section, i}));
}

void ItemSizeCache::reset(int sections, const Count& items, const Ask& size)
{
    counts_.clear();
    sizes_.clear();
    for (int s = 0; s < sections; ++s) {
        const int count = qMax(0, items(s));
        counts_.appendUnsummed(count);
        for (int i = 0; i < count; ++i)
            sizes_.appendUnsummed(size({s, i}));
    }
    counts_.sumAppended();
    sizes_.sumAppended();
}

void ItemSizeCache::insertSections(int at, int count, const Count& items, const Ask& size)
{
    if (at < 0 || at > sections() || count <= 0)
        return;
    std::vector<int> counts;
    std::vector<QSizeF> sizes;
    for (int s = at; s < at + count; ++s) {
        counts.push_back(qMax(0, items(s)));
        askSizes(s, 0, counts.back(), size, sizes);
    }
    sizes_.insert(firstItem(at), sizes);
    counts_.insert(at, counts);
}

void ItemSizeCache::removeSections(int at, int count)
{
    count = qMin(count, sections() - at);
    if (at < 0 || count <= 0)
        return;
    const int first = firstItem(at);
    // Both positions come from counts_, so it is erased last: with counts 3, 2, 4, removing
    // section 1 erases 2 sizes from position 3.
    sizes_.erase(first, firstItem(at + count) - first);
    counts_.erase(at, count);
}

void ItemSizeCache::changeCount(int section, int delta)
{
    counts_.set(section, items(section) + delta);
}

void ItemSizeCache::insertItems(int section, int at, int count, const Ask& size)
{
    if (section < 0 || section >= sections() || at < 0 || at > items(section) || count <= 0)
        return;
    std::vector<QSizeF> sizes;
    askSizes(section, at, count, size, sizes);
    sizes_.insert(firstItem(section) + at, sizes);
    changeCount(section, count);
}

void ItemSizeCache::removeItems(int section, int at, int count)
{
    if (section < 0 || section >= sections() || at < 0)
        return;
    // Trims a range that runs past the section's end: from 3 of 5 items, a count of 4 becomes 2.
    count = qMin(count, items(section) - at);
    if (count <= 0)
        return;
    sizes_.erase(firstItem(section) + at, count);
    changeCount(section, -count);
}

bool ItemSizeCache::reloadItems(int section, int at, int count, const Ask& size)
{
    if (section < 0 || section >= sections() || at < 0)
        return false;
    count = qMin(count, items(section) - at);
    std::vector<QSizeF> sizes;
    askSizes(section, at, qMax(0, count), size, sizes);
    bool changed = false;
    for (int i = 0; i < int(sizes.size()); ++i)
        changed = changed || sizes[size_t(i)] != this->size({section, at + i});
    // An empty range yields no sizes and also leaves here, so count is positive below; equal
    // numbers go out and in, and counts_ stays as it is.
    if (!changed)
        return false;
    sizes_.erase(firstItem(section) + at, count);
    sizes_.insert(firstItem(section) + at, sizes);
    return true;
}
