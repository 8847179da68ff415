#pragma once

#include "platform/ui/IndexPath.h"

#include <functional>
#include <optional>

// Where a path in view goes after rows or sections came, went or were reloaded: its new path,
// or nothing when its row is gone or must be asked again. Lists move their cells by these.
class IndexPathMoves {
public:
    using Move = std::function<std::optional<IndexPath>(const IndexPath&)>;

    static Move sectionsInserted(int at, int count);
    static Move sectionsDeleted(int at, int count);
    static Move sectionsReloaded(int at, int count);
    static Move rowsInserted(int section, int at, int count);
    static Move rowsDeleted(int section, int at, int count);
    static Move rowsReloaded(int section, int at, int count);
};
