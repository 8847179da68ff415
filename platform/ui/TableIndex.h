#pragma once

#include "platform/ui/BlockList.h"
#include "platform/ui/IndexPath.h"

#include <QList>
#include <QtGlobal>
#include <utility>

class TableView;
class TableViewDataSource;

// Where every section and row of a table lies. Heights are asked once, when a row or section
// comes in or is reloaded, and kept in block lists with running sums, so that finding what a
// stretch of content shows, and adding, removing or reloading rows and sections anywhere, cost
// about the same at 10,000 rows as at 100.
class TableIndex {
public:
    // What the index asks of the table's data source, only for the sections and rows that
    // come in or are reloaded.
    struct Measure {
        TableView& table;
        TableViewDataSource& source;
    };

    // Everything anew: `top` is where the first section starts (below a table header).
    void reset(qreal top, int sections, const Measure& measure);
    void clear(qreal top);
    // Sections the data source has after those indexed so far: the same as inserting them at
    // the end, without the copies.
    void appendSections(int count, const Measure& measure);
    void insertSections(int at, int count, const Measure& measure);
    void removeSections(int at, int count);
    // Asks the sections' row counts, heights, header and footer again.
    void remeasureSections(int at, int count, const Measure& measure);
    void insertRows(int section, int at, int count, const Measure& measure);
    void removeRows(int section, int at, int count);
    void remeasureRows(int section, int at, int count, const Measure& measure);

    int sections() const { return sections_.size(); }
    int rows(int section) const { return sections_.at(section).rows; }
    bool contains(const IndexPath& path) const;
    qreal sectionTop(int section) const { return top_ + sections_.before(section).extent(); }
    qreal rowsTop(int section) const { return sectionTop(section) + sections_.at(section).header; }
    qreal rowsHeight(int section) const { return sections_.at(section).rowsHeight; }
    // The row's top and bottom edges below its section's first row.
    std::pair<qreal, qreal> rowEdges(const IndexPath& path) const;
    // Where the last section ends (the top when there is none).
    qreal end() const { return top_ + sections_.total().extent(); }

    // What a stretch of content shows, found once and then walked.
    struct PlacedRow {
        IndexPath path;
        qreal top;
        qreal height;
    };
    struct PlacedSection {
        int section;
        qreal top;
        qreal header;
        qreal footerTop;
        qreal footer;
    };
    struct InView {
        QList<PlacedSection> sections;  // every section that reaches into the stretch
        QList<PlacedRow> rows;  // rows of non-zero height that reach into it
    };
    // What lies in [top, bottom), in order.
    InView inView(qreal top, qreal bottom) const;
    // The row under a content point's y, or {-1, -1}.
    IndexPath rowAt(qreal y) const;

private:
    struct Section {
        qreal header = 0;
        qreal footer = 0;
        qreal rowsHeight = 0;
        int rows = 0;
        qreal extent() const { return header + rowsHeight + footer; }
        Section operator+(const Section& other) const
        {
            return {header + other.header, footer + other.footer, rowsHeight + other.rowsHeight, rows + other.rows};
        }
    };
    Section measured(int section, const Measure& measure) const;
    static qreal rowHeight(const IndexPath& path, const Measure& measure);
    std::vector<qreal> measuredRows(int section, int from, int count, const Measure& measure) const;
    int firstRow(int section) const { return sections_.before(section).rows; }
    // The first section whose bottom edge passes `y`; sections() when none does.
    int firstSectionReaching(qreal y) const;
    // The first row of the section whose bottom edge passes `y` (below the section's first
    // row); the row count when none does.
    int firstRowReaching(int section, qreal y) const;
    // After the section's rows changed: its row count and height follow.
    void recount(int section, int rows);

    qreal top_ = 0;
    BlockList<Section> sections_;
    BlockList<qreal> rowHeights_;  // every row of every section, in order
};
