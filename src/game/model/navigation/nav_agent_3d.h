// The navigation's own agent and obstacle, on objects of the navigation's 3D world (the horizontal
// plane y = 0): the agent searches its way through the scene's navigation, steers along it with its
// speed, acceleration and braking, optionally sidesteps its neighbours, and moves its object; the
// obstacle is a box that agents sidestep or, when it carves, that the mesh is built without. They
// never look at the 2D object they may stand for.
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>

#include "engine/scene/component.h"
#include "game/model/navigation/navigation.h"

namespace ambrel {

enum class NavMeshPathStatus : uint8_t { PathComplete, PathPartial, PathInvalid };
/// How hard an agent tries to sidestep others: 0 not at all, 4 with the finest sampling.
enum class ObstacleAvoidanceType : uint8_t {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,
};
BOOST_DESCRIBE_ENUM(ObstacleAvoidanceType, NoObstacleAvoidance, LowQualityObstacleAvoidance,
                    MedQualityObstacleAvoidance, GoodQualityObstacleAvoidance, HighQualityObstacleAvoidance)

struct NavAgentState;

class NavAgent3D : public Component {
 public:
  NavAgent3D();
  ~NavAgent3D() override;

  float speed = 3.5f;
  /// Degrees a second the object turns toward the way it goes.
  float angularSpeed = 120;
  float acceleration = 8;
  float stoppingDistance = 0;
  /// Slow down before the end of the path so as to stop on it.
  bool autoBraking = true;
  float radius = 0.5f;
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
  /// 0 is the most important: an agent gives way only to agents of its own priority or a lower number.
  int32_t avoidancePriority = 50;
  /// Search again when the path becomes invalid (a carve changed the mesh under it).
  bool autoRepath = true;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }
  /// Where the agent is going: the point on the mesh nearest the one asked for.
  Vec3 destination() const { return destination_; }
  /// Searches a way to the point (the nearest point of the mesh to it); false when the agent is off the
  /// mesh or no mesh lies near the point.
  bool SetDestination(Vec3 target);
  Vec3 velocity() const { return velocity_; }
  /// Moves the agent with this velocity from now on, braking by its acceleration when it has no path.
  void SetVelocity(Vec3 velocity) { velocity_ = velocity; }

  bool hasPath() const { return hasPath_; }
  bool isOnNavMesh() const;
  bool isPathStale() const { return stale_; }
  bool pathPending() const { return pending_; }
  NavMeshPathStatus pathStatus() const { return status_; }
  /// Along the path to its end; infinity while it is not known (pending, or the end beyond the corners
  /// looked at), 0 with no path.
  float remainingDistance() const;
  /// Where the agent stands on the mesh (its object follows it).
  Vec3 nextPosition() const;

  void ResetPath();
  /// Puts the agent at the mesh point nearest `point`, if one lies within reach; false leaves it be.
  bool Warp(Vec3 point);

  // What the navigation calls.
  /// A search's result: the polygons from the agent's to the goal's; partial when the goal was not
  /// reached.
  void TakePath(const std::vector<uint64_t>& polygons, bool partial);
  void FailPath();
  /// The mesh was built again: find the agent's place on it, and search again if it had a path.
  void Replace();
  uint64_t generation() const { return generation_; }
  /// Where the queued search starts and ends, with their polygons.
  void SearchEnds(uint64_t& startRef, Vec3& start, uint64_t& endRef, Vec3& end) const;

 private:
  void Place(Vec3 point, float reach);
  void Steer(float dt);
  Vec3 Avoid(Vec3 desired);
  void Turn(float dt);
  Navigation& navigation();

  std::unique_ptr<NavAgentState> state_;
  Navigation* navigation_ = nullptr;
  uint64_t builtVersion_ = 0;
  uint64_t generation_ = 0;
  Vec3 destination_{0, 0, 0};
  Vec3 velocity_{0, 0, 0};
  bool stopped_ = false;
  bool hasPath_ = false;
  bool stale_ = false;
  bool pending_ = false;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

/// A box of the navigation's world, on the plane, that agents sidestep or the mesh is carved by.
class NavObstacle3D : public Component {
 public:
  /// The box's centre and size in the object's own space.
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  bool carving = false;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  /// How fast the object moved over the last frame.
  Vec3 velocity() const { return velocity_; }
  /// The box's four corners on the plane (x, z), through the object's position, turn and scale.
  NavFootprint footprint() const;

 private:
  Vec3 lastPosition_{0, 0, 0};
  Vec3 velocity_{0, 0, 0};
  bool seen_ = false;
};

}  // namespace ambrel
