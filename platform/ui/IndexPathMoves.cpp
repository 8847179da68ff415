/*
 * Builds small functions that map an index path from before a list change to its place after it.
 * Each captures its numbers by value, so it can outlive the call that made it; paths ahead of the
 * change come back as they were.
 */
#include "platform/ui/IndexPathMoves.h"

IndexPathMoves::Move IndexPathMoves::sectionsInserted(int at, int count)
{
    return [at, count](const IndexPath& path) -> std::optional<IndexPath> {
        return path.section < at ? path : IndexPath{path.section + count, path.row};
    };
}

IndexPathMoves::Move IndexPathMoves::sectionsDeleted(int at, int count)
{
    return [at, count](const IndexPath& path) -> std::optional<IndexPath> {
        if (path.section < at)
            return path;
        // Deleting 3 sections at 2 leaves section 1, drops 2 to 4 and turns 5 into 2.
        if (path.section < at + count)
            return std::nullopt;
        return IndexPath{path.section - count, path.row};
    };
}

IndexPathMoves::Move IndexPathMoves::sectionsReloaded(int at, int count)
{
    return [at, count](const IndexPath& path) -> std::optional<IndexPath> {
        if (path.section >= at && path.section < at + count)
            return std::nullopt;
        return path;
    };
}

IndexPathMoves::Move IndexPathMoves::rowsInserted(int section, int at, int count)
{
    return [section, at, count](const IndexPath& path) -> std::optional<IndexPath> {
        // Other sections keep their paths; inserting 2 rows at 3 leaves row 2 and turns row 3 into
        // 5.
        if (path.section != section || path.row < at)
            return path;
        return IndexPath{section, path.row + count};
    };
}

IndexPathMoves::Move IndexPathMoves::rowsDeleted(int section, int at, int count)
{
    return [section, at, count](const IndexPath& path) -> std::optional<IndexPath> {
        if (path.section != section || path.row < at)
            return path;
        if (path.row < at + count)
            return std::nullopt;
        return IndexPath{section, path.row - count};
    };
}

IndexPathMoves::Move IndexPathMoves::rowsReloaded(int section, int at, int count)
{
    return [section, at, count](const IndexPath& path) -> std::optional<IndexPath> {
        // Only the reloaded rows give nothing; the count is unchanged, so later rows need no
        // shift.
        if (path.section == section && path.row >= at && path.row < at + count)
            return std::nullopt;
        return path;
    };
}
