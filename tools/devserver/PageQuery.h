#pragma once

#include <QVariantMap>
#include <optional>

// The "page_size" and "page_index" of a list request, as the rows [first, end) they ask for.
struct PageQuery {
    int first = 0;
    int end = 0;

    // Absent when either is missing, not a number, the size not positive or the index negative.
    static std::optional<PageQuery> from(const QVariantMap& info);
};
