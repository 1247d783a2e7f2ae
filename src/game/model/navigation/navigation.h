// The scene's navigation: a mesh over the map's walkable area, laid in the horizontal plane of a
// 3D world (a 2D point (x, y) lies at (x, 0, y)), the path searches of the agents walking on it under a
// per-frame budget, and the obstacles that carve it. Built from whatever the map's obstacle layer says,
// on first use after the map is known; rebuilt when a carving obstacle appears, moves or goes. It never
// draws and never reads a file.
#pragma once

#include <array>
#include <boost/describe.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace ambrel {

class NavAgent3D;
class NavObstacle3D;
class Scene;
class WorldMap;
struct NavigationCore;

/// A box's footprint on the plane: four corners (x, z).
using NavFootprint = std::array<Vec2, 4>;

/// How a 2D point, a 3D point and a 2D rotation map between the plane and the navigation's world.
struct NavMeshUtils2D {
  static Vec3 ProjectTo3D(Vec2 v) { return Vec3(v.x, 0, v.y); }
  static Vec2 ProjectTo2D(Vec3 v) { return Vec2(v.x, v.z); }
  /// A 2D rotation's Euler angles (degrees) to the 3D one: only the turn about the plane's normal counts.
  static Vec3 RotationTo3D(Vec3 eulerAngles) { return Vec3(0, -eulerAngles.z, 0); }
};

class Navigation {
 public:
  /// Search nodes per frame that path searches may spend when no one says otherwise.
  static constexpr int kDefaultIterationsPerFrame = 100;
  /// Mesh cells per map cell along each axis: fine enough that a one-cell gap stays open.
  static constexpr float kVoxelSize = 0.25f;
  /// Agents keep this far from a wall (one voxel), so that they do not walk half inside it.
  static constexpr int kWallMarginVoxels = 1;

  explicit Navigation(Scene& scene);
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  int pathfindingIterationsPerFrame() const { return iterations_; }
  /// Below 1 is taken as 1, so that searches always move on.
  void SetPathfindingIterationsPerFrame(int iterations);

  /// Builds the mesh from the scene's map now (and from the carving obstacles); false, with a log
  /// line, when there is no map or nothing on it is walkable.
  bool Build();
  /// Builds once the scene's map is known, unless built already.
  bool EnsureBuilt();
  bool built() const;
  int polygonCount() const;
  /// Counts the builds, so that agents placed on an older mesh know to find their place again.
  uint64_t buildVersion() const { return buildVersion_; }

  /// The nearest point of the mesh within `reach` (horizontally) of `point`, if any.
  std::optional<Vec3> SamplePosition(Vec3 point, float reach);
  /// The corners of the shortest way from one point to another, start and end included; empty when
  /// either is off the mesh. A whole search at once, outside any budget.
  std::vector<Vec3> FindStraightPath(Vec3 from, Vec3 to);

  /// Once a frame (the first agent to move calls it): rebuilds for changed carving, then spends the
  /// frame's budget on the queued searches in order.
  void Tick();

  // What the agents and obstacles use.
  NavigationCore& core() { return *core_; }
  void Add(NavAgent3D& agent);
  void Remove(NavAgent3D& agent);
  void Add(NavObstacle3D& obstacle);
  void Remove(NavObstacle3D& obstacle);
  const std::vector<NavAgent3D*>& agents() const { return agents_; }
  const std::vector<NavObstacle3D*>& obstacles() const { return obstacles_; }
  /// Queues the agent's search (or restarts it, if queued already).
  void QueueSearch(NavAgent3D& agent);

 private:
  bool CarvingChanged() const;
  void RunSearches();

  Scene& scene_;
  std::unique_ptr<NavigationCore> core_;
  int iterations_ = kDefaultIterationsPerFrame;
  int64_t tickedFrame_ = -1;
  uint64_t buildVersion_ = 0;
  bool triedBuild_ = false;
  std::vector<NavAgent3D*> agents_;        // in order of joining
  std::vector<NavObstacle3D*> obstacles_;  // in order of joining
};

/// Sets the scene's per-frame path search budget when its object is made.
class NavMeshPathfindingIterationsPerFrame : public Component {
 public:
  int32_t iterations = Navigation::kDefaultIterationsPerFrame;
  void Awake() override;
};
BOOST_DESCRIBE_STRUCT(NavMeshPathfindingIterationsPerFrame, (Component), (iterations))

}  // namespace ambrel
