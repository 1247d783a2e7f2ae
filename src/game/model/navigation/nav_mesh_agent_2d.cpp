/*
 * Moves 2D scene objects by way of hidden proxy objects in the navigation's 3D world. The agent
 * component makes its proxy in Awake; from then on commands go to the proxy's NavAgent3D, whose
 * place is copied back in Update and LateUpdate, or chased in FixedUpdate when a non-kinematic
 * body moves the object. The obstacle works the other way round: its proxy copies the 2D object in
 * Update. Both components destroy their proxy in OnDestroy.
 */
#include "game/model/navigation/nav_mesh_agent_2d.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/model/movement/movement_manager.h"

namespace ambrel {
namespace {

using U = NavMeshUtils2D;

/// A hidden object of the navigation's world at the mapped place of `of`: nothing draws or hits it.
GameObject& MakeProxy(GameObject& of, std::string_view name) {
  GameObject& proxy = of.scene().CreateObject(std::string(name));
  proxy.SetShown(false);
  proxy.transform().SetPosition(U::ProjectTo3D(Vec2(of.transform().position())));
  proxy.transform().SetEulerAngles(U::RotationTo3D(of.transform().eulerAngles()));
  return proxy;
}

}  // namespace

// --- Agent.

void NavMeshAgent2D::Awake() {
  // This class reads the fields with a leading underscore into the agent just this once.
  // Afterwards the setters write to the agent alone: after SetSpeed(5), speed() gives 5 while
  // _speed still holds 3.5. The body and collider are also looked up only here.
  GameObject& proxy = MakeProxy(gameObject(), kProxyName);
  proxy_ = &proxy;
  NavAgent3D& a = proxy.AddComponent<NavAgent3D>();
  agent = &a;
  rigidbody2D = GetComponent<AgentBody2D>();
  collider2D = GetComponent<AgentCollider2D>();
  a.speed = _speed;
  a.angularSpeed = _angularSpeed;
  a.acceleration = _acceleration;
  a.stoppingDistance = _stoppingDistance;
  a.autoBraking = _autoBraking;
  a.radius = _radius;
  a.obstacleAvoidanceType = _quality;
  a.avoidancePriority = _priority;
  a.autoRepath = _autoRepath;
}

void NavMeshAgent2D::OnEnable() {
  if (agent) agent->SetEnabled(true);
}

void NavMeshAgent2D::Start() { Settle(); }

void NavMeshAgent2D::Settle() {
  if (!agent || agent->isOnNavMesh() || !agent->isActiveAndEnabled()) return;
  const Vec2 here(transform().position());
  if (agent->Warp(U::ProjectTo3D(here))) return;
  // With no mesh nearby the proxy is still moved by hand, because FollowProxy copies its place
  // onto the object. An object made at (0, 0) and then set to (10, 4) would otherwise jump back at
  // the next Update.
  proxy_->transform().SetPosition(U::ProjectTo3D(here));
  spdlog::warn("{}: agent not placed: no navigation mesh near ({}, {})", gameObject().name(), here.x, here.y);
}

void NavMeshAgent2D::OnDisable() {
  if (agent) agent->SetEnabled(false);
}

void NavMeshAgent2D::OnDestroy() {
  if (proxy_) scene().Destroy(*proxy_);
}

void NavMeshAgent2D::FollowProxy() {
  // A non-kinematic body is left out because writing the transform would override physics;
  // FixedUpdate asks the body to move instead.
  if (!agent || (rigidbody2D && !rigidbody2D->isKinematic())) return;
  const Vec2 at = truePosition();
  transform().SetPosition(Vec3(at.x, at.y, 0));
}

float NavMeshAgent2D::StuckLimit() const {
  if (!collider2D) return kStuckLimit;
  const Vec2 size = collider2D->boundsSize();
  return std::max(size.x, size.y);
}

void NavMeshAgent2D::Update() {
  if (!agent) return;
  FollowProxy();
  // Physics held the object back (or something moved it) farther than the agent may stray: the agent
  // gives up its path and comes back under the object.
  const Vec2 here(transform().position());
  // Without a non-kinematic body FollowProxy has just closed the gap, so this matters for bodies
  // that physics moves. With a limit of 2, a body held at (0, 0) while the proxy reached (2.5, 0)
  // is stuck; a gap of exactly 2 is not.
  if (glm::distance(here, truePosition()) <= StuckLimit()) return;
  agent->ResetPath();
  // The fallback brings the proxy back even off the mesh; otherwise the gap would remain and this
  // branch would run again every frame.
  if (!agent->Warp(U::ProjectTo3D(here))) proxy_->transform().SetPosition(U::ProjectTo3D(here));
  spdlog::info("stopped agent because of collision in 2D plane");
}

void NavMeshAgent2D::LateUpdate() {
  // NavAgent3D has its own Update, which may come after this component's, so the place is copied a
  // second time.
  FollowProxy();
  if (auto* movement = movement_.Get(*this)) movement->FollowAgentVelocity(velocity());
}

void NavMeshAgent2D::FixedUpdate() {
  // Physics may stop the body short of the proxy; Update measures the gap that is left.
  if (agent && rigidbody2D && !rigidbody2D->isKinematic()) rigidbody2D->MovePosition(truePosition());
}

// The accessors below also work without an agent: getters fall back to the field or a neutral
// value, and setters do nothing. To change a setting before Awake, write the field itself.
float NavMeshAgent2D::speed() const { return agent ? agent->speed : _speed; }
void NavMeshAgent2D::SetSpeed(float v) {
  if (agent) agent->speed = v;
}
float NavMeshAgent2D::angularSpeed() const { return agent ? agent->angularSpeed : _angularSpeed; }
void NavMeshAgent2D::SetAngularSpeed(float v) {
  if (agent) agent->angularSpeed = v;
}
float NavMeshAgent2D::acceleration() const { return agent ? agent->acceleration : _acceleration; }
void NavMeshAgent2D::SetAcceleration(float v) {
  if (agent) agent->acceleration = v;
}
float NavMeshAgent2D::stoppingDistance() const { return agent ? agent->stoppingDistance : _stoppingDistance; }
void NavMeshAgent2D::SetStoppingDistance(float v) {
  if (agent) agent->stoppingDistance = v;
}
bool NavMeshAgent2D::autoBraking() const { return agent ? agent->autoBraking : _autoBraking; }
void NavMeshAgent2D::SetAutoBraking(bool v) {
  if (agent) agent->autoBraking = v;
}
float NavMeshAgent2D::radius() const { return agent ? agent->radius : _radius; }
void NavMeshAgent2D::SetRadius(float v) {
  if (agent) agent->radius = v;
}
ObstacleAvoidanceType NavMeshAgent2D::obstacleAvoidanceType() const {
  return agent ? agent->obstacleAvoidanceType : _quality;
}
void NavMeshAgent2D::SetObstacleAvoidanceType(ObstacleAvoidanceType v) {
  if (agent) agent->obstacleAvoidanceType = v;
}
int32_t NavMeshAgent2D::avoidancePriority() const { return agent ? agent->avoidancePriority : _priority; }
void NavMeshAgent2D::SetAvoidancePriority(int32_t v) {
  if (agent) agent->avoidancePriority = v;
}
bool NavMeshAgent2D::autoRepath() const { return agent ? agent->autoRepath : _autoRepath; }
void NavMeshAgent2D::SetAutoRepath(bool v) {
  if (agent) agent->autoRepath = v;
}
bool NavMeshAgent2D::isStopped() const { return agent && agent->isStopped(); }
void NavMeshAgent2D::SetStopped(bool v) {
  if (agent) agent->SetStopped(v);
}
Vec2 NavMeshAgent2D::destination() const { return agent ? U::ProjectTo2D(agent->destination()) : Vec2(0, 0); }
bool NavMeshAgent2D::SetDestinationTo(Vec2 point) {
  return agent && agent->SetDestination(U::ProjectTo3D(point));
}
Vec2 NavMeshAgent2D::velocity() const { return agent ? U::ProjectTo2D(agent->velocity()) : Vec2(0, 0); }
void NavMeshAgent2D::SetVelocity(Vec2 v) {
  if (agent) agent->SetVelocity(U::ProjectTo3D(v));
}
bool NavMeshAgent2D::hasPath() const { return agent && agent->hasPath(); }
bool NavMeshAgent2D::isOnNavMesh() const { return agent && agent->isOnNavMesh(); }
bool NavMeshAgent2D::isPathStale() const { return agent && agent->isPathStale(); }
bool NavMeshAgent2D::pathPending() const { return agent && agent->pathPending(); }
NavMeshPathStatus NavMeshAgent2D::pathStatus() const {
  return agent ? agent->pathStatus() : NavMeshPathStatus::PathInvalid;
}
float NavMeshAgent2D::remainingDistance() const { return agent ? agent->remainingDistance() : 0; }
Vec2 NavMeshAgent2D::truePosition() const {
  return agent ? U::ProjectTo2D(agent->transform().position()) : Vec2(transform().position());
}
void NavMeshAgent2D::ResetPath() {
  if (agent) agent->ResetPath();
}

bool NavMeshAgent2D::Warp(Vec2 point) {
  if (!agent || !agent->Warp(U::ProjectTo3D(point))) return false;
  // The object must move along, or Update could find a non-kinematic body far from the proxy, take
  // it for stuck and warp the agent back.
  transform().SetPosition(Vec3(point.x, point.y, 0));
  return true;
}

void ResetMovement(NavMeshAgent2D* agent) {
  if (!agent) return;
  agent->ResetPath();
  // Clearing the path alone is not enough: an agent without one keeps its velocity and only brakes
  // by its acceleration.
  agent->SetVelocity(Vec2(0, 0));
}

// --- Obstacle.

void NavMeshObstacle2D::Awake() {
  shape = NavMeshObstacleShape::Box;
  GameObject& proxy = MakeProxy(gameObject(), kProxyName);
  proxy_ = &proxy;
  obstacle = &proxy.AddComponent<NavObstacle3D>();
  Follow();
}

void NavMeshObstacle2D::OnEnable() {
  if (obstacle) obstacle->SetEnabled(true);
}

void NavMeshObstacle2D::OnDisable() {
  if (obstacle) obstacle->SetEnabled(false);
}

void NavMeshObstacle2D::OnDestroy() {
  if (proxy_) scene().Destroy(*proxy_);
}

void NavMeshObstacle2D::Update() { Follow(); }

void NavMeshObstacle2D::Follow() {
  if (!obstacle || !proxy_) return;
  shape = NavMeshObstacleShape::Box;
  obstacle->carving = carve;
  // The plane's y becomes the world's z, and the height stays 1 in both size and scale. A size of
  // (2, 3) with a scale of (1, 2) covers 2 by 6 on the plane.
  obstacle->center = Vec3(center.x, 0, center.y);
  obstacle->size = Vec3(size.x, 1, size.y);
  Transform& t = proxy_->transform();
  const Vec3 scale = transform().localScale();
  t.SetLocalScale(Vec3(scale.x, 1, scale.y));
  t.SetEulerAngles(U::RotationTo3D(transform().eulerAngles()));
  t.SetPosition(U::ProjectTo3D(Vec2(transform().position())));
}

Vec2 NavMeshObstacle2D::velocity() const {
  return obstacle ? U::ProjectTo2D(obstacle->velocity()) : Vec2(0, 0);
}

}  // namespace ambrel
