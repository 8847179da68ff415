#pragma once

#include "platform/ui/IndexPath.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class CollectionView;

// Where the items of a CollectionView go. prepare() runs on every reload; itemsInRect() is
// asked on every scroll step, so it should find the items without walking all of them. Item
// counts and sizes come from the view, which asks its data source for each only once.
class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;
    virtual void prepare(CollectionView& view) = 0;
    // After `removed` sections at `at` gave way to `inserted` ones (a section whose items
    // changed is one of each): a layout may lay out only those. By default, all again.
    virtual void sectionsReplaced(CollectionView& view, int at, int removed, int inserted)
    {
        (void)at;
        (void)removed;
        (void)inserted;
        prepare(view);
    }
    // After the items of `section` from `from` on changed (came, went or changed size).
    virtual void itemsChanged(CollectionView& view, int section, int from)
    {
        (void)from;
        sectionsReplaced(view, section, 1, 1);
    }
    virtual QSizeF contentSize() const = 0;
    virtual QRectF frameForItem(const IndexPath& path) const = 0;
    virtual QList<IndexPath> itemsInRect(const QRectF& rect) const = 0;
    // Section headers, for layouts that place them: a null frame means the section has none.
    virtual QRectF frameForHeader(int section) const
    {
        (void)section;
        return {};
    }
    virtual QList<int> headersInRect(const QRectF& rect) const
    {
        (void)rect;
        return {};
    }
};
