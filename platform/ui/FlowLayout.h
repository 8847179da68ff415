#pragma once

#include "platform/ui/BlockList.h"
#include "platform/ui/CollectionViewLayout.h"

#include <QMarginsF>

struct ItemsChange;

// Items in lines, left to right, wrapping at the view's width; each section starts a new line
// block inside its insets. Item sizes come from the data source or itemSize. Each section is
// laid out on its own, below its section's top, and the sections are kept in a block list with
// running heights: a changed section is laid out again alone, and the ones after it move.
//
// Every line after a changed item may wrap anew, so a change of items lays out its section
// again only from the line it touches down to what is shown; the rest of that section is laid
// out when it is looked at. Until then the section's height is the last full one moved by what
// came or went, and becomes exact once its last line is placed.
class FlowLayout : public CollectionViewLayout {
public:
    QSizeF itemSize{50, 50};
    qreal minimumLineSpacing = 10;
    qreal minimumInteritemSpacing = 10;
    QMarginsF sectionInset;

    void prepare(CollectionView& view) override;
    void sectionsReplaced(CollectionView& view, int at, int removed, int inserted) override;
    void itemsChanged(CollectionView& view, int section, int from) override;
    QSizeF contentSize() const override { return QSizeF(width_, sections_.total().height); }
    QRectF frameForItem(const IndexPath& path) const override;
    QList<IndexPath> itemsInRect(const QRectF& rect) const override;

    // Whether every item has its place (tests).
    bool isComplete() const { return waiting_.section < 0; }

private:
    // A line of items, below its section's top.
    struct Line {
        qreal top;
        qreal bottom;
        int first;  // the line's first item in its section
        int count;
    };
    // What is laid out of a section: all of it, but in the section waiting for the rest.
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
        std::vector<QRectF> frames;
        std::vector<Line> lines;
    };
    // The section laid out only down to what was shown, and where its next line starts.
    struct Waiting {
        int section = -1;
        qreal top = 0;
        // Its item count as last told.
        int items = 0;
    };

    // Lays out the section's items from `first` on, in lines from `top`, until every item is
    // placed, or the next line would start at or below `stop`, or item `through` is placed.
    void place(int section, int first, qreal top, qreal stop, int through, Placed& into) const;
    // Lays out a whole section, for a list made or a section that came.
    Section placeSection(int section, Placed& into) const;
    // The waiting section from where it stands, as place() goes; its height is exact once done.
    void placeWaiting(qreal stop, int through) const;
    void placeWaitingBelow(qreal y) const;
    void finishWaiting() const;
    // Where the section's height stands while it waits: moved by the change, never above what
    // is placed.
    qreal estimatedHeight(const ItemsChange& change, const Section& old) const;
    qreal sectionTop(int section) const { return sections_.before(section).height; }
    int itemCount(int section) const;

    CollectionView* view_ = nullptr;
    mutable BlockList<Section> sections_;
    mutable PlainBlockList<QRectF> frames_;  // below their section's top
    mutable PlainBlockList<Line> lines_;
    mutable Waiting waiting_;
    qreal width_ = 0;
};
