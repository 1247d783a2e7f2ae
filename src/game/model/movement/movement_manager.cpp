#include "game/model/movement/movement_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "game/common/cells.h"

namespace ambrel {
namespace {

// Squared distances below this count as the same point.
constexpr float kEpsilon = 9.9999994e-11f;
// A new waypoint must lie at least 0.1 from the last one queued (squared, as the server compares it).
constexpr float kMinWaypointGap = 0.010000001f;
// Shorter vectors normalise to zero.
constexpr float kMinLength = 0.00001f;
// Slower than this (units a second), an agent-driven entity counts as standing.
constexpr float kMinAgentSpeed = 0.05f;

float Sq(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

Vec3 Normalized(Vec3 v) {
  const float length = std::sqrt(Sq(v));
  return length < kMinLength ? Vec3(0, 0, 0) : v / length;
}

}  // namespace

void MovementManager::Start() {
  entity_ = GetComponent<MovingEntity>();
  isHarvest_ = entity_ && entity_->IsHarvestNode();
  networkTransform_ = GetComponent<TransformSync>();
  noNetworkTransform_ = networkTransform_ == nullptr;
  found_ = true;
}

void MovementManager::Update() {
  // A plain server moves its own copy and follows nothing; a host's client runs the step too, where
  // the objects it shares with its server never receive a target and so stand where the server puts
  // them.
  if (isHarvest_ || !isClient()) return;
  UpdateClient();
}

void MovementManager::UpdateClient() {
  if (!found_) Start();
  if (noNetworkTransform_) return;
  const TransformSync& sync = *networkTransform_;
  const Vec3 target = sync.positionTarget();
  if (Sq(target) < kEpsilon) return;  // the origin: nothing received yet
  const Vec3 current = transform().position();
  // Only the latest of the positions received since the last frame counts.
  if (sync.positionVersion() != takenVersion_) {
    if (Sq(target - current) >= kEpsilon &&
        (queue_.empty() || Sq(target - lastEnqueue_) >= kMinWaypointGap)) {
      queue_.push_back(target);
      lastEnqueue_ = target;
    }
    takenVersion_ = sync.positionVersion();
  }
  pathInProgress_ = !queue_.empty();
  if (queue_.empty()) {
    if (const Transform* target = entity_ ? entity_->FacingTarget() : nullptr) {
      SetDirectionView(GetDirection(transform(), *target));
    }
    return;
  }
  if (queue_.size() >= 2) {
    const Vec3 u = Normalized(queue_[0] - current);
    const Vec3 w = Normalized(queue_[1] - queue_[0]);
    if (glm::dot(u, w) < 0) {  // already past the first waypoint
      queue_.pop_front();
      dequeueCache_ = true;
    }
  }
  if (Sq(current - queue_.front()) < kEpsilon) {
    queue_.pop_front();
    dequeueCache_ = true;
  }
  if (queue_.empty()) {
    dequeueCache_ = true;
    pathInProgress_ = false;
    if (const Transform* target = entity_ ? entity_->FacingTarget() : nullptr) {
      SetDirectionView(GetDirection(transform(), *target));
    }
    return;
  }
  const Vec3 t = queue_.front();
  if (dequeueCache_) {
    SetDirectionView(GetDirection(Vec2(current), Vec2(t)));
    dequeueCache_ = false;
  }
  const float step = (entity_ ? entity_->MoveSpeed() : 0.0f) * scene().time().deltaTime;
  const float distance = std::sqrt(Sq(t - current));
  if (distance == 0 || distance <= step) {
    transform().SetPosition(t);
  } else {
    transform().SetPosition(current + (t - current) / distance * step);
  }
}

void MovementManager::FollowAgentVelocity(Vec2 velocity) {
  if (!found_) Start();
  if (!noNetworkTransform_) return;  // the synchroniser's positions drive this entity
  pathInProgress_ = velocity.x * velocity.x + velocity.y * velocity.y >= kMinAgentSpeed * kMinAgentSpeed;
  if (pathInProgress_) {
    SetDirectionView(GetDirection(Vec2(0, 0), velocity));
  } else if (const Transform* target = entity_ ? entity_->FacingTarget() : nullptr) {
    SetDirectionView(GetDirection(transform(), *target));
  }
}

void MovementManager::SetDirectionView(Vec2 direction) {
  direction_ = direction;
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  directionNormalized_ = length < kMinLength ? Vec2(0, 0) : direction / length;
}

Vec2 MovementManager::GetDirection(Vec2 from, Vec2 to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  if (std::fabs(dx) > std::fabs(dy)) return dx < 0 ? Vec2(-1, 0) : Vec2(1, 0);
  if (dy < 0) return Vec2(0, -1);
  if (dy > 0) return Vec2(0, 1);
  return Vec2(0, 0);
}

Vec2 MovementManager::GetDirection(const Transform& from, const Transform& to) {
  return GetDirection(Vec2(from.position()), Vec2(to.position()));
}

bool MovementManager::IsApproximatelyEqual(Vec3 a, Vec3 b, float tolerance) {
  return Sq(a - b) < tolerance * tolerance;
}

void MovementManager::ResetDestination() {
  nextPosition = Vec2(0, 0);
  actualDestination = Vec2(0, 0);
  queue_.clear();
  stepPoints_.clear();
  pathInProgress_ = false;
  dequeueCache_ = true;
  lastEnqueue_ = Vec3(0, 0, 0);
}

void MovementManager::WrapTo(Vec2 position) {
  if (!IsWorldPosition(position)) {
    spdlog::warn("teleport of {} to ({}, {}) refused", gameObject().name(), position.x, position.y);
    return;
  }
  if (!found_) Start();
  ResetDestination();
  const Vec3 at(position.x, position.y, 0);
  transform().SetPosition(at);
  // An older target must not pull the entity back; its dirty flag stays as it was.
  if (networkTransform_) networkTransform_->ReplaceTarget(at);
}

void MovementManager::SetPath(const std::vector<Vec2>& path) {
  if (!std::all_of(path.begin(), path.end(), IsWorldPosition)) {
    spdlog::warn("path of {} refused: a point is no place on a map", gameObject().name());
    return;
  }
  stepPoints_.assign(path.begin(), path.end());
}

void MovementManager::OnDestinationChanged(Vec2, Vec2 now) {
  if (!isLocalPlayer() || now.x * now.x + now.y * now.y < kEpsilon || !IsWorldPosition(now)) return;
  if (!found_) Start();
  if (entity_) entity_->ShowDestination(now);
}

}  // namespace ambrel
