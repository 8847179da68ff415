#pragma once

#include "platform/ui/CollectionViewLayout.h"

#include <QMarginsF>
#include <vector>

class CollectionView;

// Items in columns of equal width, each item going under the column that is shortest so far
// (the leftmost of equal ones). A section may have a header across the whole width, as high as
// the data source says, above the section's insets. The data source gives each item's height;
// its width is the column's. Finding the items in view searches each column, so a scroll step
// costs the same at any item count.
//
// Every item after a changed one may move to the other column, so a change lays out again only
// from the changed item down to what is shown; the rest is laid out when it is looked at. Until
// then the content's height is the last full height moved by what came or went, and becomes
// exact once the last item is placed.
class WaterfallLayout : public CollectionViewLayout {
public:
    int columnCount = 2;
    // Between neighbouring columns, and between the items of one column.
    qreal columnSpacing = 10;
    qreal interitemSpacing = 10;
    QMarginsF sectionInset;

    void prepare(CollectionView& view) override;
    void itemsChanged(CollectionView& view, int section, int from) override;
    QSizeF contentSize() const override;
    QRectF frameForItem(const IndexPath& path) const override;
    QList<IndexPath> itemsInRect(const QRectF& rect) const override;
    QRectF frameForHeader(int section) const override;
    QList<int> headersInRect(const QRectF& rect) const override;

    qreal columnWidth(qreal viewWidth) const;
    // Whether every item has its place (tests).
    bool isComplete() const { return placing_.section >= placing_.sections; }

private:
    struct Placed {
        qreal top;
        qreal bottom;
        IndexPath path;
    };
    // What has been laid out, and where laying out stands: items before (section, next) have
    // their frames; the section in hand has its header and its columns' tops.
    struct Placing {
        CollectionView* view = nullptr;
        int sections = 0;
        int section = 0;
        int next = 0;
        bool started = false;
        std::vector<qreal> heights;
        qreal sectionTop = 0;
        // Where the next section starts.
        qreal top = 0;
        std::vector<std::vector<QRectF>> frames;
        // Per column, its items top to bottom over all sections.
        std::vector<std::vector<Placed>> columns;
        std::vector<QRectF> headers;
        // Where each section's items start, under its header and inset.
        std::vector<qreal> itemTops;
        // Each section's item count as last told.
        std::vector<int> counts;
        qreal width = 0;
        QSizeF contentSize;
    };

    // Places the next item, or starts or ends a section; false once everything is placed.
    bool placeNext() const;
    void startSection() const;
    void endSection() const;
    // Lays out until the item is placed, or every column of the section in hand reaches `y`.
    void placeThrough(const IndexPath& path) const;
    void placeBelow(qreal y) const;
    qreal shortestColumn() const;
    bool placed(const IndexPath& path) const;

    mutable Placing placing_;
    // The content's height while laying out is not done.
    qreal estimatedHeight_ = 0;
};
