// Shortest paths over a grid of walkable cells (4-neighbour A*). Pure: knows nothing of maps on disk,
// drawing or the game; the caller says which cells may be walked.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace ambrel {

using Cell = glm::ivec2;

struct GridPathOptions {
  /// Gives up after visiting this many cells, so a far or unreachable goal costs a bounded time.
  int maxVisited = 20000;
};

/// The cells from `from` (excluded) to `to` (included), each next to the one before, or nothing
/// when `to` cannot be reached. `walkable` is asked for cells inside [0, size).
std::optional<std::vector<Cell>> FindGridPath(Cell from, Cell to, glm::ivec2 size,
                                              const std::function<bool(Cell)>& walkable,
                                              GridPathOptions options = {});

}  // namespace ambrel
