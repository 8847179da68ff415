#pragma once

#include "platform/ui/IndexPathMoves.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableIndex.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <optional>

class RowDeleteButton;

// A list of rows in sections. Only the rows in view have widgets; a row that scrolls out goes
// to the reuse pool and comes back for another row, so the cost of a list does not grow with
// its length. Heights are asked once per row, when it comes in or is reloaded (a list of
// thousands of sections asks those past its first screens right after them). Rows are as
// wide as the table; separators are drawn between them.
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit TableView(Style style = Style::Plain, QWidget* parent = nullptr);
    ~TableView() override;

    Style style() const { return style_; }
    void setDataSource(TableViewDataSource* source)
    {
        indexRest();  // what was left to index belongs to the old source
        source_ = source;
    }
    TableViewDataSource* dataSource() const { return source_; }

    // Cells by reuse identifier: a factory (a class, or one made from a layout file).
    void registerCell(const QString& identifier, ReusePool::Factory factory);
    template <class Cell> void registerClass(const QString& identifier)
    {
        registerCell(identifier, [identifier]() { return new Cell(identifier); });
    }
    // An idle cell of that kind or a new one; nullptr when the identifier is unknown and none
    // is idle.
    TableViewCell* dequeueReusableCell(const QString& identifier);

    qreal rowHeight() const { return rowHeight_; }
    void setRowHeight(qreal height) { rowHeight_ = height; }
    qreal sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(qreal height) { sectionHeaderHeight_ = height; }
    qreal sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(qreal height) { sectionFooterHeight_ = height; }
    void setSeparatorColor(const QColor& color);
    void setSeparatorInset(int left);
    void setSeparatorHidden(bool hidden);
    void setBackgroundColor(const QColor& color);
    // Taken over; placed above (below) the first (last) section and scrolled with the rows.
    void setTableHeaderView(QWidget* view);
    QWidget* tableHeaderView() const { return tableHeader_; }
    void setTableFooterView(QWidget* view);
    QWidget* tableFooterView() const { return tableFooter_; }

    // Everything is asked again.
    void reloadData();
    // Only what changed is asked: the data source already holds the change. Rows in view keep
    // their cells unless they were reloaded.
    void insertSections(int at, int count);
    void deleteSections(int at, int count);
    void reloadSections(int at, int count);
    void insertRows(int section, int at, int count);
    void deleteRows(int section, int at, int count);
    void reloadRows(int section, int at, int count);
    int numberOfSections() const { return index_.sections() + unindexed_; }
    int numberOfRows(int section) const;

    TableViewCell* cellForRow(const IndexPath& path) const;
    QList<TableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    IndexPath indexPathForCell(const TableViewCell* cell) const;
    // In content coordinates.
    QRectF rectForRow(const IndexPath& path) const;
    // In the coordinates of the table's parent widget, where the row is seen now.
    QRectF rectForRowInParent(const IndexPath& path) const;
    IndexPath indexPathForRowAt(QPointF contentPoint) const;
    void scrollToRow(const IndexPath& path, ScrollPosition position, bool animated);

    void selectRow(const IndexPath& path, bool animated);
    void deselectRow(const IndexPath& path, bool animated);
    IndexPath indexPathForSelectedRow() const { return selected_; }
    // What a user tap on the row does: select it and tell the data source.
    void tapRow(const IndexPath& path);

    // The row's "删除" button (a swipe shows it, for rows the data source lets go); a tap on it
    // commits the deletion, any other tap, a drag or a change of the rows hides it.
    void showDeleteButton(const IndexPath& path);
    void hideDeleteButton();
    IndexPath rowShowingDelete() const;

Q_SIGNALS:
    void rowSelected(IndexPath path);

protected:
    void layoutContent() override;
    void tapAt(QPoint point) override;
    void touchBegan(QPoint point) override;
    void touchEnded() override;
    void paintEvent(QPaintEvent* event) override;

private:
    TableIndex::Measure measure();
    // Keeps the delete button on its row's cell, or hides it once the row is out of view.
    void placeDeleteButton();
    qreal sectionsTop() const;
    // After a change of the index: paths in view move (or go, when `moved` gives nothing),
    // section views are asked again, and the content size follows.
    void afterChange(const IndexPathMoves::Move& moved);
    void replaceSupplementary(QPointer<QWidget>& slot, QWidget* view);
    void layoutSupplementary(const QList<TableIndex::PlacedSection>& sections, qreal visibleTop, qreal visibleBottom);
    qreal contentHeight() const;
    void indexFirstSections(int sections);
    // The index holding `section`: when a long list left it for later, the rest is indexed
    // first. changingIndex() does the same for all sections, before a change.
    const TableIndex& indexReaching(int section) const;
    TableIndex& changingIndex();
    void indexRest() const;
    // The same, and the content size follows.
    void indexRestNow();

    Style style_;
    TableViewDataSource* source_ = nullptr;
    ReusePool pool_;
    mutable TableIndex index_;
    mutable int unindexed_ = 0;  // sections of a long list left for after its first screen
    mutable bool contentSizeStale_ = false;  // the rest was indexed by a reader; the size follows
    qreal rowHeight_ = 44;
    qreal sectionHeaderHeight_ = 0;
    qreal sectionFooterHeight_ = 0;
    QColor separatorColor_{QStringLiteral("#dfdfdf")};
    int separatorInset_ = 15;
    bool separatorHidden_ = false;
    QPointer<QWidget> tableHeader_;
    QPointer<QWidget> tableFooter_;
    QHash<int, QPointer<QWidget>> headerViews_;
    QHash<int, QPointer<QWidget>> footerViews_;
    IndexPath selected_{-1, -1};
    RowDeleteButton* rowDelete_ = nullptr;
    // The row under the finger.
    QPointer<TableViewCell> touched_;
};
