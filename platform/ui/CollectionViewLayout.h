#pragma once

#include "platform/ui/IndexPath.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class CollectionView;

// Where the items of a CollectionView go. prepare() runs on every reload; itemsInRect() is
// asked on every scroll step, so it should find the items without walking all of them.
class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;
    virtual void prepare(CollectionView& view) = 0;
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
