#pragma once

#include "platform/ui/IndexPath.h"

// What a ReorderableCollectionView asks while the user drags an item to another place.
class CollectionViewReorderDelegate {
public:
    virtual ~CollectionViewReorderDelegate() = default;
    // Whether the item may be picked up at all.
    virtual bool mayMoveItem(const IndexPath& path) = 0;
    // Whether the item picked up at `from` may take the place `to`.
    virtual bool mayMoveItem(const IndexPath& from, const IndexPath& to) = 0;
    // The item at `from` now stands at `to`: take it out of the data and put it in there.
    virtual void didMoveItem(const IndexPath& from, const IndexPath& to) = 0;
};
