#pragma once

#include "platform/ui/IndexPath.h"

#include <QRectF>
#include <QSizeF>
#include <functional>

class CollectionView;

// A change to the items of one section, told to a layout after the view's counts and sizes
// already follow it: from `from` on, the section went from `oldItems` to `newItems` items.
struct ItemsChange {
    int section;
    int from;
    int oldItems;
    int newItems;

    // How much higher the items grew, each with the `spacing` below it: what came at its size
    // from the data source, less what went at the height it was laid out with (`oldFrame` gives
    // that, or a null frame for an item not laid out, which then counts the fallback's height).
    // A layout that lays out only down to what is shown moves its height by this until it has
    // laid out the end again.
    qreal grownHeight(CollectionView& view, QSizeF fallback, qreal spacing,
                      const std::function<QRectF(int item)>& oldFrame) const;
};
