// Steering a 2D object over the navigation: the agent keeps a hidden proxy object in the navigation's
// 3D world (a 2D point (x, y) at (x, 0, y)) that carries the navigation's agent, forwards its settings and
// commands to it, and copies the proxy's place back onto the 2D object; the obstacle does the same for
// a box that agents sidestep or carve around. An agent whose object is held (a body pushed by a wall)
// more than its limit from its proxy stops its path and brings the proxy back under the object.
#pragma once

#include <boost/describe.hpp>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sibling.h"
#include "game/model/navigation/nav_agent_3d.h"

namespace ambrel {

class MovementManager;

/// What an agent needs of a 2D physics body on its object. A kinematic body (or none) is placed by the
/// agent; any other is moved toward the agent at each physics step, and physics may hold it back.
class AgentBody2D {
 public:
  virtual ~AgentBody2D() = default;
  virtual bool isKinematic() const = 0;
  virtual void MovePosition(Vec2 position) = 0;
};

/// What an agent needs of a 2D collider on its object: the width and height of its bounds.
class AgentCollider2D {
 public:
  virtual ~AgentCollider2D() = default;
  virtual Vec2 boundsSize() const = 0;
};

class NavMeshAgent2D : public Component {
 public:
  static constexpr std::string_view kProxyName = "NAVIGATION2D_AGENT";
  /// How far (world units) the object may be from its proxy before the agent counts as stuck, when the
  /// object has no collider; with one, the larger side of its bounds.
  static constexpr float kStuckLimit = 2;

  // The settings copied to the navigation's agent when it is made.
  float _speed = 3.5f;
  float _angularSpeed = 120;
  float _acceleration = 8;
  float _stoppingDistance = 0;
  bool _autoBraking = true;
  float _radius = 0.5f;
  ObstacleAvoidanceType _quality = ObstacleAvoidanceType::NoObstacleAvoidance;
  int32_t _priority = 50;
  bool _autoRepath = true;

  Ref<NavAgent3D> agent;
  AgentBody2D* rigidbody2D = nullptr;
  AgentCollider2D* collider2D = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

  // Forwarded to the navigation's agent; points and vectors mapped between the plane and its world.
  float speed() const;
  void SetSpeed(float v);
  float angularSpeed() const;
  void SetAngularSpeed(float v);
  float acceleration() const;
  void SetAcceleration(float v);
  float stoppingDistance() const;
  void SetStoppingDistance(float v);
  bool autoBraking() const;
  void SetAutoBraking(bool v);
  float radius() const;
  void SetRadius(float v);
  ObstacleAvoidanceType obstacleAvoidanceType() const;
  void SetObstacleAvoidanceType(ObstacleAvoidanceType v);
  int32_t avoidancePriority() const;
  void SetAvoidancePriority(int32_t v);
  bool autoRepath() const;
  void SetAutoRepath(bool v);
  bool isStopped() const;
  void SetStopped(bool v);
  Vec2 destination() const;
  void SetDestination(Vec2 point) { SetDestinationTo(point); }
  /// The same as setting the destination; false when the agent could not take it.
  bool SetDestinationTo(Vec2 point);
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  bool hasPath() const;
  bool isOnNavMesh() const;
  bool isPathStale() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  float remainingDistance() const;
  NavAgent3D* agent3D() const { return agent.get(); }
  /// Where the proxy stands, on the plane.
  Vec2 truePosition() const;
  void ResetPath();
  /// Warps the navigation's agent to the point and, only when that works, moves the object there.
  bool Warp(Vec2 point);
  /// Puts an agent that is not on the mesh yet (its object was placed after it was made) under its
  /// object: on the mesh when one lies near, else at least at the object's place.
  void Settle();

 private:
  /// The object takes the proxy's place, unless a non-kinematic body moves it.
  void FollowProxy();
  float StuckLimit() const;
  Ref<GameObject> proxy_;
  Sibling<MovementManager> movement_;
};
BOOST_DESCRIBE_STRUCT(NavMeshAgent2D, (Component),
                      (_speed, _angularSpeed, _acceleration, _stoppingDistance, _autoBraking, _radius,
                       _quality, _priority, _autoRepath))

/// Stops a 2D navigation agent where it is: no path, no velocity. Nothing without one.
void ResetMovement(NavMeshAgent2D* agent);

/// The one shape an obstacle has.
enum class NavMeshObstacleShape : uint8_t { Capsule, Box };
BOOST_DESCRIBE_ENUM(NavMeshObstacleShape, Capsule, Box)

class NavMeshObstacle2D : public Component {
 public:
  static constexpr std::string_view kProxyName = "NAVIGATION2D_OBSTACLE";

  /// Always a box: any other value is put back whenever the component is set up.
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vec2 center{0, 0};
  Vec2 size{1, 1};
  bool carve = false;
  Ref<NavObstacle3D> obstacle;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  /// How fast the obstacle moves, on the plane.
  Vec2 velocity() const;

 private:
  void Follow();
  Ref<GameObject> proxy_;
};
BOOST_DESCRIBE_STRUCT(NavMeshObstacle2D, (Component), (shape, center, size, carve))

}  // namespace ambrel
