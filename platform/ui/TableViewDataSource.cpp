/*
 * Supplies the default row, header and footer heights: each returns the table's own uniform value
 * and ignores which row or section was asked about.
 */
#include "platform/ui/TableViewDataSource.h"

#include "platform/ui/TableView.h"

qreal TableViewDataSource::heightForRow(TableView& table, const IndexPath& path)
{
    Q_UNUSED(path);
    return table.rowHeight();
}

qreal TableViewDataSource::heightForHeader(TableView& table, int section)
{
    Q_UNUSED(section);
    return table.sectionHeaderHeight();
}

qreal TableViewDataSource::heightForFooter(TableView& table, int section)
{
    Q_UNUSED(section);
    return table.sectionFooterHeight();
}
