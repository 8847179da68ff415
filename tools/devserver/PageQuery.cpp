#include "tools/devserver/PageQuery.h"

std::optional<PageQuery> PageQuery::from(const QVariantMap& info)
{
    bool sizeOk = false;
    bool indexOk = false;
    const int size = info.value("page_size").toString().toInt(&sizeOk);
    const int index = info.value("page_index").toString().toInt(&indexOk);
    if (!sizeOk || !indexOk || size <= 0 || index < 0)
        return std::nullopt;
    return PageQuery{index * size, (index + 1) * size};
}
