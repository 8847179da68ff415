/*
 * Turns the page a list request asks for into row bounds that stay inside the list.
 */
#include "tools/devserver/routes/PageQuery.h"

#include "tools/devserver/routes/WireNumber.h"

#include <QtGlobal>
#include <limits>

std::optional<PageQuery> PageQuery::from(const QVariantMap& info)
{
    const auto size = WireNumber::whole(info.value("page_size"), 1, maxSize);
    const auto index = WireNumber::whole(info.value("page_index"), 0, std::numeric_limits<int>::max());
    if (!size || !index)
        return std::nullopt;
    return PageQuery(*index, *size);
}

int PageQuery::first(int total) const
{
    // With 45 rows, page 2 of size 20 covers rows 40 to 45; page 3 has both bounds at 45 and is
    // empty.
    return int(qBound(qint64(0), index_ * size_, qint64(total)));
}

QVariantList PageQuery::of(const QVariantList& all) const
{
    const int total = int(all.size());
    return all.mid(first(total), end(total) - first(total));
}

int PageQuery::end(int total) const
{
    return int(qBound(qint64(0), (index_ + 1) * size_, qint64(total)));
}
