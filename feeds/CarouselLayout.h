#pragma once

#include "platform/ui/CollectionViewLayout.h"

// One row of items, each as large as the view, side by side from the left: the pages of a
// horizontally paging carousel.
class CarouselLayout : public CollectionViewLayout {
public:
    void prepare(CollectionView& view) override;
    QSizeF contentSize() const override { return QSizeF(page_.width() * count_, page_.height()); }
    QRectF frameForItem(const IndexPath& path) const override;
    QList<IndexPath> itemsInRect(const QRectF& rect) const override;

private:
    QSizeF page_;
    int count_ = 0;
};
