#pragma once

#include "platform/ui/CollectionViewLayout.h"

#include <QMarginsF>
#include <vector>

// Items in columns of equal width, each item going under the column that is shortest so far
// (the leftmost of equal ones). A section may have a header across the whole width, as high as
// the data source says, above the section's insets. The data source gives each item's height;
// its width is the column's. Finding the items in view searches each column, so a scroll step
// costs the same at any item count.
class WaterfallLayout : public CollectionViewLayout {
public:
    int columnCount = 2;
    // Between neighbouring columns, and between the items of one column.
    qreal columnSpacing = 10;
    qreal interitemSpacing = 10;
    QMarginsF sectionInset;

    void prepare(CollectionView& view) override;
    QSizeF contentSize() const override { return contentSize_; }
    QRectF frameForItem(const IndexPath& path) const override;
    QList<IndexPath> itemsInRect(const QRectF& rect) const override;
    QRectF frameForHeader(int section) const override;
    QList<int> headersInRect(const QRectF& rect) const override;

    qreal columnWidth(qreal viewWidth) const;

private:
    struct Placed {
        qreal top;
        qreal bottom;
        IndexPath path;
    };
    qreal placeSection(CollectionView& view, int section, qreal top);

    std::vector<std::vector<QRectF>> frames_;
    // Per column, its items top to bottom over all sections.
    std::vector<std::vector<Placed>> columns_;
    std::vector<QRectF> headers_;
    QSizeF contentSize_;
};
