/*
 * Turns the heights and counts that a data source reports into positions, and finds the sections
 * and rows at a given y or within a range. One list holds an entry per section, the other the row
 * heights of all sections end to end, so a row is reached by counting the rows of the sections
 * before it. The two must stay in step: row edits change the heights first, then recount() brings
 * the section's entry up to date.
 */
#include "platform/ui/TableIndex.h"

#include "platform/ui/TableViewDataSource.h"

TableIndex::Section TableIndex::measured(int section, const Measure& measure) const
{
    Section entry;
    entry.header = qMax<qreal>(0, measure.source.heightForHeader(measure.table, section));
    entry.footer = qMax<qreal>(0, measure.source.heightForFooter(measure.table, section));
    entry.rows = qMax(0, measure.source.numberOfRows(measure.table, section));
    return entry;
}

qreal TableIndex::rowHeight(const IndexPath& path, const Measure& measure)
{
    // Clamping at 0 keeps the running sums from falling, so a search by height has a single
    // turning point.
    return qMax<qreal>(0, measure.source.heightForRow(measure.table, path));
}

std::vector<qreal> TableIndex::measuredRows(int section, int from, int count, const Measure& measure) const
{
    std::vector<qreal> heights;
    heights.reserve(size_t(qMax(0, count)));
    for (int r = from; r < from + count; ++r)
        heights.push_back(rowHeight({section, r}, measure));
    return heights;
}

void TableIndex::reset(qreal top, int sections, const Measure& measure)
{
    clear(top);
    appendSections(sections, measure);
}

void TableIndex::appendSections(int count, const Measure& measure)
{
    const int first = sections();
    sections_.appendEach(count, [this, &measure, first](Section& section, int i) {
        const int s = first + i;
        section = measured(s, measure);
        qreal rowsHeight = 0;  // kept out of memory while the rows are appended
        for (int r = 0; r < section.rows; ++r) {
            const qreal height = rowHeight({s, r}, measure);
            rowHeights_.appendUnsummed(height);
            rowsHeight += height;
        }
        section.rowsHeight = rowsHeight;
    });
    rowHeights_.sumAppended();
}

void TableIndex::clear(qreal top)
{
    top_ = top;
    sections_.clear();
    rowHeights_.clear();
}

void TableIndex::insertSections(int at, int count, const Measure& measure)
{
    if (at < 0 || at > sections() || count <= 0)
        return;
    if (at == sections())
        return appendSections(count, measure);
    std::vector<Section> entries;
    std::vector<qreal> heights;
    // The source is asked with the sections' final numbers, so it must already describe the table
    // after the insertion.
    for (int s = at; s < at + count; ++s) {
        Section section = measured(s, measure);
        for (const qreal height : measuredRows(s, 0, section.rows, measure)) {
            heights.push_back(height);
            section.rowsHeight += height;
        }
        entries.push_back(section);
    }
    rowHeights_.insert(firstRow(at), heights);
    sections_.insert(at, entries);
}

void TableIndex::removeSections(int at, int count)
{
    count = qMin(count, sections() - at);
    if (at < 0 || count <= 0)
        return;
    // Both row positions are read while sections_ still holds the sections being removed.
    const int first = firstRow(at);
    rowHeights_.erase(first, firstRow(at + count) - first);
    sections_.erase(at, count);
}

void TableIndex::remeasureSections(int at, int count, const Measure& measure)
{
    // Clamped here too, so that as many sections return as leave: at 3 of 5, a count of 4 becomes
    // 2.
    count = qMin(count, sections() - at);
    removeSections(at, count);
    insertSections(at, count, measure);
}

void TableIndex::recount(int section, int rows)
{
    Section entry = sections_.at(section);
    const int first = firstRow(section);
    entry.rows = rows;
    // The heights must already be changed: with 10 rows before the section and 3 in it, the total
    // is before(13) - before(10).
    entry.rowsHeight = rowHeights_.before(first + rows) - rowHeights_.before(first);
    sections_.set(section, entry);
}

void TableIndex::insertRows(int section, int at, int count, const Measure& measure)
{
    if (section < 0 || section >= sections() || at < 0 || at > rows(section) || count <= 0)
        return;
    rowHeights_.insert(firstRow(section) + at, measuredRows(section, at, count, measure));
    recount(section, rows(section) + count);
}

void TableIndex::removeRows(int section, int at, int count)
{
    if (section < 0 || section >= sections() || at < 0)
        return;
    count = qMin(count, rows(section) - at);
    if (count <= 0)
        return;
    rowHeights_.erase(firstRow(section) + at, count);
    recount(section, rows(section) - count);
}

void TableIndex::remeasureRows(int section, int at, int count, const Measure& measure)
{
    if (section < 0 || section >= sections() || at < 0)
        return;
    count = qMin(count, rows(section) - at);
    if (count <= 0)
        return;
    const int first = firstRow(section) + at;
    rowHeights_.erase(first, count);
    rowHeights_.insert(first, measuredRows(section, at, count, measure));
    recount(section, rows(section));
}

bool TableIndex::contains(const IndexPath& path) const
{
    return path.section >= 0 && path.section < sections() && path.row >= 0 && path.row < rows(path.section);
}

std::pair<qreal, qreal> TableIndex::rowEdges(const IndexPath& path) const
{
    const int first = firstRow(path.section);
    const qreal base = rowHeights_.before(first);
    // Edges count from the section's first row, header excluded: heights 40, 50 and 60 give row 1
    // the edges 40 and 90.
    return {rowHeights_.before(first + path.row) - base, rowHeights_.before(first + path.row + 1) - base};
}

int TableIndex::firstSectionReaching(qreal y) const
{
    // A section's bottom edge belongs to the next one: from top 0 with extents 100 and 80, y 100
    // gives section 1, and 180 gives 2, which callers take as none.
    return sections_.firstReaching([&](const Section& upTo) { return top_ + upTo.extent() > y; });
}

int TableIndex::firstRowReaching(int section, qreal y) const
{
    if (y < 0)
        return 0;
    const int first = firstRow(section);
    const qreal base = rowHeights_.before(first);
    // The search runs over the rows of the whole table, so the bound keeps the result within the
    // section; a y past its last row gives rows(section).
    const int row = rowHeights_.firstReaching([&](qreal upTo) { return upTo - base > y; }) - first;
    return qBound(0, row, rows(section));
}

TableIndex::InView TableIndex::inView(qreal top, qreal bottom) const
{
    InView found;
    int s = firstSectionReaching(top);
    if (s >= sections())
        return found;
    qreal y = sectionTop(s);
    int firstRowOfSection = firstRow(s);
    sections_.forEachFrom(s, [&](const Section& section) {
        if (y >= bottom)
            return false;
        const qreal rowsStart = y + section.header;
        // Skips rows that end at or above top. With rows starting at 20, each 50 high, and top
        // 100, row 1 at 70 comes first.
        int r = section.rows > 0 && rowsStart < top ? firstRowReaching(s, top - rowsStart) : 0;
        qreal rowY = rowsStart + (r > 0 ? rowEdges({s, r}).first : 0);
        bool rowsEnded = true;
        rowHeights_.forEachFrom(firstRowOfSection + r, [&](qreal height) {
            // rowHeights_ runs on into the next section, so the row count ends this one.
            if (r >= section.rows)
                return false;
            // Sets the flag and stops the walk; the footer's place then comes from the stored
            // total, as rowY stopped short.
            if (rowY >= bottom)
                return rowsEnded = false;
            // Rows without height are counted but not listed.
            if (height > 0)
                found.rows.append({{s, r}, rowY, height});
            rowY += height;
            ++r;
            return true;
        });
        const qreal footerTop = rowsEnded ? rowY : rowsStart + section.rowsHeight;
        found.sections.append({s, y, section.header, footerTop, section.footer});
        if (!rowsEnded)
            return false;
        y = footerTop + section.footer;
        firstRowOfSection += section.rows;
        ++s;
        return true;
    });
    return found;
}

IndexPath TableIndex::rowAt(qreal y) const
{
    const int section = firstSectionReaching(y);
    if (section >= sections())
        return {-1, -1};
    const qreal inRows = y - rowsTop(section);
    // Headers, footers and the space above the first section hold no row.
    if (inRows < 0 || inRows >= rowsHeight(section))
        return {-1, -1};
    return {section, firstRowReaching(section, inRows)};
}
