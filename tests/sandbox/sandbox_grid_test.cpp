// The sandbox's server grid over the shipped world: tiles carry the flags of the zones over them, the
// tile search finds the same shortest ways as the plain grid search, and players stand on the tiles of
// the cells they walk through.
#include "sandbox/sandbox_grid.h"

#include <gtest/gtest.h>

#include "game/model/world/grid_manager.h"
#include "game/model/world_map.h"
#include "game/player/player.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

// Each test builds its own sandbox realm, lets Ann join, and checks the server's GridManager
// against the WorldMap of the same realm, which serves as the reference. First the tile count and
// zone flags are compared, then the ways found by FindTilePath and FindGridPath between the same
// cells. Last, Ann walks and leaves, and the counts on the tile she left and the tile she reached
// must follow. CellOf turns an object's position into the cell used for these lookups.
Cell CellOf(NetworkIdentity* identity) {
  return TileMap::WorldToCell(Vec2(identity->transform().position()));
}

TEST(SandboxGrid, TilesCarryEveryZoneFlagOfTheWorld) {
  Realm realm({.sandbox = true});
  realm.Join("Ann");
  const GridManager* grid = GridManager::singleton(realm.server());
  ASSERT_NE(grid, nullptr);
  const WorldMap& world = realm.server().Get<WorldMap>();
  EXPECT_EQ(grid->unsortedNodes.size(), size_t(world.size().x * world.size().y));
  const WorldTile* spawn = grid->TileAt(*world.ObjectCell(kPlayerSpawn));
  ASSERT_NE(spawn, nullptr);
  EXPECT_TRUE(HasZone(spawn->flags, eZoneType::Village));
  EXPECT_FALSE(HasZone(spawn->flags, eZoneType::Pvp));
  eZoneType seen = eZoneType::None;
  // All tiles' flags are folded into one mask, so the loop below proves that each zone covers at
  // least one tile, not which one.
  for (const auto& tile : grid->unsortedNodes) seen |= tile->flags;
  for (eZoneType flag : {eZoneType::Pvp, eZoneType::Training, eZoneType::Dungeon, eZoneType::Village,
                         eZoneType::Merchant, eZoneType::Boss}) {
    EXPECT_TRUE(HasZone(seen, flag)) << static_cast<uint32_t>(flag);
  }
}

TEST(SandboxGrid, TheTileSearchFindsShortestWaysOverWalkableTiles) {
  Realm realm({.sandbox = true});
  realm.Join("Ann");
  const GridManager& grid = *GridManager::singleton(realm.server());
  const WorldMap& world = realm.server().Get<WorldMap>();
  auto walkable = [&](Cell c) { return world.Walkable(c); };
  const Cell from = *world.ObjectCell(kPlayerSpawn);
  int compared = 0;
  for (const auto& tile : grid.unsortedNodes) {
    const Cell to{tile->cellX, tile->cellY};
    // Cell (12, 1) gives 84 + 13 = 97 and is taken; (12, 2) gives 110 and is skipped.
    if ((to.x * 7 + to.y * 13) % 97 != 0) continue;  // a spread sample of the map
    auto byTiles = FindTilePath(grid, from, to);
    auto byCells = FindGridPath(from, to, world.size(), walkable);
    ASSERT_EQ(byTiles.has_value(), byCells.has_value()) << to.x << "," << to.y;
    if (!byTiles) continue;
    ++compared;
    // Only the lengths must agree, since there can be several equally short ways between two
    // cells.
    EXPECT_EQ(byTiles->size(), byCells->size()) << to.x << "," << to.y;
    // The way leaves out its start: the first cell in it must already be one step from `from`.
    Cell at = from;
    for (Cell next : *byTiles) {
      EXPECT_EQ(std::abs(next.x - at.x) + std::abs(next.y - at.y), 1);
      EXPECT_TRUE(world.Walkable(next));
      at = next;
    }
  }
  // Keeps the test from passing on a sample in which hardly any cell could be reached.
  EXPECT_GT(compared, 10);
  EXPECT_EQ(FindTilePath(grid, from, {-1, 0}), std::nullopt);
}

TEST(SandboxGrid, PlayersStandOnTheTilesOfTheirCells) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  const GridManager& grid = *GridManager::singleton(realm.server());
  Player& server = *realm.ServerPlayerOf(ann)->GetComponent<Player>();
  const Cell start = CellOf(realm.ServerPlayerOf(ann));
  WorldTile* first = grid.TileAt(start);
  EXPECT_EQ(server.currentWorldTile, first);
  EXPECT_EQ(first->countPlayer, 1);
  EXPECT_TRUE(first->hasEntity);

  const WorldMap& world = realm.server().Get<WorldMap>();
  // Moving the goal only in y keeps it two columns from the start, so the two tiles checked below
  // always differ.
  Cell goal = start + Cell{2, 0};
  while (!world.Walkable(goal)) goal.y += 1;
  ann.Click(TileMap::CellCenter(goal));
  ASSERT_TRUE(realm.RunUntil([&] { return CellOf(realm.ServerPlayerOf(ann)) == goal; }, 5));
  realm.Run(0.5);
  EXPECT_EQ(server.currentWorldTile, grid.TileAt(goal));
  EXPECT_EQ(grid.TileAt(goal)->countPlayer, 1);
  EXPECT_EQ(first->countPlayer, 0);
  EXPECT_TRUE(first->entities.empty());

  realm.Leave(ann);
  realm.Run(0.5);
  EXPECT_EQ(grid.TileAt(goal)->countPlayer, 0);
}

}  // namespace
}  // namespace ambrel::testing
