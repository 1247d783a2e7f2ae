// Stories of the sandbox's world through the realm: players arrive at the village's spawn point, walk
// where their clicks and keys ask, are seen walking by each other, and every command the sandbox must
// not obey costs only itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/world_map.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/vitals_line.h"
#include "game/world/camera_mmo.h"
#include "replication/net/network_messages.h"
#include "sandbox/grid_walker.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }
Cell CellOf(NetworkIdentity* identity) {
  return TileMap::WorldToCell(Vec2(identity->transform().position()));
}
Vec2 Centre(Cell cell) { return TileMap::CellCenter(cell); }

/// A client's copy ends a walk up to the 0.1 gap below which a last position is not queued behind the
/// waypoint before it: it may stand that much short of where the server stopped.
constexpr float kFollowGap = 0.1f + 1e-4f;
bool ShownNear(NetworkIdentity* view, Vec2 point) {
  return glm::distance(Vec2(view->transform().position()), point) <= kFollowGap;
}

/// A walkable cell `offset` from `from`, moved further east until it is walkable.
Cell WalkableNear(const WorldMap& world, Cell from, Cell offset) {
  Cell goal = from + offset;
  while (!world.Walkable(goal)) goal.x += 1;
  return goal;
}

/// A cell of open water, where no one may walk.
Cell WaterCell(const WorldMap& world) {
  for (int y = 0; y < world.size().y; ++y) {
    for (int x = 0; x < world.size().x; ++x) {
      auto floor = world.map->TileAt("Floor", {x, y});
      if (floor && floor->name == "water_1111" && !world.Walkable({x, y})) return {x, y};
    }
  }
  ADD_FAILURE() << "the village has no pond";
  return {0, 0};
}

TEST(SandboxWorld, PlayersArriveAtTheSpawnPointOnFreeCells) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  const WorldMap& world = realm.server().Get<WorldMap>();
  EXPECT_EQ(CellOf(realm.ServerPlayerOf(ann)), world.ObjectCell(kPlayerSpawn));
  const Cell bobCell = CellOf(realm.ServerPlayerOf(bob));
  EXPECT_NE(bobCell, CellOf(realm.ServerPlayerOf(ann)));
  EXPECT_TRUE(world.Walkable(bobCell));
  EXPECT_EQ(std::abs(bobCell.x - CellOf(realm.ServerPlayerOf(ann)).x) +
                std::abs(bobCell.y - CellOf(realm.ServerPlayerOf(ann)).y),
            1)
      << "the nearest free cell";
  ASSERT_TRUE(realm.RunUntil([&] { return ann.ViewOf(bob) && bob.ViewOf(ann); }));
  EXPECT_EQ(CellOf(ann.ViewOf(bob)), bobCell);
}

TEST(SandboxWorld, AClickWalksThePlayerThereOnTheServerAndOnAnotherClient) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  const WorldMap& world = realm.server().Get<WorldMap>();
  const Cell goal = WalkableNear(world, CellOf(ann.player()), {3, -2});
  ASSERT_TRUE(realm.RunUntil([&] { return bob.ViewOf(ann) != nullptr; }));
  auto annOnBob = [&] { return bob.ViewOf(ann); };

  realm.Run(0.5);                               // the camera settles on Ann
  ann.Click(Centre(goal) + Vec2(0.3f, -0.2f));  // anywhere in the cell
  ASSERT_TRUE(realm.RunUntil([&] { return annOnBob()->GetComponent<MovementManager>()->IsMoving(); }));
  realm.Step();  // the animator takes the change in its next frame
  EXPECT_TRUE(annOnBob()->GetComponent<Player>()->animator->currentState().starts_with("walk_"));

  ASSERT_TRUE(realm.RunUntil([&] { return CellOf(realm.ServerPlayerOf(ann)) == goal; }, 5));
  realm.Run(1);
  EXPECT_EQ(Vec2(realm.ServerPlayerOf(ann)->transform().position()), Centre(goal));
  for (NetworkIdentity* view : {ann.player(), annOnBob()}) {
    EXPECT_TRUE(ShownNear(view, Centre(goal))) << Vec2(view->transform().position()).x;
    EXPECT_FALSE(view->GetComponent<MovementManager>()->IsMoving());
    EXPECT_TRUE(view->GetComponent<Player>()->animator->currentState().starts_with("idle_"));
  }
  EXPECT_EQ(*ann.player()->GetComponent<MovementManager>()->actualDestination, Centre(goal));
  const Vec2 cameraAt(ann.scene().Get<Players>().camera->transform().position());
  const Vec2 annAt(ann.player()->transform().position());
  // The camera eases in by a share of the way each frame and snaps to its pixel grid, so it comes to
  // rest where the next step would be under half a pixel: within that dead zone of Ann.
  const auto& follow = *ann.scene().Get<Players>().camera->GetComponent<CameraMMO2D>();
  const float deadZone = 0.5f / kPixelsPerUnit / static_cast<float>(Realm::kFrameSeconds * follow.damp);
  EXPECT_LE(std::abs(cameraAt.x - annAt.x), deadZone) << "the camera follows Ann";
  EXPECT_LE(std::abs(cameraAt.y - annAt.y), deadZone);
}

TEST(SandboxWorld, ArrowKeysWalkOneCellAtATimeAndWallsStopThem) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  const WorldMap& world = realm.server().Get<WorldMap>();
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  const Cell start = CellOf(annOnServer);
  ASSERT_TRUE(world.Walkable(start + Cell{0, 1}));

  ann.Hold(KeyCode::Up, 0.02);
  realm.Run(1);
  EXPECT_EQ(CellOf(annOnServer), (start + Cell{0, 1})) << "a tap walks exactly one cell";
  EXPECT_EQ(Vec2(annOnServer->transform().position()), Centre(start + Cell{0, 1}));
  EXPECT_TRUE(ShownNear(bob.ViewOf(ann), Centre(start + Cell{0, 1})));

  // Held towards an obstacle, the player walks up to it and stays on the last free cell.
  Cell wall = CellOf(annOnServer);
  while (world.Walkable(wall + Cell{-1, 0})) wall += Cell{-1, 0};
  ann.Hold(KeyCode::Left, 0.5 * (CellOf(annOnServer).x - wall.x) + 1);
  realm.Run(0.5);
  EXPECT_EQ(Vec2(annOnServer->transform().position()), Centre(wall));
  EXPECT_TRUE(ShownNear(ann.player(), Centre(wall)));
}

TEST(SandboxWorld, CommandsItMustNotObeyAreIgnored) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  const WorldMap& world = realm.server().Get<WorldMap>();
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  const Cell start = CellOf(annOnServer);
  const Vec2 here = Centre(start);
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();

  struct Row {
    const char* what;
    bool joystick;
    Vec2 point;
  };
  const Row rows[] = {
      {"a destination in the pond", false, Centre(WaterCell(world))},
      {"a destination west of the map", false, {-3.5f, here.y}},
      {"a destination above the map", false, {here.x, world.size().y + 0.5f}},
      {"a destination too far for any cell", false, {3e38f, 3e38f}},
      {"a destination that is not a number", false, {kNaN, here.y}},
      {"an infinite destination", false, {here.x, -kInf}},
      {"a step two cells away", true, here + Vec2(2, 0)},
      {"a diagonal step", true, here + Vec2(1, 1)},
      {"a step onto the same cell", true, here},
      {"a step off the map", true, {-0.5f, -0.5f}},
      {"a step that is not a number", true, {kNaN, kNaN}},
  };
  Player& annPlayer = PlayerOf(ann.player());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.joystick) {
      annPlayer.Send(CmdSetJoystickDest, row.point);
    } else {
      annPlayer.Send(CmdSetNewDestination, row.point);
    }
    realm.Run(0.5);
    EXPECT_EQ(CellOf(annOnServer), start);
    EXPECT_FALSE(annOnServer->GetComponent<GridWalker>()->walking());
    EXPECT_TRUE(ann.net().connected()) << "a bad argument costs the command, not the connection";
  }

  // A command forged for another player's object is refused, and Bob stays connected.
  const Cell near = WalkableNear(world, start, {2, 0});
  NetworkWriter args;
  Write(args, Centre(near));
  bob.net().Send(kCommandMessage, CallEnvelope{annOnServer->netId(),
                                               annPlayer.componentIndex(),
                                               CmdSetNewDestination.id,
                                               {args.bytes().begin(), args.bytes().end()}});
  realm.Run(0.5);
  EXPECT_EQ(CellOf(annOnServer), start);
  EXPECT_TRUE(bob.net().connected());

  // The same destination from Ann herself is obeyed.
  annPlayer.Send(CmdSetNewDestination, Centre(near));
  EXPECT_TRUE(realm.RunUntil([&] { return CellOf(annOnServer) == near; }, 3));
}

TEST(SandboxWorld, TwoClientsOverLoopbackTcpSeeEachOtherWalk) {
  Realm realm({.link = TransportKind::Tcp, .sandbox = true});
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  ASSERT_NE(ann.player(), nullptr);
  ASSERT_NE(bob.player(), nullptr);
  ASSERT_TRUE(realm.RunUntil([&] { return ann.ViewOf(bob) && bob.ViewOf(ann); }));
  const WorldMap& world = realm.server().Get<WorldMap>();
  const Cell annGoal = WalkableNear(world, CellOf(ann.player()), {2, 0});
  const Cell bobGoal = WalkableNear(world, CellOf(bob.player()), {-3, 1});

  PlayerOf(ann.player()).Send(CmdSetNewDestination, Centre(annGoal));
  PlayerOf(bob.player()).Send(CmdSetNewDestination, Centre(bobGoal));
  auto endedAt = [](NetworkIdentity* view, Vec2 goal) {
    return !view->GetComponent<MovementManager>()->IsMoving() && ShownNear(view, goal);
  };
  EXPECT_TRUE(realm.RunUntil([&] {
    return endedAt(bob.ViewOf(ann), Centre(annGoal)) && endedAt(ann.ViewOf(bob), Centre(bobGoal));
  }));
}

TEST(SandboxWorld, APlayerRegainsHealthAndManaEachSecondAndItsHudLineFollows) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Player& mine = PlayerOf(ann.player());
  Player& served = PlayerOf(realm.ServerPlayerOf(ann));
  EXPECT_EQ(mine.speed.get(), Player::kDefaultSpeed);  // the walking speed comes from the server
  GameObject& line = ann.scene().CreateObject("Vitals");
  Text& text = line.AddComponent<Text>();
  line.AddComponent<VitalsLine>();

  // A new character starts at 1 of each and regains 1 a second with no buff to speed it up.
  const int32_t start = served.health();
  ASSERT_TRUE(realm.RunUntil([&] { return mine.health() == start + 3; }, 5));
  EXPECT_EQ(served.health(), start + 3);
  EXPECT_EQ(mine.mana(), served.mana());
  EXPECT_GT(mine.mana(), 1);
  realm.Step();
  EXPECT_EQ(text.text, VitalsText(mine));
  EXPECT_EQ(text.text,
            "Health " + std::to_string(start + 3) + "/115  Mana " + std::to_string(mine.mana()) + "/110");
}

}  // namespace
}  // namespace ambrel::testing
