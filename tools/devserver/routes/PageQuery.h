#pragma once

#include <QVariantMap>
#include <limits>
#include <optional>

// The "page_size" and "page_index" of a list request. Both arrive as texts from anyone; the
// rows they ask for are worked out in 64 bits and clamped to the list, so no page overflows,
// runs past the list or walks a huge empty range.
class PageQuery {
public:
    static constexpr int maxSize = 100;
    // The length to page a list by when it is counted only as far as the page asked for.
    static constexpr int unbounded = std::numeric_limits<int>::max();

    // Absent ("参数错误") when either is missing or not a whole number, the size is not within
    // 1..maxSize, or the index is negative.
    static std::optional<PageQuery> from(const QVariantMap& info);

    // The rows [first, end) of a list of `total` rows; empty past its end.
    int first(int total) const;
    int end(int total) const;
    // The rows of `all` this page asks for.
    QVariantList of(const QVariantList& all) const;

private:
    PageQuery(qint64 index, qint64 size) : index_(index), size_(size) {}

    qint64 index_;
    qint64 size_;
};
