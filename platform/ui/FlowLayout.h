#pragma once

#include "platform/ui/BlockList.h"
#include "platform/ui/CollectionViewLayout.h"

#include <QMarginsF>

// Items in lines, left to right, wrapping at the view's width; each section starts a new line
// block inside its insets. Item sizes come from the data source or itemSize. Each section is
// laid out on its own, below its section's top, and the sections are kept in a block list with
// running heights: a changed section is laid out again alone, and the ones after it move.
class FlowLayout : public CollectionViewLayout {
public:
    QSizeF itemSize{50, 50};
    qreal minimumLineSpacing = 10;
    qreal minimumInteritemSpacing = 10;
    QMarginsF sectionInset;

    void prepare(CollectionView& view) override;
    void sectionsReplaced(CollectionView& view, int at, int removed, int inserted) override;
    // Keeps the section's lines before the one that held `from`, and flows the rest anew.
    void itemsChanged(CollectionView& view, int section, int from) override;
    QSizeF contentSize() const override { return QSizeF(width_, sections_.total().height); }
    QRectF frameForItem(const IndexPath& path) const override;
    QList<IndexPath> itemsInRect(const QRectF& rect) const override;

private:
    // A line of items, below its section's top.
    struct Line {
        qreal top;
        qreal bottom;
        int first;  // the line's first item in its section
        int count;
    };
    struct Section {
        qreal height = 0;
        int items = 0;
        int lines = 0;
        Section operator+(const Section& other) const
        {
            return {height + other.height, items + other.items, lines + other.lines};
        }
    };
    struct Placed {
        std::vector<Section> sections;
        std::vector<QRectF> frames;
        std::vector<Line> lines;
    };
    // Lays out the section's items from `first` on, the first of them starting a line at
    // `top`; ends with the section's entry.
    void place(CollectionView& view, int section, int first, qreal top, Placed& into) const;
    Placed placed(CollectionView& view, int from, int count) const;
    qreal sectionTop(int section) const { return sections_.before(section).height; }

    BlockList<Section> sections_;
    PlainBlockList<QRectF> frames_;  // below their section's top
    PlainBlockList<Line> lines_;
    qreal width_ = 0;
};
