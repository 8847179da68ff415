#pragma once

#include "platform/ui/CollectionViewLayout.h"

#include <QMarginsF>
#include <vector>

// Items in lines, left to right, wrapping at the view's width; each section starts a new line
// block inside its insets. Item sizes come from the data source or itemSize.
class FlowLayout : public CollectionViewLayout {
public:
    QSizeF itemSize{50, 50};
    qreal minimumLineSpacing = 10;
    qreal minimumInteritemSpacing = 10;
    QMarginsF sectionInset;

    void prepare(CollectionView& view) override;
    QSizeF contentSize() const override { return contentSize_; }
    QRectF frameForItem(const IndexPath& path) const override;
    QList<IndexPath> itemsInRect(const QRectF& rect) const override;

private:
    struct Line {
        qreal top;
        qreal bottom;
        IndexPath first;
        int count;
    };
    std::vector<std::vector<QRectF>> frames_;
    std::vector<Line> lines_;
    QSizeF contentSize_;
};
