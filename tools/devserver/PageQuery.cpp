/*
 * Turns a list request's page size and number into row bounds, clamped to the total the caller
 * passes in.
 */
#include "tools/devserver/PageQuery.h"

#include <QtGlobal>

std::optional<PageQuery> PageQuery::from(const QVariantMap& info)
{
    bool sizeOk = false;
    bool indexOk = false;
    const int size = info.value("page_size").toString().toInt(&sizeOk);
    const int index = info.value("page_index").toString().toInt(&indexOk);
    if (!sizeOk || !indexOk || size < 1 || size > maxSize || index < 0)
        return std::nullopt;
    return PageQuery(index, size);
}

int PageQuery::first(int total) const
{
    // With 45 rows and size 20, page 2 covers 40 to 45; page 3 starts and ends at 45, so it is
    // empty.
    return int(qBound(qint64(0), index_ * size_, qint64(total)));
}

int PageQuery::end(int total) const
{
    return int(qBound(qint64(0), (index_ + 1) * size_, qint64(total)));
}
