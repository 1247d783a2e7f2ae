// The two networked components that carry a 2D navigation agent from the server to its clients. The
// plain one sends the agent's destination (or, without a path, its velocity) and each client's own agent
// walks there over its own mesh; the rubber-banding one sends only the position, which other clients'
// agents walk toward and the owner's client answers with where its object stands. Both warp an agent that
// has fallen too far behind. They take part only where an object template carries them.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/ref.h"
#include "game/model/navigation/nav_mesh_agent_2d.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/remote_call.h"

namespace ambrel {

inline constexpr Rpc<Vec2> RpcNavAgentWarped{"RpcWarped", 0x4EDE};
inline constexpr Rpc<Vec2> RpcRubberbandWarped{"RpcWarped", 0x03BD};
inline constexpr Command<Vec2> CmdMoved{"CmdMoved", 0x6C90};
inline constexpr Target<Vec2> TargetResetMovement{"TargetResetMovement", 0xBCBC};

class NetworkNavMeshAgent2D : public NetworkBehaviour {
 public:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void SerializeState(NetworkWriter& writer, bool initial) const override;
  void DeserializeState(NetworkReader& reader, bool initial) override;
  bool HasChanges() const override { return dirty_; }
  void ClearChanges() override { dirty_ = false; }

  /// The body of RpcWarped.
  void Warped(Vec2 position);

 private:
  NavMeshAgent2D* Agent();

  Ref<NavMeshAgent2D> agent_;
  bool dirty_ = false;
  // The server's view of what was last announced.
  Vec2 lastDestination_{0, 0};
  Vec2 lastVelocity_{0, 0};
  Vec2 lastPosition_{0, 0};
  bool hadPath_ = false;
  bool seen_ = false;
  // A client's: the velocity received with no path, applied again every frame while not zero.
  Vec2 requiredVelocity_{0, 0};
};
BOOST_DESCRIBE_STRUCT(NetworkNavMeshAgent2D, (NetworkBehaviour), ())

class NetworkNavMeshAgentRubberbanding2D : public NetworkBehaviour {
 public:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void SerializeState(NetworkWriter& writer, bool initial) const override;
  void DeserializeState(NetworkReader& reader, bool initial) override;
  bool HasChanges() const override { return dirty_; }
  void ClearChanges() override { dirty_ = false; }

  /// Server: the owner says where its object stands; it becomes the agent's destination while the
  /// entity is alive and idle or moving, and the server's own position goes back in any case.
  void Moved(Vec2 position);
  /// Client: the bodies of RpcWarped and TargetResetMovement.
  void Warped(Vec2 position);
  void ResetMovementTo(Vec2 position);
  /// Server: stops the agent at a point and tells the owner to do the same.
  void ResetMovementServer(Vec2 position);

 private:
  NavMeshAgent2D* Agent();

  Ref<NavMeshAgent2D> agent_;
  bool dirty_ = false;
  Vec2 lastPosition_{0, 0};
  bool seen_ = false;
  double lastSent_ = -1e9;
  Vec2 lastSentPosition_{0, 0};
};
BOOST_DESCRIBE_STRUCT(NetworkNavMeshAgentRubberbanding2D, (NetworkBehaviour), ())

}  // namespace ambrel
