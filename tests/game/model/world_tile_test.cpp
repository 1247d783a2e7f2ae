// The grid's cell arithmetic and the tile record: the three cell conversions, the range walks over a
// small grid of tiles, the depth-first search, the ally walk and what leaving a tile changes.
#include "game/model/world/world_tile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/scene/scene.h"
#include "game/model/world/grid_manager.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

using testing::Dummy;
using ::testing::UnorderedElementsAre;

TEST(Cells, CentresAndKeysOfPoints) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Vec2 point;
    Vec2 centre;
    glm::ivec2 key;
  } cases[] = {
      {{2.7f, -0.2f}, {2.5f, -0.5f}, {2, 0}},
      {{-1.0f, -1.5f}, {-0.5f, -1.5f}, {0, -1}},
      {{-0.3f, -1.3f}, {-0.5f, -1.5f}, {0, -1}},
      {{-2.0f, 0.0f}, {-1.5f, 0.5f}, {-1, 0}},
      {{5.0f, 3.999f}, {5.5f, 3.5f}, {5, 3}},
      // No number and beyond the cell range saturate instead of overflowing the conversion.
      {{nan, 1e30f}, {0.5f, 2147483648.f}, {0, std::numeric_limits<int32_t>::max()}},
      {{-inf, -1e30f},
       {-2147483648.f, -2147483648.f},
       {std::numeric_limits<int32_t>::min() + 1, std::numeric_limits<int32_t>::min() + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(GridManager::WorldToCellCenterClient(c.point), c.centre);
    EXPECT_EQ(GridManager::WorldToCellCenterClientInt(c.point), c.key);
  }
  EXPECT_TRUE(IsWorldPosition({-3e6f, 1e6f}));
  EXPECT_FALSE(IsWorldPosition({nan, 0}));
  EXPECT_FALSE(IsWorldPosition({0, 1e9f}));
}

TEST(Cells, TheFloorSnapsAndWithoutOneThePointStays) {
  Scene scene;
  GridManager& grid = scene.CreateObject("Grid").AddComponent<GridManager>();
  EXPECT_EQ(grid.WorldToCellCenter({2.7f, -0.2f}), Vec2(2.7f, -0.2f));
  GameObject& floor = scene.CreateObject("Floor");
  floor.transform().SetPosition({10, 0, 0});
  grid.floor = &floor.AddComponent<TilemapRenderer>();
  EXPECT_EQ(grid.WorldToCellCenter({12.7f, -0.2f}), Vec2(12.5f, -0.5f));
  const Vec2 wild{std::numeric_limits<float>::infinity(), 0};
  EXPECT_EQ(grid.WorldToCellCenter(wild), wild);
  scene.Frame(0.016f);
  EXPECT_EQ(GridManager::singleton(scene), &grid);
}

TEST(WorldTile, ComparesByTotalThenHeuristicCost) {
  WorldTile a, b;
  EXPECT_GT(b.id, a.id);
  EXPECT_EQ(WorldTile::maxId(), b.id);
  a._fCost = 30, a._hCost = 10, b._fCost = 30, b._hCost = 20;
  EXPECT_EQ(a.CompareTo(&b), -1);
  EXPECT_EQ(b.CompareTo(&a), 1);
  b._hCost = 10;
  EXPECT_EQ(a.CompareTo(&b), 0);
  b._fCost = 20;
  EXPECT_EQ(a.CompareTo(&b), 1);
  EXPECT_EQ(a.CompareTo(nullptr), 1);
}

/// A square of tiles with four neighbours each (up, right, down, left), and entities to place on them.
class TileGrid : public ::testing::Test {
 protected:
  static constexpr int kSide = 9;

  static std::vector<std::unique_ptr<WorldTile>> MakeSquare() {
    std::vector<std::unique_ptr<WorldTile>> tiles;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        auto tile = std::make_unique<WorldTile>();
        tile->cellX = tile->gridX = x;
        tile->cellY = tile->gridY = y;
        tile->worldPosition = Vec2(x + 0.5f, y + 0.5f);
        tiles.push_back(std::move(tile));
      }
    }
    const glm::ivec2 steps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (auto& tile : tiles) {
      for (glm::ivec2 step : steps) {
        const int x = tile->cellX + step.x, y = tile->cellY + step.y;
        if (x >= 0 && y >= 0 && x < kSide && y < kSide)
          tile->myNeighbours.push_back(tiles[y * kSide + x].get());
      }
    }
    return tiles;
  }

  WorldTile& At(int x, int y) { return *tiles[y * kSide + x]; }

  /// A party member when `party` is not 0.
  class Member : public Dummy {
   public:
    int32_t party = 0;
    bool InParty() const override { return party != 0; }
    int32_t PartyId() const override { return party; }
  };

  Member& Put(int x, int y, EntityKind kind = EntityKind::Monster, int32_t party = 0,
              const std::function<void(Member&)>& setup = {}) {
    Member& m = scene.CreateObject("E").AddComponent<Member>();
    m.as = kind;
    m.party = party;
    if (setup) setup(m);
    At(x, y).AddEntity(&m);
    m.currentWorldTile = &At(x, y);
    return m;
  }

  // Tiles outlive the scene, whose entities take themselves off their tiles as they go.
  std::vector<std::unique_ptr<WorldTile>> tiles = MakeSquare();
  Scene scene;
  Member& attacker = Put(4, 4, EntityKind::Player);
};

TEST_F(TileGrid, RangeCollectionsTakeOneEntityPerTileWithinTheSteps) {
  Member& near = Put(5, 4);
  Member& behind = Put(5, 4);  // second on its tile: never collected
  Member& two = Put(6, 4);
  Member& dead = Put(4, 5);
  dead.SetHealth(0);
  Member& beside = Put(4, 4);  // on the starting tile itself

  const WorldTile& from = At(4, 4);
  EXPECT_TRUE(from.GetAttackableListEntityInRange(0, &attacker).empty());
  EXPECT_EQ(from.GetAttackableListEntityInRange(1, &attacker), (std::vector<Entity*>{&near}));
  // Two steps out and back reach the starting tile, whose first attackable one is not the attacker.
  EXPECT_THAT(from.GetAttackableListEntityInRange(2, &attacker), UnorderedElementsAre(&near, &two, &beside));
  EXPECT_TRUE(from.GetAttackableListEntityInRange(3, nullptr).empty());
  (void)behind;

  // A collection adds to the one begun, never examining a tile twice.
  TileCollection both;
  At(8, 8).GetAttackableListEntityInRangeConstruct(1, &attacker, both);
  from.GetAttackableListEntityInRangeConstruct(1, &attacker, both);
  from.GetAttackableListEntityInRangeConstruct(2, &attacker, both);
  EXPECT_THAT(both.entities, UnorderedElementsAre(&near, &two, &beside));
}

TEST_F(TileGrid, WideRangesVisitEachTileOnceAndFindTheFarCorner) {
  // Walks that re-entered every neighbour would take 4^200 steps here.
  Member& far = Put(8, 8);
  EXPECT_EQ(At(0, 0).GetAttackableListEntityInRange(200, &attacker), (std::vector<Entity*>{&far}));
  EXPECT_EQ(At(0, 0).GetAttackableEntityInRange(200, &attacker), &far);
  EXPECT_EQ(At(0, 0).GetAttackableEntityInRange(15, &attacker), nullptr);  // 16 steps away
  EXPECT_EQ(At(0, 0).GetAttackableEntityInRange(16, &attacker), &far);
}

TEST_F(TileGrid, TheDepthFirstSearchTakesTheFirstHitInNeighbourOrder) {
  // From (4, 4): up is searched before right, so at range 2 the walk up-then-right wins over the
  // tile two steps to the right, and the direct neighbours come before either.
  Member& upRight = Put(5, 5);
  Member& twoRight = Put(6, 4);
  EXPECT_EQ(At(4, 4).GetAttackableEntityInRange(1, &attacker), nullptr);
  EXPECT_EQ(At(4, 4).GetAttackableEntityInRange(2, &attacker), &upRight);
  Member& left = Put(3, 4);
  EXPECT_EQ(At(4, 4).GetAttackableEntityInRange(2, &attacker), &left);
  EXPECT_EQ(At(4, 4).GetAttackableEntityInRange(0, &attacker), nullptr);
  (void)twoRight;
}

TEST_F(TileGrid, AnEntitySearchesFromItsOwnTile) {
  Member& next = Put(4, 3);
  Member& far = Put(8, 8);  // eight steps from the attacker
  struct Case {
    uint32_t range;
    const Entity* found;
  } cases[] = {
      {0, nullptr},
      {1, &next},
      {7, &next},
      // A range past what the tile search counts is its widest search, not a wrapped-around one.
      {256, &next},
      {std::numeric_limits<uint32_t>::max(), &next},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    EXPECT_EQ(attacker.GetAttackableEntityInRange(c.range), c.found);
  }
  // The searcher is never its own find, though the walks pass its tile again.
  next.SetHealth(0);
  EXPECT_EQ(attacker.GetAttackableEntityInRange(7), nullptr);
  EXPECT_EQ(attacker.GetAttackableEntityInRange(8), &far);
  EXPECT_EQ(attacker.GetAttackableEntityInRange(256), &far);

  // Off the grid there is nothing to search from.
  At(4, 4).RemoveEntity(&attacker);
  attacker.currentWorldTile = nullptr;
  EXPECT_EQ(attacker.GetAttackableEntityInRange(256), nullptr);
}

TEST_F(TileGrid, TheAllyWalkFindsLivingFellowMembersOnly) {
  Member& leader = Put(4, 4, EntityKind::Player, 7);
  Member& fellow = Put(5, 4, EntityKind::Player, 7);
  Put(3, 4, EntityKind::Player, 8);   // another party
  Put(4, 5, EntityKind::Monster, 7);  // not a player
  Member& downed = Put(4, 3, EntityKind::Player, 7);
  downed.SetHealth(0);
  EXPECT_EQ(At(4, 4).GetNoneAttackableListEntityInRange(1, &leader), (std::vector<Entity*>{&fellow}));
  // Out and back: the leader's own tile holds only the leader and the attacker, neither counts.
  EXPECT_EQ(At(4, 4).GetNoneAttackableListEntityInRange(2, &leader), (std::vector<Entity*>{&fellow}));
  Member& alone = Put(4, 4, EntityKind::Player);
  EXPECT_TRUE(At(4, 4).GetNoneAttackableListEntityInRange(3, &alone).empty());
}

TEST_F(TileGrid, LeavingATileUpdatesItsCounters) {
  WorldTile& tile = At(1, 1);
  Member& harvestNode = Put(1, 1, EntityKind::Monster, 0, [](Member& m) { m.isHarvest = true; });
  Member& npc = Put(1, 1, EntityKind::Npc);
  Member& door = Put(1, 1, EntityKind::Monster, 0, [](Member& m) { m.isDoorMonster = true; });
  Member& player = Put(1, 1, EntityKind::Player);
  EXPECT_TRUE(tile.haveHarvest && tile.haveWall && tile.hasEntity);
  EXPECT_EQ(tile.countMonster, 2);
  EXPECT_EQ(tile.countPlayer, 1);

  tile.RemoveEntity(&harvestNode);  // harvest nodes are not counted as monsters
  EXPECT_FALSE(tile.haveHarvest);
  EXPECT_EQ(tile.countMonster, 2);
  tile.RemoveEntity(&npc);
  EXPECT_EQ(tile.countMonster, 1);
  tile.RemoveEntity(&door);
  EXPECT_FALSE(tile.haveWall);
  EXPECT_EQ(tile.countMonster, 0);
  tile.RemoveEntity(&door);  // not here any more: nothing changes
  EXPECT_EQ(tile.countMonster, 0);
  tile.RemoveEntity(&player);
  EXPECT_EQ(tile.countPlayer, 0);
  EXPECT_FALSE(tile.hasEntity);
}

TEST_F(TileGrid, APlayerLeavingPicksUpTheGoldOnItsCellThatIsForIt) {
  auto& drops = scene.Get<OnlineGoldDrops>();
  std::vector<uint32_t> picked;
  int playersWhenPicked = -1;
  drops.itemPickup = [&](Entity&, ObjectRef drop) {
    picked.push_back(drop.netId);
    playersWhenPicked = At(2, 2).countPlayer;
  };
  drops.onlineGoldDrop = {{{2.5f, 2.5f}, 0, {11}},        // anyone's
                          {{2.5f, 2.5f}, 99, {12}},       // someone else's
                          {{3.5f, 2.5f}, 0, {13}},        // the next cell
                          {{2.500001f, 2.5f}, 0, {14}}};  // the same point, within the tolerance
  Member& player = Put(2, 2, EntityKind::Player);
  At(2, 2).RemoveEntity(&player);
  EXPECT_EQ(picked, (std::vector<uint32_t>{11, 14}));
  EXPECT_EQ(playersWhenPicked, 1);  // before the count drops

  picked.clear();
  Member& downed = Put(2, 2, EntityKind::Player);
  downed.SetHealth(0);
  At(2, 2).RemoveEntity(&downed);
  EXPECT_TRUE(picked.empty());
}

TEST_F(TileGrid, ADestroyedEntityLeavesItsTile) {
  Member& monster = Put(6, 6);
  EXPECT_EQ(At(6, 6).countMonster, 1);
  scene.Destroy(monster.gameObject());
  scene.Frame(0.016f);
  EXPECT_EQ(At(6, 6).countMonster, 0);
  EXPECT_TRUE(At(6, 6).entities.empty());
}

}  // namespace
}  // namespace ambrel
