#pragma once

#include "platform/ui/CollectionViewLayout.h"

// One line of equal items scrolling sideways, a left inset before the first and a fixed spacing
// between them (the gift cards' strips, the emoji keyboard's face-set strip).
class HorizontalStripLayout : public CollectionViewLayout {
public:
    // The gift strips: 44 points wide items, 10 apart, 10 in from the left; 54 points a step.
    static constexpr qreal giftSpacing = 10;
    static constexpr qreal giftStep = 54;

    HorizontalStripLayout(QSizeF itemSize, qreal spacing, qreal leftInset)
        : itemSize_(itemSize), spacing_(spacing), leftInset_(leftInset)
    {
    }

    void prepare(CollectionView& view) override;
    QSizeF contentSize() const override;
    QRectF frameForItem(const IndexPath& path) const override;
    QList<IndexPath> itemsInRect(const QRectF& rect) const override;

private:
    QSizeF itemSize_;
    qreal spacing_;
    qreal leftInset_;
    int count_ = 0;
};
