/*
 * Runs the path search over small maps drawn as text, checking the steps of a found path and the
 * cases that give none. Each test passes the map's size and a callback that tells whether a cell
 * is free.
 */
#include "engine/map/grid_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ambrel {
namespace {

// '#' blocks; rows are listed top to bottom but y grows upwards, as in the world.
struct Grid {
  std::vector<std::string> rows;
  glm::ivec2 size() const { return {static_cast<int>(rows[0].size()), static_cast<int>(rows.size())}; }
  // Turns y over: with four rows, y 0 reads rows[3]. It has no bounds check, so the search must
  // test the size before asking.
  bool walkable(Cell c) const { return rows[rows.size() - 1 - c.y][c.x] != '#'; }
};

TEST(GridPath, WalksAroundWallsStepByStep) {
  Grid g{{"....", ".##.", ".#..", "...."}};
  auto path = FindGridPath({0, 0}, {2, 1}, g.size(), [&](Cell c) { return g.walkable(c); });
  ASSERT_TRUE(path);
  EXPECT_EQ(path->back(), Cell(2, 1));
  Cell at{0, 0};
  for (Cell c : *path) {
    EXPECT_EQ(std::abs(c.x - at.x) + std::abs(c.y - at.y), 1) << "each step goes to a neighbour";
    EXPECT_TRUE(g.walkable(c));
    at = c;
  }
  // The start is not part of the path: (1,0), (2,0), (2,1).
  EXPECT_EQ(path->size(), 3u);
}

TEST(GridPath, RefusesWhatCannotBeReached) {
  Grid g{{"..#.", "..#.", "###."}};
  auto walk = [&](Cell c) { return g.walkable(c); };
  EXPECT_FALSE(FindGridPath({0, 2}, {3, 2}, g.size(), walk)) << "walled off";
  EXPECT_FALSE(FindGridPath({0, 2}, {2, 2}, g.size(), walk)) << "goal blocked";
  EXPECT_FALSE(FindGridPath({0, 2}, {9, 9}, g.size(), walk)) << "goal outside";
  // The goal is two steps away and reachable; only the limit of one visited cell makes this fail.
  EXPECT_FALSE(FindGridPath({0, 2}, {1, 1}, g.size(), walk, {.maxVisited = 1})) << "budget spent";
  // Already being there is a success with an empty path, not a missing one.
  EXPECT_EQ(FindGridPath({1, 1}, {1, 1}, g.size(), walk)->size(), 0u);
}

}  // namespace
}  // namespace ambrel
