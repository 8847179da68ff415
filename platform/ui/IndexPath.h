#pragma once

#include <QHashFunctions>
#include <compare>

// A row (or item) in a section of a list.
struct IndexPath {
    // Spelled out so IndexPath(section, row) builds with every compiler, not only those that
    // take parenthesised aggregate initialisation.
    constexpr IndexPath() = default;
    constexpr IndexPath(int section, int row) : section(section), row(row) {}

    int section = 0;
    int row = 0;

    int item() const { return row; }
    static IndexPath forRow(int row, int section = 0) { return {section, row}; }
    static IndexPath forItem(int item, int section = 0) { return {section, item}; }
    bool isValid() const { return section >= 0 && row >= 0; }
    auto operator<=>(const IndexPath&) const = default;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.row);
}
