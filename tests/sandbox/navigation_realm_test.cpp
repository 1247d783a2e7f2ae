// Monsters walking over the navigation mesh in the sandbox's world: a wolf goes round an obstacle to
// the player it noticed on the far side and bites, and the client's copy follows the same way; an
// agent the server kicks away is followed by the clients through rubber-banding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/map/grid_path.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/monster.h"
#include "game/model/navigation/nav_mesh_agent_2d.h"
#include "game/model/navigation/network_nav_mesh_agent_2d.h"
#include "game/model/world_map.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "sandbox/creature_rules.h"
#include "sandbox/grid_walker.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

/// Two walkable cells of one row with only obstacles between them, close enough for a wolf on the
/// first to notice a player on the second, and joined by a walk around: the one nearest the field.
struct Crossing {
  Cell west, east;
};

std::optional<Crossing> FindCrossing(const WorldMap& world, Cell near) {
  constexpr int kNotice = 3;   // the wolf's aggro distance, in cells
  constexpr int kDetour = 24;  // the walk around may take this many cells at most
  std::optional<Crossing> best;
  int bestDistance = 0;
  const glm::ivec2 size = world.size();
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      for (int gap = 1; gap < kNotice; ++gap) {
        const Cell a(x, y), b(x + gap + 1, y);
        if (!world.Walkable(a) || !world.Walkable(b)) continue;
        bool blocked = true;
        for (int i = 1; i <= gap; ++i) blocked = blocked && !world.Walkable(Cell(x + i, y));
        if (!blocked) continue;
        const auto way = FindGridPath(a, b, size, [&](Cell c) { return world.Walkable(c); });
        if (!way || static_cast<int>(way->size()) > kDetour || static_cast<int>(way->size()) < gap + 4)
          continue;
        const int distance = std::abs(x - near.x) + std::abs(y - near.y);
        if (!best || distance < bestDistance) best = Crossing{a, b}, bestDistance = distance;
      }
    }
  }
  return best;
}

TEST(NavigationRealm, AWolfGoesRoundAnObstacleToBiteAndTheClientFollows) {
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  const WorldMap& world = realm.server().Get<WorldMap>();
  const std::optional<Crossing> crossing =
      FindCrossing(world, world.ObjectCell("SlimeSpawn").value_or(world.size() / 2));
  ASSERT_TRUE(crossing) << "the map has an obstacle with walkable ground on both sides";

  // Ann stands east of the obstacle at full health; a wolf appears west of it.
  Player& annOnServer = *realm.ServerPlayerOf(ann)->GetComponent<Player>();
  annOnServer.SetHealth(annOnServer.healthMax());
  annOnServer.GetComponent<GridWalker>()->Place(crossing->east);
  NetworkIdentity& wolfId = realm.SpawnOnServer(kWolfTemplate, TileMap::CellCenter(crossing->west), nullptr,
                                                [](GameObject& o) { o.AddComponent<MonsterBrain>(); });
  Monster& wolf = *wolfId.GetComponent<Monster>();
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(wolf.netId()) != nullptr; }));
  NetworkIdentity& wolfOnAnn = *ann.Find(wolf.netId());
  ASSERT_NE(wolfOnAnn.GetComponent<NavMeshAgent2D>(), nullptr);

  // It notices her, walks round (never through) the obstacle and bites; Ann's copy walks it too.
  bool seenWalking = false;
  const bool bitten = realm.RunUntil(
      [&] {
        const Vec2 server(wolf.transform().position()), client(wolfOnAnn.transform().position());
        EXPECT_TRUE(world.Walkable(TileMap::WorldToCell(server))) << server.x << "," << server.y;
        EXPECT_TRUE(world.Walkable(TileMap::WorldToCell(client))) << client.x << "," << client.y;
        seenWalking = seenWalking || wolfOnAnn.GetComponent<Monster>()->IsMoving();
        return annOnServer.health() < annOnServer.healthMax();
      },
      15);
  ASSERT_TRUE(bitten) << "the wolf reached Ann";
  EXPECT_EQ(wolf.target(), &annOnServer);
  EXPECT_LE(glm::distance(wolf.position2(), annOnServer.position2()), MonsterBrain::kMeleeReach);
  EXPECT_TRUE(seenWalking) << "Ann's copy of the wolf showed its walk";
  realm.Run(1);
  EXPECT_LT(glm::distance(Vec2(wolfOnAnn.transform().position()), wolf.position2()), 0.5f)
      << "Ann's wolf stands where the server's does";
}

TEST(NavigationRealm, WolvesGatherRoundTheirPreyEachOnACellOfItsOwn) {
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  const WorldMap& world = realm.server().Get<WorldMap>();
  Player& annOnServer = *realm.ServerPlayerOf(ann)->GetComponent<Player>();
  annOnServer.SetHealth(annOnServer.healthMax());
  const Cell prey = TileMap::WorldToCell(annOnServer.position2());

  // Three wolves from the same side, all within notice of her.
  std::vector<Monster*> wolves;
  for (int i = 0; i < 3; ++i) {
    Cell from = prey + Cell(-3, i - 1);
    while (!world.Walkable(from)) from.x -= 1;
    NetworkIdentity& id = realm.SpawnOnServer(kWolfTemplate, TileMap::CellCenter(from), nullptr,
                                              [](GameObject& o) { o.AddComponent<MonsterBrain>(); });
    wolves.push_back(id.GetComponent<Monster>());
  }
  const auto gathered = [&] {
    return std::all_of(wolves.begin(), wolves.end(), [&](Monster* w) {
      const auto* agent = w->GetComponent<NavMeshAgent2D>();
      return w->target() == &annOnServer && !agent->hasPath() && !agent->pathPending() &&
             glm::distance(w->position2(), annOnServer.position2()) <= MonsterBrain::kMeleeReach;
    });
  };
  ASSERT_TRUE(realm.RunUntil(gathered, 10));
  std::vector<Cell> cells;
  for (Monster* w : wolves) cells.push_back(TileMap::WorldToCell(w->position2()));
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_NE(cells[i], prey) << "no wolf stands on her";
    for (size_t j = i + 1; j < cells.size(); ++j) EXPECT_NE(cells[i], cells[j]) << "nor on another";
  }
}

TEST(NavigationRealm, ClientsRubberBandAnAgentTheServerKicks) {
  constexpr uint32_t kBallTemplate = 250;
  Realm realm{{.sandbox = true}};
  realm.AddTemplate(kBallTemplate, "Ball", [](Scene& scene) -> GameObject& {
    return *scene.Construct([&] {
      GameObject& ball = scene.CreateObject("Ball");
      ball.AddComponent<NetworkIdentity>();
      ball.AddComponent<NavMeshAgent2D>()._speed = 0.6f;
      ball.AddComponent<NetworkNavMeshAgentRubberbanding2D>();
      return &ball;
    });
  });
  Client& ann = realm.Join("Ann");
  const Vec2 spawn(realm.ServerPlayerOf(ann)->transform().position());
  const WorldMap& world = realm.server().Get<WorldMap>();
  // Three open cells in a row beside where Ann stands.
  Cell start = TileMap::WorldToCell(spawn);
  while (!(world.Walkable(start) && world.Walkable(start + Cell(1, 0)) && world.Walkable(start + Cell(4, 0))))
    start.x += 1;
  NetworkIdentity& ball = realm.SpawnOnServer(kBallTemplate, TileMap::CellCenter(start));
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(ball.netId()) != nullptr; }));
  NavMeshAgent2D& onServer = *ball.GetComponent<NavMeshAgent2D>();
  NavMeshAgent2D& onAnn = *ann.Find(ball.netId())->GetComponent<NavMeshAgent2D>();
  realm.Step();
  ASSERT_TRUE(onAnn.isOnNavMesh());

  // A kick of one cell (more than its speed in a frame, less than twice it): Ann's ball walks after it.
  const Vec2 near = TileMap::CellCenter(start + Cell(1, 0));
  ASSERT_TRUE(onServer.Warp(near));
  ASSERT_TRUE(realm.RunUntil([&] { return onAnn.hasPath(); }, 0.5));
  EXPECT_GT(glm::distance(Vec2(onAnn.transform().position()), near), 0.5f) << "walking, not warped";
  ASSERT_TRUE(
      realm.RunUntil([&] { return glm::distance(Vec2(onAnn.transform().position()), near) < 0.01f; }, 5));

  // A kick of three cells, more than twice its speed: Ann's ball is put there at once.
  const Vec2 far = TileMap::CellCenter(start + Cell(4, 0));
  ASSERT_TRUE(onServer.Warp(far));
  // Walking there would take five seconds.
  EXPECT_TRUE(
      realm.RunUntil([&] { return glm::distance(Vec2(onAnn.transform().position()), far) < 0.01f; }, 0.2));
}

TEST(NavigationRealm, AWolfTheServerWarpsIsWarpedOnTheClientsToo) {
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  const WorldMap& world = realm.server().Get<WorldMap>();
  Cell from = TileMap::WorldToCell(Vec2(realm.ServerPlayerOf(ann)->transform().position())) + Cell(2, 0);
  while (!world.Walkable(from) || !world.Walkable(from + Cell(6, 0))) from.x += 1;
  NetworkIdentity& wolf = realm.SpawnOnServer(kWolfTemplate, TileMap::CellCenter(from));
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(wolf.netId()) != nullptr; }));
  realm.Run(0.1);

  // Standing, with no velocity to send: the jump itself goes out as a warp.
  const Vec2 to = TileMap::CellCenter(from + Cell(6, 0));
  ASSERT_TRUE(wolf.GetComponent<NavMeshAgent2D>()->Warp(to));
  EXPECT_TRUE(
      realm.RunUntil([&] { return Vec2(ann.Find(wolf.netId())->transform().position()) == to; }, 0.1));
}

TEST(NavigationRealm, AnOwnersMoveIsTakenOnlyFromTheLivingAtRest) {
  constexpr uint32_t kRunnerTemplate = 91;
  Realm realm{{.sandbox = true}};
  realm.AddTemplate(kRunnerTemplate, "Runner", [](Scene& scene) -> GameObject& {
    return *scene.Construct([&] {
      GameObject& o = scene.CreateObject("Runner");
      o.AddComponent<NetworkIdentity>();
      o.AddComponent<Dummy>();
      o.AddComponent<NavMeshAgent2D>();
      o.AddComponent<NetworkNavMeshAgentRubberbanding2D>();
      return &o;
    });
  });
  Client& ann = realm.Join("Ann");
  const WorldMap& world = realm.server().Get<WorldMap>();
  Cell at = TileMap::WorldToCell(Vec2(realm.ServerPlayerOf(ann)->transform().position()));
  while (!world.Walkable(at) || !world.Walkable(at + Cell(3, 0))) at.x += 1;
  NetworkIdentity& runner = realm.SpawnOnServer(kRunnerTemplate, TileMap::CellCenter(at));
  realm.Step();
  auto& sync = *runner.GetComponent<NetworkNavMeshAgentRubberbanding2D>();
  auto& agent = *runner.GetComponent<NavMeshAgent2D>();
  auto& entity = *runner.GetComponent<Dummy>();
  const Vec2 there = TileMap::CellCenter(at + Cell(3, 0));

  struct Row {
    const char* name;
    int32_t health;
    std::string_view state;
    Vec2 point;
    bool taken;
  };
  const float nan = std::nanf("");
  const Row rows[] = {
      {"idle", 10, Entity::kIdle, there, true},
      {"moving", 10, Entity::kMoving, there, true},
      {"fallen", 0, Entity::kIdle, there, false},
      {"trading", 10, "TRADING", there, false},
      {"no number", 10, Entity::kIdle, Vec2(nan, 0), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    agent.ResetPath();
    entity.SetHealth(row.health);
    entity.SetState(std::string(row.state));
    sync.ClearChanges();
    sync.Moved(row.point);
    EXPECT_TRUE(sync.HasChanges()) << "the server's own position goes back in every case";
    EXPECT_EQ(agent.pathPending() || agent.hasPath(), row.taken);
    if (row.taken) {
      EXPECT_EQ(agent.destination(), there);
    }
  }
}

}  // namespace
}  // namespace ambrel::testing
