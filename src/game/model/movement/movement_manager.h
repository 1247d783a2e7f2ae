// Shows an entity's movement on a client: the positions the server sends become a queue of waypoints
// that the entity walks in straight lines at its speed, facing one of four ways. It also carries the
// entity's next position and destination, and the server's teleport. It never predicts or
// interpolates: the server moves every entity.
#pragma once

#include <boost/describe.hpp>
#include <deque>
#include <vector>

#include "game/model/movement/moving_entity.h"
#include "game/model/movement/transform_sync.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/remote_call.h"
#include "replication/sync/sync_var.h"

namespace ambrel {

inline constexpr Rpc<Vec2> RpcWrap{"RpcWrap", 0x98E6};
inline constexpr Rpc<std::vector<Vec2>> RpcSetPath{"RpcSetPath", 0x7EF9};

class MovementManager : public NetworkBehaviour {
 public:
  SyncVar<Vec2> nextPosition{this, Vec2(0, 0), &MovementManager::OnNextPositionChanged};
  SyncVar<Vec2> actualDestination{this, Vec2(0, 0), &MovementManager::OnDestinationChanged};

  void Start() override;
  void Update() override;

  /// The per-frame follow step.
  void UpdateClient();
  bool IsMoving() const { return pathInProgress_; }
  Vec2 direction() const { return direction_; }
  Vec2 directionNormalized() const { return directionNormalized_; }
  void SetDirectionView(Vec2 direction);
  /// The four-way facing from one point to another; ties go vertical.
  static Vec2 GetDirection(Vec2 from, Vec2 to);
  static Vec2 GetDirection(const Transform& from, const Transform& to);

  void ResetMovement() { nextPosition = Vec2(0, 0); }
  void FinishAndResetMovement() { actualDestination = *nextPosition; }
  /// Forgets all movement, as a teleport does.
  void ResetDestination();
  /// A teleport reaches a client only as RpcWrap; this does nothing.
  void Warp(Vec2) {}
  static bool IsApproximatelyEqual(Vec3 a, Vec3 b, float tolerance);

  /// An entity that a navigation agent moves (it has no transform synchroniser) shows the agent's walk:
  /// moving while the agent's velocity is not zero, facing the way it goes.
  void FollowAgentVelocity(Vec2 velocity);

  /// The bodies of the two calls.
  void WrapTo(Vec2 position);
  void SetPath(const std::vector<Vec2>& path);

  size_t waypointCount() const { return queue_.size(); }

 private:
  void OnNextPositionChanged(Vec2, Vec2) {}
  void OnDestinationChanged(Vec2 old, Vec2 now);

  MovingEntity* entity_ = nullptr;
  TransformSync* networkTransform_ = nullptr;
  bool isHarvest_ = false;
  bool noNetworkTransform_ = false;
  bool found_ = false;
  uint64_t takenVersion_ = 0;  // the synchroniser's position version last taken
  std::deque<Vec3> queue_;
  std::deque<Vec2> stepPoints_;
  Vec3 lastEnqueue_{0, 0, 0};
  bool pathInProgress_ = false;
  bool dequeueCache_ = true;
  Vec2 direction_{0, 0};
  Vec2 directionNormalized_{0, 0};
};
BOOST_DESCRIBE_STRUCT(MovementManager, (NetworkBehaviour), ())

}  // namespace ambrel
