// The event components that act on a client: the leaderboard's name plate and the ball; and the
// markers the respawn rule counts.
#include "game/world/events/world_events.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/animation/controller.h"
#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/model/entity/monster.h"
#include "game/model/navigation/nav_mesh_agent_2d.h"
#include "game/model/world_map.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/support/bare_player.h"

namespace ambrel {
namespace {

// Sets up a scene with one bare player whose own leaderboard list the tests fill by hand, with no
// server behind it. The player is not the local one until a test says so, which lets the plate and
// the ball first be checked without a local player and then with one. From there a test changes a
// list, an agent or a marker, runs frames and reads what the component made of it. The scene must
// stay the first member, since the hero is built in it and the list belongs to the hero.
struct BoardScene {
  Scene scene;
  Player& hero = testing::MakeBarePlayer(scene, "Hero");
  SyncListBoard& boards = hero.owned().listTop;

  // Half-second frames, so Run(30) is 60 of them: a plate that refreshes only now and then must
  // have done so by the end.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.5) scene.Frame(0.5f);
  }
};

TEST(ShowTop, ShowsTheFirstNameOfItsRowAndTheNewRowWithinThirtySeconds) {
  BoardScene board;
  TextRenderer& plate = board.scene.CreateObject("Plate").AddComponent<TextRenderer>();
  plate.text = "before";
  ShowTop& top = plate.gameObject().AddComponent<ShowTop>();
  // Rows count from zero, so this is the fourth: the three boards added below leave it out of
  // range, and the next Add brings it into being without names.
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
  // Replaces the row in place. The second name is there to show that only the first reaches the
  // plate.
  board.boards.Set(3, TopBoard{{"Dee", "Eli"}, {40, 12}});
  board.Run(30);
  EXPECT_EQ(plate.text, "Dee");
}

/// An open field of 8 by 6 cells for the ball to roll on.
std::string FieldMap() {
  std::string floor, obstacles;
  // 8 by 6 makes 48 cells; the last takes no comma, so the list does not end in an empty value.
  for (int i = 0; i < 48; ++i) {
    const std::string sep = i == 47 ? "" : ",";
    // Tile 1 is the tileset's first, while 0 means an empty cell in the TMX format: floor
    // everywhere and no obstacle.
    floor += "1" + sep;
    obstacles += "0" + sep;
  }
  return R"(<?xml version="1.0"?><map orientation="orthogonal" width="8" height="6" tilewidth="16"
 tileheight="16"><tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2">
 <image source="t.png" width="32" height="32"/></tileset>
 <layer name="Floor" width="8" height="6"><data encoding="csv">)" +
         floor + R"(</data></layer>
 <layer name="Obstacles" width="8" height="6"><data encoding="csv">)" +
         obstacles + "</data></layer></map>";
}

TEST(Football, IsAnimatedAsMovingWhileItsAgentIsOnItsWayAndStopsWhenItsMovementIsReset) {
  BoardScene world;
  Scene& scene = world.scene;
  std::string error;
  std::optional<TileMap> map = TileMap::Parse(FieldMap(), "field.tmx", nullptr, &error);
  ASSERT_TRUE(map) << error;
  // The world keeps a pointer to the map held by this test, so `map` must stay in place while
  // frames run.
  scene.Get<WorldMap>().map = &*map;
  GameObject& ball = scene.CreateObject("Ball");
  ball.transform().SetPosition({1.5f, 1.5f, 0});
  NavMeshAgent2D& agent = ball.AddComponent<NavMeshAgent2D>();
  AnimatorController rolling;
  // The animator needs a parameter of this name and type, or the ball would have nothing to set
  // and the test nothing to read.
  rolling.parameters = {AnimatorParameter{"Moving", ParameterType::Bool}};
  rolling.states = {AnimatorState{"Idle"}};
  Animator& animator = ball.AddComponent<Animator>();
  animator.SetController(&rolling);
  Football& football = ball.AddComponent<Football>();
  // The test never assigns `football.agent`; the ball has found it by the end of this frame.
  scene.Frame(0.02f);
  EXPECT_EQ(football.agent.get(), &agent) << "the agent on its own object";
  EXPECT_FALSE(football.IsMoving()) << "no path and no speed";

  // No frame runs between this call and the two checks, so the path is still pending and the agent
  // has no speed yet. IsMoving must count the pending path by itself.
  ASSERT_TRUE(agent.SetDestinationTo({6.5f, 4.5f}));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_TRUE(football.IsMoving()) << "a pending path, even at rest";
  scene.Frame(0.02f);
  EXPECT_FALSE(animator.GetBool("Moving")) << "no local player: the animator is left alone";

  scene.Get<Players>().localPlayer = &world.hero;
  // Half a second, enough to get the path and pick up speed but not to cover the nearly six units
  // to the goal.
  for (int i = 0; i < 25; ++i) scene.Frame(0.02f);
  EXPECT_TRUE(animator.GetBool("Moving"));
  EXPECT_GT(agent.velocity().x, 0) << "rolling toward its goal";

  // Stops the agent only; the animator's flag follows on the next frame, so one must run before it
  // is read.
  ResetMovement(&agent);
  scene.Frame(0.02f);
  EXPECT_FALSE(football.IsMoving());
  EXPECT_FALSE(animator.GetBool("Moving"));
  const Vec3 stopped = ball.transform().position();
  // Another 0.2 s, in which any speed or path left over would show as a change of position.
  for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
  EXPECT_EQ(ball.transform().position(), stopped) << "it stays where it was stopped";

  // The ball outlives its agent here, so its reference must read as empty and IsMoving must answer
  // without one.
  scene.Destroy(agent);
  scene.Frame(0.02f);
  EXPECT_FALSE(football.IsMoving()) << "no agent: the ball never moves";
}

TEST(SpecialItem, TheRespawnRuleCountsTheQuickRespawnMarkersWithinReach) {
  Scene scene;
  // Within 8 of the origin lie the markers at 1 and 5, which gives 2. Around 20 there is only the
  // marker itself, as the next is 15 away, which gives 1.
  for (float x : {1.f, 5.f, 20.f}) {
    GameObject& marker = scene.CreateObject("Marker");
    marker.transform().SetPosition({x, 0, 0});
    marker.AddComponent<SpecialItem>().quickRespawn = true;
  }
  // It stands at the origin, within reach of the first count, but is no quick-respawn marker:
  // counting every SpecialItem would give 3.
  scene.CreateObject("Dancer").AddComponent<SpecialItem>().dance = true;
  // The test does not set this function itself, and it runs no frame: the markers must count as
  // soon as they are made.
  auto& carriers = scene.Get<Monsters>().quickRespawnCarriers;
  ASSERT_TRUE(carriers);
  EXPECT_EQ(carriers({0, 0}, 8), 2);
  EXPECT_EQ(carriers({20, 0}, 8), 1);
}

}  // namespace
}  // namespace ambrel
