#pragma once

#include "platform/ui/IndexPath.h"

#include <QtGlobal>

class QWidget;
class TableView;
class TableViewCell;

// What a TableView asks of its screen: the counts, a cell per visible row (take it from
// dequeueReusableCell), heights, section headers and footers, and the row taps.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections(TableView& table)
    {
        (void)table;
        return 1;
    }
    virtual int numberOfRows(TableView& table, int section) = 0;
    virtual TableViewCell* cellForRow(TableView& table, const IndexPath& path) = 0;
    // Default: the table's rowHeight().
    virtual qreal heightForRow(TableView& table, const IndexPath& path);
    virtual qreal heightForHeader(TableView& table, int section);
    virtual qreal heightForFooter(TableView& table, int section);
    // A section header or footer view (owned by the table while shown), or nullptr.
    virtual QWidget* viewForHeader(TableView& table, int section)
    {
        (void)table;
        (void)section;
        return nullptr;
    }
    virtual QWidget* viewForFooter(TableView& table, int section)
    {
        (void)table;
        (void)section;
        return nullptr;
    }
    virtual void didSelectRow(TableView& table, const IndexPath& path)
    {
        (void)table;
        (void)path;
    }
    // Rows that may go show "删除" after a leftward swipe; its tap asks for the deletion (the
    // data source removes the row, now or when its server agrees).
    virtual bool canDeleteRow(TableView& table, const IndexPath& path)
    {
        (void)table;
        (void)path;
        return false;
    }
    virtual void commitDeleteRow(TableView& table, const IndexPath& path)
    {
        (void)table;
        (void)path;
    }
};
