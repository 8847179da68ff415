#pragma once

#include "platform/ui/CollectionViewLayout.h"

// The gift cards' strip: one line of equal items scrolling sideways, a left inset before the
// first and a fixed spacing between them.
class GiftStripLayout : public CollectionViewLayout {
public:
    static constexpr qreal spacing = 10;
    static constexpr qreal leftInset = 10;
    static constexpr qreal step = 54;

    explicit GiftStripLayout(QSizeF itemSize) : itemSize_(itemSize) {}

    void prepare(CollectionView& view) override;
    QSizeF contentSize() const override;
    QRectF frameForItem(const IndexPath& path) const override;
    QList<IndexPath> itemsInRect(const QRectF& rect) const override;

private:
    QSizeF itemSize_;
    int count_ = 0;
};
