#pragma once

#include "platform/ui/BlockList.h"
#include "platform/ui/IndexPath.h"

#include <QSizeF>
#include <functional>

// The item counts and sizes a CollectionView's data source gave: each asked once, when its
// section or item comes in or is reloaded, and kept in block lists, so that a change anywhere
// costs about the same however many items there are.
class ItemSizeCache {
public:
    using Count = std::function<int(int section)>;
    using Ask = std::function<QSizeF(const IndexPath& path)>;

    void reset(int sections, const Count& items, const Ask& size);
    void insertSections(int at, int count, const Count& items, const Ask& size);
    void removeSections(int at, int count);
    void insertItems(int section, int at, int count, const Ask& size);
    void removeItems(int section, int at, int count);
    // Asks the items' sizes again; false when none changed.
    bool reloadItems(int section, int at, int count, const Ask& size);

    int sections() const { return counts_.size(); }
    int items(int section) const { return counts_.at(section); }
    // As the data source gave it: invalid means the layout's own size.
    QSizeF size(const IndexPath& path) const { return sizes_.at(firstItem(path.section) + path.row); }

private:
    int firstItem(int section) const { return counts_.before(section); }
    static void askSizes(int section, int from, int count, const Ask& size, std::vector<QSizeF>& into);
    void changeCount(int section, int delta);

    BlockList<int> counts_;
    PlainBlockList<QSizeF> sizes_;
};
