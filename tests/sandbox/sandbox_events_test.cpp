// Stories of the world's events through the sandbox: the PvP chest and the battle royal's board count
// down for whoever comes near, a flag taken is carried and goes home when it scores, a door takes a
// player where it leads, and a trap stepped on hurts once, crumbles and is laid again.
#include <gtest/gtest.h>

#include "game/model/movement/movement_manager.h"
#include "game/model/world_map.h"
#include "game/player/player.h"
#include "game/world/objects/world_objects.h"
#include "sandbox/grid_walker.h"
#include "sandbox/regeneration.h"
#include "sandbox/sandbox_events.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

Cell CellOf(const GameObject& object) { return TileMap::WorldToCell(Vec2(object.transform().position())); }

class Events : public ::testing::Test {
 protected:
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  const WorldMap& world = realm.server().Get<WorldMap>();

  Player& AnnOnServer() { return *realm.ServerPlayerOf(ann)->GetComponent<Player>(); }
  Player* AnnHere() { return ann.player() ? ann.player()->GetComponent<Player>() : nullptr; }

  /// The server moves Ann to a walkable cell beside `cell`, as a teleport does.
  Cell PutAnnBeside(Cell cell) {
    Cell at = cell + Cell(-1, 0);
    for (int dx = 1; !world.Walkable(at) || at == cell; ++dx) at = cell + Cell(dx % 3 - 1, dx / 3);
    realm.ServerPlayerOf(ann)->GetComponent<GridWalker>()->Place(at);
    realm.ServerPlayerOf(ann)->GetComponent<MovementManager>()->Send(RpcWrap, TileMap::CellCenter(at));
    return at;
  }
  /// Ann's copy of the server's object called `name`, once she sees it.
  GameObject* Seen(std::string_view name) {
    GameObject* here = nullptr;
    realm.RunUntil([&] { return (here = ann.scene().FindObject(name)) != nullptr; });
    return here;
  }
  GameObject& OnServer(std::string_view name) {
    GameObject* object = realm.server().FindObject(name);
    if (!object) throw std::runtime_error(std::string("the sandbox has no ") + std::string(name));
    return *object;
  }
  std::string TimerText(GameObject& object) {
    return object.transform().Find("Timer")->gameObject().GetComponent<TextRenderer>()->text;
  }
};

TEST_F(Events, ThePvpChestAndTheBattleRoyalBoardCountDownForWhoeverComesNear) {
  GameObject& chest = OnServer("ChestPvp");
  PutAnnBeside(CellOf(chest));
  GameObject* seen = Seen("ChestPvp");
  ASSERT_TRUE(seen);
  realm.Run(0.5);
  const double end = chest.GetComponent<ChestPvp>()->timer;
  EXPECT_EQ(seen->GetComponent<ChestPvp>()->timer.get(), end);
  EXPECT_EQ(TimerText(*seen), EndTimeText(end, ann.net().networkTime()));
  EXPECT_EQ(TimerText(*seen).substr(0, 3), "01:") << "over an hour left: the hour is not shown";

  GameObject& board = OnServer("NextBattleRoyal");
  PutAnnBeside(CellOf(board));
  GameObject* boardSeen = Seen("NextBattleRoyal");
  ASSERT_TRUE(boardSeen);
  realm.Run(0.5);
  const std::string shown =
      boardSeen->transform().Find("Text")->gameObject().GetComponent<TextRenderer>()->text;
  EXPECT_EQ(shown, NextEventText(board.GetComponent<NetworkNextBR>()->nextBR, ann.net().networkTime()));
  EXPECT_EQ(shown.substr(0, 4), "00:1");
}

TEST_F(Events, AFlagTakenIsCarriedCountsDownAndGoesHomeWhenItScores) {
  GameObject& flag = OnServer("Flag");
  const Cell home = CellOf(flag);
  PutAnnBeside(home);
  GameObject* seen = Seen("Flag");
  ASSERT_TRUE(seen);
  realm.Run(0.5);
  EXPECT_EQ(TimerText(*seen), "");
  ann.Click(TileMap::CellCenter(home));
  ASSERT_TRUE(realm.RunUntil([&] { return seen->GetComponent<Flag>()->owner() == AnnHere(); }));
  EXPECT_EQ(TimerText(*seen), FlagTimerText(seen->GetComponent<Flag>()->timer, ann.net().networkTime()));

  // She walks off with it: it goes where she goes.
  const Cell away = PutAnnBeside(home + Cell(3, 0));
  realm.Run(1);
  EXPECT_EQ(CellOf(*seen), away);
  realm.Run(kFlagCarrySeconds);
  EXPECT_EQ(seen->GetComponent<Flag>()->owner(), nullptr);
  EXPECT_EQ(CellOf(*seen), home);
  EXPECT_EQ(TimerText(*seen), "");

  // An owner whose component index names another of Ann's components, or none, carries nothing.
  for (uint8_t index : {uint8_t{1}, uint8_t{200}}) {
    flag.GetComponent<Flag>()->playerOwner = ComponentRef{realm.ServerPlayerOf(ann)->netId(), index};
    realm.Run(0.5);
    EXPECT_EQ(seen->GetComponent<Flag>()->owner(), nullptr) << int(index);
    EXPECT_EQ(CellOf(*seen), home) << int(index);
  }
}

TEST_F(Events, ADoorTakesThePlayerWhereItLeads) {
  const Cell door = CellOf(OnServer("CryptDoor"));
  PutAnnBeside(door);
  ASSERT_TRUE(Seen("Door"));
  ann.Click(TileMap::CellCenter(door));
  const std::optional<Cell> leads = world.ObjectCell("BossChamberEntry");
  ASSERT_TRUE(leads);
  ASSERT_TRUE(realm.RunUntil([&] {
    return AnnHere() && glm::distance(AnnHere()->position2(), TileMap::CellCenter(*leads)) < 1.5f;
  })) << "Ann is at "
      << AnnHere()->position2().x << "," << AnnHere()->position2().y;
}

TEST_F(Events, ATrapSteppedOnHurtsOnceCrumblesAndIsLaidAgain) {
  GameObject& trap = OnServer("AreaTrap");
  const Cell at = CellOf(trap);
  PutAnnBeside(at);
  ASSERT_TRUE(Seen("AreaTrap"));
  // Her regeneration would blur the count.
  realm.server().Destroy(*realm.ServerPlayerOf(ann)->GetComponent<Regeneration>());
  const int32_t before = AnnOnServer().health();
  ann.Click(TileMap::CellCenter(at));
  ASSERT_TRUE(realm.RunUntil([&] { return AnnOnServer().health() < before; }));
  EXPECT_EQ(AnnOnServer().health(), before - trap.GetComponent<AreaTrap>()->damage);
  realm.Run(1);
  EXPECT_EQ(AnnOnServer().health(), before - trap.GetComponent<AreaTrap>()->damage) << "once";
  ASSERT_TRUE(realm.RunUntil([&] { return realm.server().FindObject("AreaTrap") == nullptr; },
                             AreaTrap::kRemoveSeconds + 1));
  EXPECT_TRUE(realm.RunUntil([&] { return realm.server().FindObject("AreaTrap") != nullptr; },
                             kTrapRelaySeconds + 1));
}

}  // namespace
}  // namespace ambrel::testing
