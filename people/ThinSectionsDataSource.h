#pragma once

#include "platform/ui/TableViewDataSource.h"

// A grouped table's data source whose sections have no header or footer to speak of: the
// table's rows run on without the grouped style's gaps.
class ThinSectionsDataSource : public TableViewDataSource {
public:
    qreal heightForHeader(TableView& table, int section) override
    {
        (void)table;
        (void)section;
        return 0.01;
    }
    qreal heightForFooter(TableView& table, int section) override
    {
        (void)table;
        (void)section;
        return 0.01;
    }
};
