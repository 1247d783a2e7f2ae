// The navigation over a small walled map: the plane mapping, agents walking around the wall, an agent
// held back by its body giving up its path, warps on and off the mesh, the per-frame search budget, and
// carving obstacles that close a gap and open it again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/model/navigation/nav_mesh_agent_2d.h"
#include "game/model/navigation/navigation.h"
#include "game/model/world_map.h"
#include "tests/engine/log_capture.h"

namespace ambrel::testing {
namespace {

// Simulated seconds per frame. An agent covers its speed times this between two checks, which sets
// the tolerance used where a distance is sampled once a frame.
constexpr float kFrame = 0.02f;

// Rows from the top of the map down; '#' is an obstacle. The wall leaves a gap at each end.
const std::vector<std::string> kWalled = {
    "............",  //
    ".....#......",  //
    ".....#......",  //
    ".....#......",  //
    ".....#......",  //
    ".....#......",  //
    "............",  //
};

// Builds a two-layer map as TMX text. Rows stay in their top-down order, since TMX data also
// starts at the top, and the width comes from the first row, so every row must be at least that
// long.
std::string MapText(const std::vector<std::string>& rows) {
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  std::string floor, obstacles;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // CSV cells are parted by commas across row ends too; only the very last cell has none.
      const std::string sep = (y == h - 1 && x == w - 1) ? "" : ",";
      floor += "1" + sep;
      obstacles += std::string(rows[y][x] == '#' ? "2" : "0") + sep;
    }
  }
  const std::string size = "width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
  return R"(<?xml version="1.0"?><map orientation="orthogonal" )" + size +
         R"( tilewidth="16" tileheight="16"><tileset firstgid="1" name="t" tilewidth="16" tileheight="16"
 tilecount="4" columns="2"><image source="t.png" width="32" height="32"/></tileset>
 <layer name="Floor" )" +
         size + R"(><data encoding="csv">)" + floor + R"(</data></layer>
 <layer name="Obstacles" )" +
         size + R"(><data encoding="csv">)" + obstacles + "</data></layer></map>";
}

/// A body that physics holds where it is: the agent's moves never reach it.
class HeldBody : public Component, public AgentBody2D {
 public:
  bool isKinematic() const override { return false; }
  // The move is dropped, so the object's transform stays put while the agent's proxy walks on and
  // the distance between them grows.
  void MovePosition(Vec2) override {}
};

/// A body that goes wherever it is moved.
class FreeBody : public Component, public AgentBody2D {
 public:
  bool isKinematic() const override { return false; }
  // Takes effect at once, so the object keeps up with the proxy.
  void MovePosition(Vec2 p) override { transform().SetPosition(Vec3(p.x, p.y, 0)); }
};

class BoxCollider : public Component, public AgentCollider2D {
 public:
  Vec2 size{1, 1};
  Vec2 boundsSize() const override { return size; }
};

class Navigation2D : public ::testing::Test {
 protected:
  Navigation2D() {
    std::string error;
    map = TileMap::Parse(MapText(kWalled), "walled.tmx", nullptr, &error);
    EXPECT_TRUE(map) << error;
    // The scene gets a bare pointer into the fixture's map. The map is declared before the scene
    // and therefore outlives it on teardown; keep that order.
    scene.Get<WorldMap>().map = &*map;
  }

  GameObject& Ball(Vec2 at) {
    GameObject& o = scene.CreateObject("Ball");
    o.transform().SetPosition(Vec3(at, 0));
    return o;
  }
  // The object is placed before the agent is added, so the agent starts on the ground at that
  // point and not at the origin.
  NavMeshAgent2D& AgentAt(Vec2 at) { return Ball(at).AddComponent<NavMeshAgent2D>(); }
  // Asks the tile map and not the navigation mesh, which makes it an independent check on the
  // paths. Carved obstacles are no part of it.
  bool Walkable(Vec2 p) { return scene.Get<WorldMap>().Walkable(TileMap::WorldToCell(p)); }
  /// Runs frames until `done` holds or the time is up; false when it never held.
  template <typename F>
  bool RunUntil(F done, double seconds = 10) {
    // The frame comes first and the test after it, so the predicate runs once per frame and
    // callers can gather measurements in it. The default 10 seconds make about 500 frames.
    for (double t = 0; t < seconds; t += kFrame) {
      scene.Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }

  std::optional<TileMap> map;
  Scene scene;
};

// Plane (x, y) becomes (x, 0, y), and the way back drops the height: (1, 5, 7) gives (1, 7).
TEST(NavMeshUtils2D, MapsThePlaneOntoTheHorizontal) {
  EXPECT_EQ(NavMeshUtils2D::ProjectTo3D(Vec2(4, -2)), Vec3(4, 0, -2));
  EXPECT_EQ(NavMeshUtils2D::ProjectTo2D(Vec3(1, 5, 7)), Vec2(1, 7));
  // Only the turn about the plane's normal carries over, the other way round.
  EXPECT_EQ(NavMeshUtils2D::RotationTo3D(Vec3(10, 20, 30)), Vec3(0, -30, 0));
  // Negating a zero angle may yield -0, which still compares equal to 0.
  EXPECT_EQ(NavMeshUtils2D::RotationTo3D(Vec3(0, 0, 0)), Vec3(0, 0, 0));
}

TEST_F(Navigation2D, AnAgentWalksAroundTheWallAndStopsOnItsDestination) {
  const Vec2 from(2.5f, 3.5f), to(9.5f, 3.5f);
  NavMeshAgent2D& agent = AgentAt(from);
  ASSERT_TRUE(agent.isOnNavMesh());
  // The walking is done by a second object in the same scene, the proxy, which carries the 3D
  // agent.
  EXPECT_EQ(agent.gameObject().scene().FindObject("NAVIGATION2D_AGENT"), &agent.agent3D()->gameObject());
  ASSERT_TRUE(agent.SetDestinationTo(to));
  // Setting a destination only queues the search; the path comes in a later frame.
  EXPECT_TRUE(agent.pathPending());

  float lowest = from.y, highest = from.y, walked = 0;
  Vec2 last = from;
  const bool arrived = RunUntil([&] {
    const Vec2 at(agent.transform().position());
    EXPECT_TRUE(Walkable(at)) << at.x << "," << at.y;
    EXPECT_EQ(at, agent.truePosition()) << "the object stands on its proxy";
    lowest = std::min(lowest, at.y);
    highest = std::max(highest, at.y);
    walked += glm::distance(at, last);
    last = at;
    // Both tests are needed: while the search is still pending there is no path either, and the
    // loop would end before the walk began.
    return !agent.hasPath() && !agent.pathPending();
  });
  ASSERT_TRUE(arrived);
  EXPECT_LT(glm::distance(Vec2(agent.transform().position()), to), 0.01f);
  EXPECT_TRUE(lowest < 1 || highest > 6) << "through a gap at one end of the wall";
  // The straight line is 7 long. Even by the wall's corners at (5, 1) and (6, 1) the way is about
  // 3.5 + 1 + 4.3 = 8.8, so 8 tells the two apart.
  EXPECT_GT(walked, glm::distance(from, to) + 1) << "the way round is longer than the straight line";
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_EQ(agent.remainingDistance(), 0);
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
}

TEST_F(Navigation2D, AnAgentHeldBackPastItsLimitStopsAndComesBack) {
  struct Case {
    const char* name;
    bool held;
    Vec2 collider;  // (0, 0): none
    float limit;
  };
  const Case cases[] = {
      {"held, no collider", true, {0, 0}, 2},
      {"held, a 3x1 collider", true, {3, 1}, 3},
      {"free body", false, {0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the counts below start from zero.
    LogCapture log;
    const Vec2 from(0.5f, 0.5f), to(11.5f, 0.5f);  // along the open bottom row
    GameObject& ball = Ball(from);
    if (c.held) {
      ball.AddComponent<HeldBody>();
    } else {
      ball.AddComponent<FreeBody>();
    }
    // Body and collider are on the object before the agent is added, so it finds them from its
    // start.
    if (c.collider != Vec2(0, 0)) ball.AddComponent<BoxCollider>().size = c.collider;
    NavMeshAgent2D& agent = ball.AddComponent<NavMeshAgent2D>();
    ASSERT_TRUE(agent.SetDestinationTo(to));
    float farthest = 0;
    RunUntil([&] {
      // The gap between the body and the proxy, kept as a maximum because it closes again once the
      // agent gives up.
      farthest = std::max(farthest, glm::distance(Vec2(ball.transform().position()), agent.truePosition()));
      return !agent.hasPath() && !agent.pathPending();
    });
    // The gap is seen once a frame, so its maximum can miss the limit by up to one frame's walk on
    // either side.
    const float step = agent.speed() * kFrame;
    if (!c.held) {
      EXPECT_EQ(log.CountOf("stopped agent because of collision in 2D plane"), 0u);
      EXPECT_LT(glm::distance(Vec2(ball.transform().position()), to), 0.01f) << "the body went along";
    } else {
      // Exactly once: giving up drops the path, so later frames have nothing left to stop.
      EXPECT_EQ(log.CountOf("stopped agent because of collision in 2D plane"), 1u);
      EXPECT_GT(farthest, c.limit - step) << "it walked on up to its limit";
      EXPECT_LE(farthest, c.limit + step);
      EXPECT_FALSE(agent.hasPath());
      EXPECT_LT(glm::distance(agent.truePosition(), from), 0.01f) << "the proxy is back under the ball";
      EXPECT_EQ(Vec2(ball.transform().position()), from);
    }
    scene.Destroy(ball);
    scene.Frame(kFrame);
  }
}

TEST_F(Navigation2D, AgentsThatAvoidEachOtherPassSideBySide) {
  struct Case {
    ObstacleAvoidanceType quality;
    float closestAtLeast, closestBelow;
  };
  // The 0 and the 100 bind nothing: a distance is never negative, and the agents start only 4.4
  // apart.
  const Case cases[] = {
      {ObstacleAvoidanceType::NoObstacleAvoidance, 0, 0.1f},  // straight through each other
      {ObstacleAvoidanceType::MedQualityObstacleAvoidance, 0.7f, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.quality));
    // Head on, east of the wall, where the ground is open.
    const Vec2 west(6.8f, 3.5f), east(11.2f, 3.5f);
    NavMeshAgent2D& a = AgentAt(west);
    NavMeshAgent2D& b = AgentAt(east);
    for (NavMeshAgent2D* agent : {&a, &b}) agent->SetObstacleAvoidanceType(c.quality);
    a.SetDestinationTo(east);
    b.SetDestinationTo(west);
    float closest = 100;
    RunUntil([&] {
      closest = std::min(closest, glm::distance(a.truePosition(), b.truePosition()));
      // Waits for both agents, so that the closest distance covers the whole encounter.
      return !a.hasPath() && !a.pathPending() && !b.hasPath() && !b.pathPending();
    });
    EXPECT_GE(closest, c.closestAtLeast);
    EXPECT_LT(closest, c.closestBelow);
    // Looser than the 0.01 asked of an agent walking alone.
    EXPECT_LT(glm::distance(a.truePosition(), east), 0.3f) << "each still gets where it was going";
    scene.Destroy(a.gameObject());
    scene.Destroy(b.gameObject());
    scene.Frame(kFrame);
  }
}

TEST_F(Navigation2D, AWarpOffTheMeshLeavesTheObjectWhereItWas) {
  NavMeshAgent2D& agent = AgentAt(Vec2(2.5f, 3.5f));
  EXPECT_FALSE(agent.Warp(Vec2(5.5f, 3.5f))) << "inside the wall";
  EXPECT_FALSE(agent.Warp(Vec2(40, 40))) << "off the map";
  EXPECT_EQ(Vec2(agent.transform().position()), Vec2(2.5f, 3.5f));
  EXPECT_EQ(agent.truePosition(), Vec2(2.5f, 3.5f));

  // The target lies beyond the wall, yet no path is needed: a warp sets object and proxy there
  // directly.
  EXPECT_TRUE(agent.Warp(Vec2(9.5f, 5.5f)));
  EXPECT_EQ(agent.transform().position(), Vec3(9.5f, 5.5f, 0));
  EXPECT_EQ(agent.truePosition(), Vec2(9.5f, 5.5f));
}

TEST_F(Navigation2D, SearchesShareTheFrameBudget) {
  LogCapture log;
  // Made as content makes it: the setting is in place before the component wakes.
  scene.Construct([&] {
    auto& budget = scene.CreateObject("Budget").AddComponent<NavMeshPathfindingIterationsPerFrame>();
    budget.iterations = 1;
    return &budget;
  });
  EXPECT_TRUE(log.Has("Setting NavMesh Pathfinding Iterations Per Frame from 100 to 1"));
  EXPECT_EQ(scene.Get<Navigation>().pathfindingIterationsPerFrame(), 1);

  // With one search node a frame, a way around the wall takes several frames to find; a second
  // agent's search waits behind the first.
  NavMeshAgent2D& first = AgentAt(Vec2(2.5f, 3.5f));
  NavMeshAgent2D& second = AgentAt(Vec2(2.5f, 2.5f));
  first.SetDestinationTo(Vec2(9.5f, 3.5f));
  second.SetDestinationTo(Vec2(9.5f, 2.5f));
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    if (second.hasPath()) {
      // Holds only while the first agent is still walking when the second path is found; a much
      // shorter first route would break it.
      EXPECT_TRUE(first.hasPath()) << "first queued, first served";
    }
    return second.hasPath();
  }));
  EXPECT_GT(frames, 3);

  // With the default budget back, a single frame is enough for the whole new search.
  scene.Get<Navigation>().SetPathfindingIterationsPerFrame(Navigation::kDefaultIterationsPerFrame);
  first.SetDestinationTo(Vec2(9.5f, 1.5f));
  scene.Frame(kFrame);
  EXPECT_FALSE(first.pathPending());
  EXPECT_TRUE(first.hasPath());
}

TEST_F(Navigation2D, CarvingObstaclesCloseTheGapsAndOpeningOneLetsTheAgentThrough) {
  // The reference return type must be spelled out, or the lambda would return a copy and disabling
  // it would not touch the scene's obstacle.
  auto gapBlock = [&](Vec2 at) -> NavMeshObstacle2D& {
    NavMeshObstacle2D& block = Ball(at).AddComponent<NavMeshObstacle2D>();
    block.carve = true;
    // Wider than the one-cell gap on purpose: around (5.5, 0.5) it spans y from -0.25 to 1.25,
    // overlapping both the map's edge and the wall's end, so no sliver stays open.
    block.size = Vec2(1.5f, 1.5f);
    return block;
  };
  NavMeshObstacle2D& bottom = gapBlock(Vec2(5.5f, 0.5f));
  gapBlock(Vec2(5.5f, 6.5f));
  EXPECT_EQ(bottom.shape, NavMeshObstacleShape::Box);
  NavMeshAgent2D& agent = AgentAt(Vec2(2.5f, 3.5f));
  const Vec2 to(9.5f, 3.5f);
  agent.SetDestinationTo(to);
  // Ten frames are 0.2 s: time to carve and search, but too short to finish the walk.
  for (int i = 0; i < 10; ++i) scene.Frame(kFrame);
  ASSERT_TRUE(agent.hasPath()) << "walking as near as it can get";
  // Both gaps are shut, so the destination cannot be reached and the path ends short of it.
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);

  // The bottom block goes while it walks: the mesh is built again and the agent searches anew by itself.
  bottom.SetEnabled(false);
  scene.Frame(kFrame);
  // Either answer is right after one frame: the old path may be marked stale, or the new search
  // may already be done.
  EXPECT_TRUE(agent.isPathStale() || agent.pathStatus() == NavMeshPathStatus::PathComplete);
  // No new destination is set, so arriving shows that the agent kept the old one through the
  // rebuild.
  ASSERT_TRUE(RunUntil([&] { return glm::distance(Vec2(agent.transform().position()), to) < 0.01f; }));
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

}  // namespace
}  // namespace ambrel::testing
