// The event components that act on a client: the leaderboard's name plate and the ball; and the
// markers the respawn rule counts.
#include "game/world/events/world_events.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/model/entity/monster.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"

namespace ambrel {
namespace {

struct BoardScene {
  Scene scene;
  Player& hero = *scene
                      .Construct([&] {
                        GameObject& o = scene.CreateObject("Hero");
                        o.AddComponent<NetworkIdentity>();
                        o.AddComponent<Player>();
                        o.AddComponent<PlayerSyncToOwner>();
                        return &o;
                      })
                      ->GetComponent<Player>();
  SyncListBoard& boards = hero.owned().listTop;

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.5) scene.Frame(0.5f);
  }
};

TEST(ShowTop, ShowsTheFirstNameOfItsRowAndTheNewRowWithinThirtySeconds) {
  BoardScene board;
  TextRenderer& plate = board.scene.CreateObject("Plate").AddComponent<TextRenderer>();
  plate.text = "before";
  ShowTop& top = plate.gameObject().AddComponent<ShowTop>();
  top.index = 3;
  top.nameTop = &plate;
  board.scene.Frame(0.5f);
  EXPECT_EQ(plate.text, "before") << "no local player yet: the text stays";

  board.scene.Get<Players>().localPlayer = &board.hero;
  for (const char* name : {"Ann", "Bo", "Cy"}) board.boards.Add(TopBoard{{name, "second"}, {30, 20}});
  board.Run(30);
  EXPECT_EQ(plate.text, "") << "row 3 of three does not exist";

  board.boards.Add(TopBoard{{}, {}});
  board.Run(30);
  EXPECT_EQ(plate.text, "") << "a row with no names";
  board.boards.Set(3, TopBoard{{"Dee", "Eli"}, {40, 12}});
  board.Run(30);
  EXPECT_EQ(plate.text, "Dee");
}

TEST(Football, MovesWhileItsPathIsPendingOrItHasWayOrSpeed) {
  struct Case {
    AgentMotion motion;
    bool moving;
  } cases[] = {
      {{false, 0, 0, {0, 0}}, false},
      {{true, 0, 0, {0, 0}}, true},  // a pending path, even at rest
      {{false, 2, 0.5f, {0, 0}}, true},
      {{false, 0.4f, 0.5f, {0, 0}}, false},
      {{false, 0, 0, {0.001f, 0}}, true},
      {{false, 0, 0, {1e-6f, 0}}, false},  // within vector equality of zero
  };
  for (const Case& c : cases) EXPECT_EQ(Football::IsMoving(c.motion), c.moving);

  Scene scene;
  GameObject& ball = scene.CreateObject("Ball");
  Football& football = ball.AddComponent<Football>();
  EXPECT_FALSE(football.IsMoving()) << "no agent: the ball never moves";
  AgentMotion motion;
  football.agent = [&motion] { return motion; };
  motion.pathPending = true;
  EXPECT_TRUE(football.IsMoving());
}

TEST(SpecialItem, TheRespawnRuleCountsTheQuickRespawnMarkersWithinReach) {
  Scene scene;
  for (float x : {1.f, 5.f, 20.f}) {
    GameObject& marker = scene.CreateObject("Marker");
    marker.transform().SetPosition({x, 0, 0});
    marker.AddComponent<SpecialItem>().quickRespawn = true;
  }
  scene.CreateObject("Dancer").AddComponent<SpecialItem>().dance = true;
  auto& carriers = scene.Get<Monsters>().quickRespawnCarriers;
  ASSERT_TRUE(carriers);
  EXPECT_EQ(carriers({0, 0}, 8), 2);
  EXPECT_EQ(carriers({20, 0}, 8), 1);
}

}  // namespace
}  // namespace ambrel
