#pragma once

#include "platform/ui/IndexPath.h"

#include <QSizeF>

class CollectionView;
class CollectionViewCell;
class ReusableView;

// What a CollectionView asks of its screen.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView& view)
    {
        (void)view;
        return 1;
    }
    virtual int numberOfItems(CollectionView& view, int section) = 0;
    virtual CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) = 0;
    // An invalid size means the layout's own item size.
    virtual QSizeF sizeForItem(CollectionView& view, const IndexPath& path)
    {
        (void)view;
        (void)path;
        return {};
    }
    virtual void didSelectItem(CollectionView& view, const IndexPath& path)
    {
        (void)view;
        (void)path;
    }
    // A section's header, where the layout places headers: its height (0: none) and its view.
    virtual qreal heightForHeader(CollectionView& view, int section)
    {
        (void)view;
        (void)section;
        return 0;
    }
    virtual ReusableView* viewForHeader(CollectionView& view, int section)
    {
        (void)view;
        (void)section;
        return nullptr;
    }
};
