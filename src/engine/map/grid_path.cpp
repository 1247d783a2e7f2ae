/*
 * Searches a four-way grid with A*: each step costs 1, and a cell's estimate is its cost so far
 * plus the Manhattan distance left. The search fills two flat arrays, the best known cost of a
 * cell and the cell it was reached from, and the path is then read backwards from the goal.
 */
#include "engine/map/grid_path.h"

#include <algorithm>
#include <cstdlib>
#include <queue>

namespace ambrel {

namespace {
int Distance(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
}  // namespace

std::optional<std::vector<Cell>> FindGridPath(Cell from, Cell to, glm::ivec2 size,
                                              const std::function<bool(Cell)>& walkable,
                                              GridPathOptions options) {
  auto inside = [&](Cell c) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; };
  // The order keeps walkable from being asked about a cell outside the grid. The start itself need
  // not be walkable.
  if (!inside(from) || !inside(to) || !walkable(to)) return std::nullopt;
  // The path leaves out the start cell, so standing on the goal gives an empty path, not nullopt.
  if (from == to) return std::vector<Cell>{};

  const auto index = [&](Cell c) { return static_cast<size_t>(c.y) * size.x + c.x; };
  // -1 marks a cell not reached yet.
  std::vector<int> cost(static_cast<size_t>(size.x) * size.y, -1);
  std::vector<int> cameFrom(cost.size(), -1);
  struct Open {
    int estimate, order;
    Cell cell;
    // Ties go to the one opened first, so the same map always gives the same path.
    bool operator>(const Open& o) const {
      return estimate != o.estimate ? estimate > o.estimate : order > o.order;
    }
  };
  // std::greater puts the lowest estimate on top.
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  int order = 0;
  cost[index(from)] = 0;
  open.push({Distance(from, to), order++, from});
  int visited = 0;
  constexpr Cell kSteps[4] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};

  while (!open.empty() && visited < options.maxVisited) {
    Cell at = open.top().cell;
    open.pop();
    ++visited;
    if (at == to) break;
    for (Cell step : kSteps) {
      Cell next = at + step;
      if (!inside(next) || !walkable(next)) continue;
      int c = cost[index(at)] + 1;
      int& known = cost[index(next)];
      if (known != -1 && known <= c) continue;
      known = c;
      cameFrom[index(next)] = static_cast<int>(index(at));
      open.push({c + Distance(next, to), order++, next});
    }
  }
  if (cost[index(to)] == -1) return std::nullopt;

  std::vector<Cell> path;
  for (int i = static_cast<int>(index(to)); i != static_cast<int>(index(from)); i = cameFrom[i]) {
    // Undoes index: with a width of 10, cell (3, 2) is 23, and 23 % 10 = 3, 23 / 10 = 2.
    path.push_back({i % size.x, i / size.x});
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace ambrel
