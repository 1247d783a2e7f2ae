/*
 * Keeps a server's 2D navigation agent and its client copies in step, in two ways. In both
 * components LateUpdate works only on the server, comparing the agent with the frame before and
 * setting dirty_ or, in the first, sending a warp. SerializeState and DeserializeState then carry
 * the state across and must handle the same fields in the same order. On clients, the first
 * component's Update reapplies a received velocity, while the second's reports the local player's
 * position, which Moved turns into a destination.
 */
#include "game/model/navigation/network_nav_mesh_agent_2d.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/scene/scene.h"
#include "game/common/cells.h"
#include "game/model/entity/entity.h"

namespace ambrel {
namespace {

// Squared differences below this count as no change.
constexpr float kEpsilon = 9.9999994e-11f;
// A client's agent this many times its speed (units) away from the server's place is warped there.
constexpr float kWarpSpeeds = 2;

float Sq(Vec2 v) { return v.x * v.x + v.y * v.y; }
bool Finite(float v) { return std::isfinite(v); }
/// A speed or distance from the wire: a finite number, not below zero.
bool Amount(float v) { return std::isfinite(v) && v >= 0; }

Vec2 Here(const Component& c) { return Vec2(c.transform().position()); }

// Looks the agent up only while the cached reference is empty, so one that appears later is still
// found; callers must handle null.
NavMeshAgent2D* FindAgent(Component& c, Ref<NavMeshAgent2D>& cache) {
  if (!cache) cache = c.GetComponent<NavMeshAgent2D>();
  return cache.get();
}

}  // namespace

// --- Destination and velocity.

NavMeshAgent2D* NetworkNavMeshAgent2D::Agent() { return FindAgent(*this, agent_); }

void NetworkNavMeshAgent2D::Start() {
  if (NavMeshAgent2D* agent = Agent()) agent->Settle();
}

// Being const, this reads the cached agent_ without a lookup; while that is empty it writes speed
// 0, no path and zero velocity. The path flag tells the reader which fields follow.
void NetworkNavMeshAgent2D::SerializeState(NetworkWriter& writer, bool) const {
  const NavMeshAgent2D* agent = agent_.get();
  Write(writer, Here(*this));
  Write(writer, agent ? agent->speed() : 0.0f);
  const bool path = agent && agent->hasPath();
  Write(writer, path);
  if (path) {
    Write(writer, agent->destination());
    Write(writer, agent->stoppingDistance());
  } else {
    Write(writer, agent ? agent->velocity() : Vec2(0, 0));
  }
}

void NetworkNavMeshAgent2D::DeserializeState(NetworkReader& reader, bool) {
  const Vec2 position = Read<Vec2>(reader);
  const float speed = Read<float>(reader);
  const bool path = Read<bool>(reader);
  Vec2 destination{0, 0}, velocity{0, 0};
  float stopping = 0;
  if (path) {
    destination = Read<Vec2>(reader);
    stopping = Read<float>(reader);
  } else {
    velocity = Read<Vec2>(reader);
  }
  // The fields are consumed before anything is refused, which leaves the reader past them even
  // when their values go unused.
  if (!reader.ok() || isServer()) return;
  // Everything is checked before the agent is touched, so a refused state changes nothing. With a
  // path, velocity still holds its zeros and passes.
  if (!IsWorldPosition(position) || !Amount(speed) ||
      (path && (!IsWorldPosition(destination) || !Amount(stopping))) || !Finite(velocity.x) ||
      !Finite(velocity.y)) {
    spdlog::warn("{}: navigation state refused: a position, speed or velocity is no usable number",
                 gameObject().name());
    return;
  }
  NavMeshAgent2D* agent = Agent();
  if (!agent) return;
  agent->Settle();
  agent->SetSpeed(speed);
  if (path) {
    // Drops the velocity of an earlier pathless state, which Update would otherwise keep applying
    // over the new path.
    requiredVelocity_ = Vec2(0, 0);
    if (agent->isOnNavMesh()) {
      agent->SetStoppingDistance(stopping);
      agent->SetDestination(destination);
    } else {
      spdlog::warn(
          "NetworkNavMeshAgent.OnDeserialize: agent not on NavMesh, name={} position=({}, {}) "
          "destination=({}, {})",
          gameObject().name(), position.x, position.y, destination.x, destination.y);
    }
  } else {
    agent->ResetPath();
    requiredVelocity_ = velocity;
    agent->SetVelocity(velocity);
  }
  // The limit is twice the received speed: at speed 5 a gap of 11 units warps, while one of 9 is
  // left to walking. At speed 0 any gap warps.
  if (glm::distance(Here(*this), position) > speed * kWarpSpeeds && agent->isOnNavMesh())
    agent->Warp(position);
}

void NetworkNavMeshAgent2D::Update() {
  if (isServer() || Sq(requiredVelocity_) < kEpsilon) return;
  if (NavMeshAgent2D* agent = Agent()) agent->SetVelocity(requiredVelocity_);
}

// A jump is looked for only in frames with no path, no change of velocity and no path just ended,
// since those cases mark the state dirty instead. The last values are stored at the end, after
// every comparison has used them.
void NetworkNavMeshAgent2D::LateUpdate() {
  NavMeshAgent2D* agent = Agent();
  if (!isServer() || !agent) return;
  const Vec2 here = Here(*this);
  if (agent->hasPath()) {
    // kEpsilon applies to squared lengths, so a destination shift shorter than about 0.00001 units
    // does not count.
    if (Sq(agent->destination() - lastDestination_) >= kEpsilon) dirty_ = true;
    lastDestination_ = agent->destination();
  } else if (Sq(agent->velocity() - lastVelocity_) >= kEpsilon || hadPath_) {
    // hadPath_ is needed because a path can end without the velocity differing from the frame
    // before.
    dirty_ = true;  // the velocity changed, or the path just ended
  } else if (seen_ && glm::distance(here, lastPosition_) > agent->speed()) {
    Send(RpcNavAgentWarped, here);
  }
  lastVelocity_ = agent->velocity();
  hadPath_ = agent->hasPath();
  lastPosition_ = here;
  seen_ = true;
}

void NetworkNavMeshAgent2D::Warped(Vec2 position) {
  if (!IsWorldPosition(position)) {
    spdlog::warn("{}: warp refused: not a place on any map", gameObject().name());
    return;
  }
  if (NavMeshAgent2D* agent = Agent()) agent->Warp(position);
}

// --- Rubber-banding.

NavMeshAgent2D* NetworkNavMeshAgentRubberbanding2D::Agent() { return FindAgent(*this, agent_); }

void NetworkNavMeshAgentRubberbanding2D::Start() {
  if (NavMeshAgent2D* agent = Agent()) agent->Settle();
}

void NetworkNavMeshAgentRubberbanding2D::SerializeState(NetworkWriter& writer, bool) const {
  Write(writer, Here(*this));
  Write(writer, agent_ ? agent_->speed() : 0.0f);
}

void NetworkNavMeshAgentRubberbanding2D::DeserializeState(NetworkReader& reader, bool) {
  const Vec2 position = Read<Vec2>(reader);
  const float speed = Read<float>(reader);
  if (!reader.ok() || isServer()) return;
  if (!IsWorldPosition(position) || !Amount(speed)) {
    spdlog::warn("{}: navigation state refused: the position or speed is no usable number",
                 gameObject().name());
    return;
  }
  NavMeshAgent2D* agent = Agent();
  if (!agent) return;
  agent->Settle();
  if (!agent->isOnNavMesh()) {
    spdlog::warn("NetworkNavMeshAgent.OnSerialize: agent not on NavMesh, name={} position=({}, {})",
                 gameObject().name(), position.x, position.y);
    return;
  }
  // The local player's agent keeps its own speed and destination; other copies walk right up to
  // the server's position, hence the zero stopping distance. The distance check below applies to
  // both.
  if (!isLocalPlayer()) {
    agent->SetStoppingDistance(0);
    agent->SetSpeed(speed);
    agent->SetDestination(position);
  }
  if (glm::distance(Here(*this), position) > speed * kWarpSpeeds) agent->Warp(position);
}

void NetworkNavMeshAgentRubberbanding2D::Update() {
  if (!isLocalPlayer() || isServer()) return;
  const double now = scene().time().unscaledTime;
  const Vec2 here = Here(*this);
  // Both conditions must clear: syncInterval has passed and the object has moved since the last
  // send. lastSentPosition_ changes only on sending, so movement within the interval is reported
  // once it ends.
  if (now - lastSent_ < syncInterval || Sq(here - lastSentPosition_) < kEpsilon) return;
  lastSent_ = now;
  lastSentPosition_ = here;
  Send(CmdMoved, here);
}

void NetworkNavMeshAgentRubberbanding2D::LateUpdate() {
  NavMeshAgent2D* agent = Agent();
  if (!isServer() || !agent) return;
  const Vec2 here = Here(*this);
  // Only a jump longer than the speed value marks the state dirty here; ordinary walking is
  // announced through Moved.
  if (seen_ && glm::distance(here, lastPosition_) > agent->speed()) dirty_ = true;
  lastPosition_ = here;
  seen_ = true;
}

void NetworkNavMeshAgentRubberbanding2D::Moved(Vec2 position) {
  dirty_ = true;  // whatever happens, the server's own position goes back
  if (!IsWorldPosition(position)) {
    spdlog::warn("CmdMoved from {} ignored: not a place on any map", gameObject().name());
    return;
  }
  const Entity* entity = GetComponent<Entity>();
  NavMeshAgent2D* agent = Agent();
  // A dead entity, or one in any state but idle or moving, keeps its present destination; dirty_
  // is already set, so the client still gets the server's position.
  if (!agent || !entity || entity->health() < 1 ||
      (entity->state() != Entity::kIdle && entity->state() != Entity::kMoving))
    return;
  agent->SetStoppingDistance(0);
  agent->SetDestination(position);
}

void NetworkNavMeshAgentRubberbanding2D::Warped(Vec2 position) {
  if (!IsWorldPosition(position)) {
    spdlog::warn("{}: warp refused: not a place on any map", gameObject().name());
    return;
  }
  if (NavMeshAgent2D* agent = Agent()) agent->Warp(position);
}

void NetworkNavMeshAgentRubberbanding2D::ResetMovementTo(Vec2 position) {
  if (!IsWorldPosition(position)) {
    spdlog::warn("{}: movement reset refused: not a place on any map", gameObject().name());
    return;
  }
  if (NavMeshAgent2D* agent = Agent()) {
    agent->ResetPath();
    agent->Warp(position);
  }
}

// The message resets the owner's agent, while dirty_ sends the new position out with the regular
// state too.
void NetworkNavMeshAgentRubberbanding2D::ResetMovementServer(Vec2 position) {
  if (NavMeshAgent2D* agent = Agent()) {
    agent->ResetPath();
    agent->Warp(position);
  }
  dirty_ = true;
  Send(TargetResetMovement, position);
}

}  // namespace ambrel
