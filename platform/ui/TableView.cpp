/*
 * Lays out a scrolling list from the heights held in `index_`: a layout asks the index what the
 * visible stretch holds, has `pool_` supply cells for those rows, and places them relative to the
 * content offset. Edits change the index first, then afterChange() carries cells and selection
 * over to the new paths and sets the content size. A long list starts with only part of its
 * sections indexed, `unindexed_` counting the others; a reader that needs more completes the index
 * and leaves `contentSizeStale_` for a later layout to settle. Touches become content points
 * looked up in the same index.
 */
#include "platform/ui/TableView.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/IndexPathMoves.h"
#include "platform/ui/RowDeleteButton.h"
#include "platform/ui/SwipeToDelete.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

TableView::TableView(Style style, QWidget* parent) : ScrollView(parent), style_(style), pool_(this)
{
    setObjectName("tableView");
    setBackgroundColor(style == Style::Grouped ? QColor(QStringLiteral("#efeff4")) : QColor(Qt::white));
    // Made here because reloadData(), afterChange() and the touch handlers use `rowDelete_`
    // without a null check. The callback checks source and path again, as either may have changed
    // since the button was shown.
    rowDelete_ = new RowDeleteButton(
        [this](const IndexPath& path) {
            if (source_ && indexReaching(path.section).contains(path))
                source_->commitDeleteRow(*this, path);
        },
        this);
    new SwipeToDelete(this);
    connect(this, &ScrollView::willBeginDragging, this, &TableView::hideDeleteButton);
}

TableView::~TableView() = default;

void TableView::registerCell(const QString& identifier, ReusePool::Factory factory)
{
    pool_.registerFactory(identifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier)
{
    // The cast is unchecked: a factory registered here must make a TableViewCell.
    return static_cast<TableViewCell*>(pool_.dequeue(identifier));
}

void TableView::setSeparatorColor(const QColor& color)
{
    separatorColor_ = color;
    update();
}

void TableView::setSeparatorInset(int left)
{
    separatorInset_ = left;
    update();
}

void TableView::setSeparatorHidden(bool hidden)
{
    separatorHidden_ = hidden;
    // A repaint is not enough: the separator's pixel is taken from the cell, so a 44-pixel row has
    // a 43-pixel cell with separators and a 44-pixel one without.
    layoutContent();
}

void TableView::setBackgroundColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

// The old view is deleted and the new one becomes a child of the table; null just empties the
// slot. A full reload follows because the header's height is where the index starts its first
// section, so the view should have its height before it is set.
void TableView::replaceSupplementary(QPointer<QWidget>& slot, QWidget* view)
{
    // Setting the same view again only lays the list out anew (for a header whose height changed).
    if (slot.data() != view)
        delete slot.data();
    slot = view;
    if (view) {
        view->setParent(this);
        // setParent() hides a widget, so it has to be shown again.
        view->show();
    }
    reloadData();
}

void TableView::setTableHeaderView(QWidget* view)
{
    replaceSupplementary(tableHeader_, view);
}

void TableView::setTableFooterView(QWidget* view)
{
    replaceSupplementary(tableFooter_, view);
}

int TableView::numberOfRows(int section) const
{
    // An out-of-range section has 0 rows, and the range check comes first so that such a question
    // does not index the rest of a long list.
    return section >= 0 && section < numberOfSections() ? indexReaching(section).rows(section) : 0;
}

TableIndex::Measure TableView::measure()
{
    // Dereferences `source_`, so callers check it for null first.
    return {*this, *source_};
}

qreal TableView::sectionsTop() const
{
    return tableHeader_ ? tableHeader_->height() : 0;
}

qreal TableView::contentHeight() const
{
    // Sections not indexed yet count at the mean height of those that are.
    const qreal indexedHeight = index_.end() - sectionsTop();
    // With 1,024 sections indexed at 102,400 pixels in all, the mean is 100, and 8,976 more count
    // as 897,600. The table header is already inside index_.end(), so only the footer is added.
    const qreal rest = unindexed_ > 0 ? indexedHeight / qMax(1, index_.sections()) * unindexed_ : 0;
    return index_.end() + rest + (tableFooter_ ? tableFooter_->height() : 0);
}

const TableIndex& TableView::indexReaching(int section) const
{
    if (section >= index_.sections())
        indexRest();
    return index_;
}

// The index can only change what it holds, and an edit may name a section that was left for later.
TableIndex& TableView::changingIndex()
{
    indexRest();
    return index_;
}

// The index holds the data source's answers: completing it changes what is known, not what
// the table is, so the const readers may do it.
void TableView::indexRest() const
{
    if (unindexed_ <= 0 || !source_)
        return;
    // The data source's calls take a non-const table, hence the cast.
    auto* self = const_cast<TableView*>(this);
    index_.appendSections(unindexed_, self->measure());
    unindexed_ = 0;
    // A const reader does not resize the content itself; the flag makes the next layoutContent()
    // or indexRestNow() do it.
    contentSizeStale_ = true;
}

void TableView::indexRestNow()
{
    indexRest();
    if (!contentSizeStale_)
        return;
    // Cleared before the size is set, so that a layout started by setContentSize() does not come
    // back in here.
    contentSizeStale_ = false;
    setContentSize(QSizeF(width(), contentHeight()));
}

// A long list indexes, before its first screen, the sections that screen and the next few can
// show, and the rest right after: asking the heights of 10,000 sections would cost more than
// the screen itself. Anything that needs a section not indexed yet indexes the rest first.
void TableView::indexFirstSections(int sections)
{
    constexpr int firstStep = 1024;
    if (sections <= firstStep) {
        index_.reset(sectionsTop(), sections, measure());
        return;
    }
    index_.reset(sectionsTop(), firstStep, measure());
    // The offset counts too, since a reload may happen far down. At offset 100,000 and height 800
    // the goal is 102,400: with 44-pixel sections the first 1,024 reach 45,056, and six steps of
    // 256 bring the index to 112,640.
    const qreal wanted = contentOffset().y() + 3 * qMax(height(), 1);
    constexpr int step = 256;
    while (index_.sections() < sections && index_.end() < wanted)
        index_.appendSections(qMin(step, sections - index_.sections()), measure());
    unindexed_ = sections - index_.sections();
    // Several reloads may queue several of these; the first to run does the work and the others
    // find nothing left. A reader may also have indexed the rest by then, leaving only the size to
    // set.
    if (unindexed_ > 0)
        Dispatch::main(this, [this]() { indexRestNow(); });
}

void TableView::reloadData()
{
    hideDeleteButton();
    pool_.recycleAll();
    contentSizeStale_ = false;
    for (auto& view : headerViews_)
        delete view.data();
    for (auto& view : footerViews_)
        delete view.data();
    headerViews_.clear();
    footerViews_.clear();
    // Reset before the source is asked: the old count belongs to the old index, and neither a
    // short list nor a missing source would set it again.
    unindexed_ = 0;
    if (source_)
        indexFirstSections(qMax(0, source_->numberOfSections(*this)));
    else
        index_.clear(sectionsTop());
    // A selected row beyond the sections indexed so far completes the index here, so a selection
    // far down gives up the saving of a partial start.
    if (selected_.isValid() && !indexReaching(selected_.section).contains(selected_))
        selected_ = {-1, -1};
    setContentSize(QSizeF(width(), contentHeight()));
}

// Call it only after the index has changed: `moved` takes old paths to new ones, and the selection
// is checked against the new index.
void TableView::afterChange(const IndexPathMoves::Move& moved)
{
    hideDeleteButton();
    pool_.remap(moved);
    if (selected_.isValid()) {
        const auto path = moved(selected_);
        selected_ = path && index_.contains(*path) ? *path : IndexPath{-1, -1};
    }
    // These hashes are keyed by section number, which an edit may have shifted, so the views are
    // dropped and the next layout asks for those in view.
    for (auto* views : {&headerViews_, &footerViews_}) {
        for (auto& view : *views)
            delete view.data();
        views->clear();
    }
    setContentSize(QSizeF(width(), contentHeight()));
}

void TableView::insertSections(int at, int count)
{
    // `at` may equal the section count, which adds at the end.
    if (!source_ || at < 0 || at > numberOfSections() || count <= 0)
        return;
    changingIndex().insertSections(at, count, measure());
    afterChange(IndexPathMoves::sectionsInserted(at, count));
}

void TableView::deleteSections(int at, int count)
{
    if (at < 0 || at >= numberOfSections() || count <= 0)
        return;
    // Removing 5 sections at 8 of 10 becomes removing 2, and the index and the moves must get the
    // same count. Nothing is measured, so no source is needed.
    count = qMin(count, numberOfSections() - at);
    changingIndex().removeSections(at, count);
    afterChange(IndexPathMoves::sectionsDeleted(at, count));
}

void TableView::reloadSections(int at, int count)
{
    if (!source_ || at < 0 || at >= numberOfSections() || count <= 0)
        return;
    changingIndex().remeasureSections(at, count, measure());
    afterChange(IndexPathMoves::sectionsReloaded(at, count));
}

void TableView::insertRows(int section, int at, int count)
{
    if (!source_ || at < 0 || at > numberOfRows(section) || count <= 0)
        return;
    changingIndex().insertRows(section, at, count, measure());
    afterChange(IndexPathMoves::rowsInserted(section, at, count));
}

void TableView::deleteRows(int section, int at, int count)
{
    // A section that does not exist has 0 rows, so it is turned away here as well.
    if (at < 0 || at >= numberOfRows(section) || count <= 0)
        return;
    count = qMin(count, numberOfRows(section) - at);
    changingIndex().removeRows(section, at, count);
    afterChange(IndexPathMoves::rowsDeleted(section, at, count));
}

void TableView::reloadRows(int section, int at, int count)
{
    if (!source_ || at < 0 || at >= numberOfRows(section) || count <= 0)
        return;
    count = qMin(count, numberOfRows(section) - at);
    changingIndex().remeasureRows(section, at, count, measure());
    afterChange(IndexPathMoves::rowsReloaded(section, at, count));
}

void TableView::layoutContent()
{
    // Settles a size left stale by a reader, and completes the index when the view reaches past
    // its end; otherwise the rows there would be missing.
    if (contentSizeStale_ || (unindexed_ > 0 && contentOffset().y() + height() > index_.end()))
        indexRestNow();
    const qreal top = contentOffset().y();
    const qreal bottom = top + height();
    const TableIndex::InView shown = index_.inView(top, bottom);
    QList<IndexPath> needed;
    needed.reserve(shown.rows.size());
    for (const TableIndex::PlacedRow& row : shown.rows)
        needed.append(row.path);
    const auto& visible = pool_.update(needed, [this](const IndexPath& path) -> ReusableView* {
        return source_ ? source_->cellForRow(*this, path) : nullptr;
    });
    const int gap = separatorHidden_ ? 0 : 1;
    auto row = shown.rows.begin();
    // Both in path order; a row whose cell was not made has no entry in `visible`.
    for (auto it = visible.begin(); it != visible.end(); ++it) {
        // The walk has no end check: it relies on each key in `visible` being one of the rows in
        // `needed`.
        while (row->path != it.key())
            ++row;
        // Offsets can be fractional: a row at 88 seen from 10.5 goes to 77. The lower bound
        // matters for very low rows, as a height of 0.4 rounds to 0 and the gap would make it -1.
        it.value()->setGeometry(0, int(std::floor(row->top - top)), width(),
                                qMax(0, int(std::round(row->height)) - gap));
        it.value()->setSelected(it.key() == selected_);
        it.value()->show();
    }
    // Comes after the cells are placed, because the button follows its row's cell.
    placeDeleteButton();
    layoutSupplementary(shown.sections, top, bottom);
    update();
}

void TableView::layoutSupplementary(const QList<TableIndex::PlacedSection>& sections, qreal visibleTop,
                                    qreal visibleBottom)
{
    if (tableHeader_)
        tableHeader_->move(0, int(std::floor(-visibleTop)));
    if (tableFooter_) {
        // While sections are still to be indexed, this rests on the estimated height, so the
        // footer moves once the real one is known.
        const qreal y = contentHeight() - tableFooter_->height();
        tableFooter_->move(0, int(std::floor(y - visibleTop)));
    }
    // The range is half open; with no section in view it is 0 to 0, and every section view goes.
    const int first = sections.isEmpty() ? 0 : sections.first().section;
    const int last = sections.isEmpty() ? 0 : sections.last().section + 1;
    // Views of sections that went out of view go; only those in view are looked at.
    for (auto* views : {&headerViews_, &footerViews_})
        views->removeIf([first, last](QHash<int, QPointer<QWidget>>::iterator it) {
            if (it.key() >= first && it.key() < last)
                return false;
            delete it.value().data();
            return true;
        });
    auto place = [&](QHash<int, QPointer<QWidget>>& views, int s, qreal y, qreal h, bool header) {
        // Touching an edge does not count: a 30-pixel header at 100 ends at 130 and is out of view
        // when the visible top is 130.
        const bool inView = h > 0 && y + h > visibleTop && y < visibleBottom;
        if (!inView) {
            if (views.contains(s))
                delete views.take(s).data();
            return;
        }
        // Refers into the hash, so no entry may be added or removed while it is in use. The lookup
        // creates an empty entry, which is taken out again when the source gives no view; the
        // source is then asked at the next layout. A view deleted elsewhere reads as null and is
        // also asked for anew.
        QPointer<QWidget>& view = views[s];
        if (!view) {
            view = header ? source_->viewForHeader(*this, s) : source_->viewForFooter(*this, s);
            if (!view) {
                views.remove(s);
                return;
            }
            view->setParent(this);
        }
        view->setGeometry(0, int(std::floor(y - visibleTop)), width(), int(std::round(h)));
        view->show();
    };
    if (!source_)
        return;
    for (const TableIndex::PlacedSection& section : sections) {
        place(headerViews_, section.section, section.top, section.header, true);
        place(footerViews_, section.section, section.footerTop, section.footer, false);
    }
}

TableViewCell* TableView::cellForRow(const IndexPath& path) const
{
    return static_cast<TableViewCell*>(pool_.visibleView(path));
}

QList<TableViewCell*> TableView::visibleCells() const
{
    QList<TableViewCell*> cells;
    for (ReusableView* view : pool_.visible())
        cells.append(static_cast<TableViewCell*>(view));
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return pool_.visible().keys();
}

IndexPath TableView::indexPathForCell(const TableViewCell* cell) const
{
    for (auto it = pool_.visible().begin(); it != pool_.visible().end(); ++it)
        if (it.value() == cell)
            return it.key();
    return {-1, -1};
}

QRectF TableView::rectForRow(const IndexPath& path) const
{
    // This check also completes the index when needed, which is why `index_` can be read directly
    // below. An unknown path gives a null rectangle, which scrollToRow() tests for.
    if (!indexReaching(path.section).contains(path))
        return {};
    const auto [rowTop, rowBottom] = index_.rowEdges(path);
    return QRectF(0, index_.rowsTop(path.section) + rowTop, width(), rowBottom - rowTop);
}

QRectF TableView::rectForRowInParent(const IndexPath& path) const
{
    // A row at content y 500, with the offset at 300 and the table at y 64 in its parent, is seen
    // at 264.
    return rectForRow(path).translated(QPointF(pos()) - contentOffset());
}

IndexPath TableView::indexPathForRowAt(QPointF contentPoint) const
{
    if (contentPoint.y() >= index_.end())
        indexRest();
    return index_.rowAt(contentPoint.y());
}

void TableView::scrollToRow(const IndexPath& path, ScrollPosition position, bool animated)
{
    indexRestNow();  // the offsets it may go to are those of the whole list
    const QRectF row = rectForRow(path);
    if (row.isNull())
        return;
    qreal y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top:
        y = row.top();
        break;
    case ScrollPosition::Middle:
        y = row.center().y() - height() / 2.0;
        break;
    case ScrollPosition::Bottom:
        y = row.bottom() - height();
        break;
    case ScrollPosition::None:
        // Moves no further than needed: at offset 100 and height 400, a row from 480 to 524 ends
        // below 500, so the offset becomes 124. A row wholly in view leaves it as it is.
        if (row.top() < y)
            y = row.top();
        else if (row.bottom() > y + height())
            y = row.bottom() - height();
        break;
    }
    // Rows near either end of the list may therefore not reach the position asked for.
    y = qBound(minimumOffset().y(), y, maximumOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::selectRow(const IndexPath& path, bool animated)
{
    // The old cell is found through `selected_`, so this comes before the new path is stored. Rows
    // without a cell need nothing here, since layoutContent() sets the state of each cell it
    // places.
    if (TableViewCell* old = cellForRow(selected_))
        old->setSelected(false, animated);
    selected_ = path;
    if (TableViewCell* cell = cellForRow(path))
        cell->setSelected(true, animated);
}

void TableView::deselectRow(const IndexPath& path, bool animated)
{
    if (TableViewCell* cell = cellForRow(path))
        cell->setSelected(false, animated);
    // The selection is kept when another row's path is given, though that row's cell is still
    // switched off.
    if (selected_ == path)
        selected_ = {-1, -1};
}

void TableView::tapRow(const IndexPath& path)
{
    // A tap below the last row arrives as {-1, -1} and ends here.
    if (path.section < 0 || path.row < 0 || path.row >= numberOfRows(path.section))
        return;
    // Selected before anyone is told, so that listeners and the data source already find the row
    // in indexPathForSelectedRow().
    selectRow(path, false);
    Q_EMIT rowSelected(path);
    if (source_)
        source_->didSelectRow(*this, path);
}

void TableView::showDeleteButton(const IndexPath& path)
{
    if (!source_ || !indexReaching(path.section).contains(path) || !source_->canDeleteRow(*this, path))
        return;
    rowDelete_->show(path, cellForRow(path));
}

void TableView::hideDeleteButton()
{
    rowDelete_->hide();
}

void TableView::placeDeleteButton()
{
    if (rowDelete_->row().isValid())
        rowDelete_->place(cellForRow(rowDelete_->row()));
}

void TableView::touchBegan(QPoint point)
{
    // Clears the previous touch first, so that two rows are not left highlighted.
    touchEnded();
    // With the delete button up, a tap only hides it, so no row is highlighted as if it were about
    // to be selected.
    if (rowDelete_->row().isValid())
        return;
    touched_ = cellForRow(indexPathForRowAt(QPointF(point) + contentOffset()));
    if (touched_)
        touched_->setHighlighted(true);
}

void TableView::touchEnded()
{
    if (touched_)
        touched_->setHighlighted(false);
    touched_.clear();
}

void TableView::tapAt(QPoint point)
{
    if (rowDelete_->row().isValid()) {
        hideDeleteButton();
        return;
    }
    tapRow(indexPathForRowAt(QPointF(point) + contentOffset()));
}

void TableView::paintEvent(QPaintEvent* event)
{
    ScrollView::paintEvent(event);
    if (separatorHidden_)
        return;
    QPainter painter(this);
    for (auto it = pool_.visible().begin(); it != pool_.visible().end(); ++it) {
        const QRect cell = it.value()->geometry();
        // Fills the pixel layoutContent() left free. QRect::bottom() is the last row of pixels
        // inside: a cell at 0 with height 43 has its bottom at 42, and the line goes at 43.
        painter.fillRect(QRect(separatorInset_, cell.bottom() + 1, width() - separatorInset_, 1), separatorColor_);
    }
}

IndexPath TableView::rowShowingDelete() const
{
    return rowDelete_->row();
}
