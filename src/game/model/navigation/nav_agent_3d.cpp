/*
 * Walks an agent across a Detour navigation mesh and measures the box obstacles that agents
 * sidestep. SetDestination snaps the goal to the mesh and queues a search, whose ends come from
 * SearchEnds and whose outcome lands in TakePath or FailPath. Update then steers along the
 * resulting corridor each frame, after Replace has put the agent on any newly built mesh. The
 * corridor holds the agent's true position and the transform is written from it, so OnEnable must
 * set the corridor up before anything else is called.
 */
#include "game/model/navigation/nav_agent_3d.h"

#include <recastnavigation/DetourObstacleAvoidance.h>
#include <recastnavigation/DetourPathCorridor.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene.h"
#include "game/model/navigation/navigation_core.h"

namespace ambrel {
namespace {

/// How far (world units) from the mesh an agent may be placed or warped, and a destination looked for.
constexpr float kPlaceReach = 0.5f;
// Used as the half-extent in x and z; the vertical half-extent is a fixed 1, so a goal further
// than that above or below the mesh is not found.
constexpr float kDestinationReach = 2;
/// Corners of the straightened path looked at each frame; beyond them the rest is not measured.
constexpr int kMaxCorners = 16;
/// Within this of the end (beyond the stopping distance), the agent has arrived.
constexpr float kArriveEpsilon = 0.001f;
/// Polygons ahead whose validity is checked each frame.
constexpr int kValidityLookahead = 8;
/// How far ahead a straighter way is looked for, in agent radii.
constexpr float kOptimizeRadii = 30;
/// Neighbours an agent sidesteps at most, and how far (in agent radii and a fixed margin) it looks.
constexpr int kMaxNeighbours = 8;
constexpr float kNeighbourRadii = 6;
// In seconds, and shared by the neighbour range and Detour's look-ahead: radius 0.5 and speed 4
// give a range of 6 * 0.5 + 4 * 2.5 = 13 units.
constexpr float kAvoidHorizon = 2.5f;
/// A turn below this (radians) is no turn.
constexpr float kMinTurn = 1e-4f;

Vec3 V(const float* p) { return Vec3(p[0], p[1], p[2]); }
// Length over the ground, with y as height: (3, 7, 4) measures 5. Path lengths, speeds and limits
// all use it, so slopes do not count.
float Planar(Vec3 v) { return std::hypot(v.x, v.z); }

}  // namespace

struct NavAgentState {
  dtPathCorridor corridor;
  dtObstacleAvoidanceQuery avoidance;
  // The polygon under destination_. The two are set together, and TakePath compares this with the
  // path's last polygon to tell whether the goal is reached.
  dtPolyRef endRef = 0;
  float yaw = 0;  // radians about the vertical, 0 facing +z
  // True while the corridor holds a position that Place found. It says nothing about a later
  // rebuild; isOnNavMesh checks that as well.
  bool onMesh = false;
  bool initialised = false;
};

NavAgent3D::NavAgent3D() : state_(std::make_unique<NavAgentState>()) {}
// Defaulted here, where NavAgentState is complete, because unique_ptr needs the full type to
// delete it.
NavAgent3D::~NavAgent3D() = default;

Navigation& NavAgent3D::navigation() {
  if (!navigation_) navigation_ = &scene().Get<Navigation>();
  return *navigation_;
}

void NavAgent3D::OnEnable() {
  if (!state_->initialised) {
    state_->corridor.init(kNavMaxPath);
    state_->avoidance.init(kMaxNeighbours, 0);
    state_->initialised = true;
  }
  Navigation& nav = navigation();
  nav.Add(*this);
  nav.EnsureBuilt();
  // Read after the build, so that the first Update does not take this mesh for a new one and call
  // Replace.
  builtVersion_ = nav.buildVersion();
  Place(transform().position(), kPlaceReach);
}

void NavAgent3D::OnDisable() {
  if (navigation_) navigation_->Remove(*this);
  state_->onMesh = false;
  hasPath_ = pending_ = false;
  velocity_ = Vec3(0, 0, 0);
}

// Stricter than onMesh: after a rebuild it is false until Replace has run, because the corridor's
// polygon references belong to the earlier mesh.
bool NavAgent3D::isOnNavMesh() const {
  return state_->onMesh && navigation_ && builtVersion_ == navigation_->buildVersion() &&
         isActiveAndEnabled();
}

// Samples a point first, then asks for the polygon there, since the corridor needs a reference as
// well as a position. On failure the agent is off the mesh and its transform is untouched; on
// success the corridor shrinks to that one polygon.
void NavAgent3D::Place(Vec3 point, float reach) {
  Navigation& nav = navigation();
  state_->onMesh = false;
  const std::optional<Vec3> at = nav.SamplePosition(point, reach);
  if (!at) return;
  const float extents[3] = {reach, 1, reach};
  const float p[3] = {at->x, at->y, at->z};
  dtPolyRef ref = 0;
  float nearest[3];
  nav.core().query->findNearestPoly(p, extents, &nav.core().filter, &ref, nearest);
  if (!ref) return;
  state_->corridor.reset(ref, nearest);
  state_->onMesh = true;
  transform().SetPosition(V(nearest));
}

Vec3 NavAgent3D::nextPosition() const {
  return state_->onMesh ? V(state_->corridor.getPos()) : transform().position();
}

// Returning false leaves the previous destination and path alone. On success an existing path is
// still walked until the new search answers, because hasPath_ is not cleared here.
bool NavAgent3D::SetDestination(Vec3 target) {
  if (!isOnNavMesh()) {
    spdlog::warn("{}: no destination set: the agent is not on the navigation mesh", gameObject().name());
    return false;
  }
  Navigation& nav = navigation();
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return false;
  const float extents[3] = {kDestinationReach, 1, kDestinationReach};
  const float p[3] = {target.x, target.y, target.z};
  dtPolyRef ref = 0;
  float nearest[3];
  nav.core().query->findNearestPoly(p, extents, &nav.core().filter, &ref, nearest);
  if (!ref) return false;
  destination_ = V(nearest);
  state_->endRef = ref;
  ++generation_;
  pending_ = true;
  stale_ = false;
  nav.QueueSearch(*this);
  return true;
}

// References are widened to uint64_t because the width of dtPolyRef depends on how Detour was
// built; TakePath narrows them again.
void NavAgent3D::SearchEnds(uint64_t& startRef, Vec3& start, uint64_t& endRef, Vec3& end) const {
  startRef = state_->corridor.getFirstPoly();
  start = V(state_->corridor.getPos());
  endRef = state_->endRef;
  end = destination_;
}

void NavAgent3D::TakePath(const std::vector<uint64_t>& polygons, bool partial) {
  pending_ = false;
  std::vector<dtPolyRef> path(polygons.begin(), polygons.end());
  // The agent may have walked on while the search ran: the path starts where it stands now.
  const dtPolyRef here = state_->corridor.getFirstPoly();
  // Polygons already walked are cut off: for a path A B C D with the agent now in C, C D remains.
  const auto at = std::find(path.begin(), path.end(), here);
  if (at != path.end()) {
    path.erase(path.begin(), at);
  } else {
    // Also guarantees at least one polygon, so path.back() below is valid even for an empty
    // result.
    path.insert(path.begin(), here);
  }
  // The corridor was initialised for kNavMaxPath polygons. A path cut here normally loses its end
  // polygon, and the check below then marks it partial.
  if (path.size() > static_cast<size_t>(kNavMaxPath)) path.resize(kNavMaxPath);
  float end[3] = {destination_.x, destination_.y, destination_.z};
  if (path.back() != state_->endRef) {
    // A partial path ends at the point of its last polygon nearest the goal.
    const float goal[3] = {destination_.x, destination_.y, destination_.z};
    navigation().core().query->closestPointOnPoly(path.back(), goal, end, nullptr);
    partial = true;
  }
  state_->corridor.setCorridor(end, path.data(), static_cast<int>(path.size()));
  hasPath_ = true;
  stale_ = false;
  status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

void NavAgent3D::FailPath() {
  pending_ = false;
  hasPath_ = false;
  status_ = NavMeshPathStatus::PathInvalid;
}

// Velocity is kept, so a moving agent brakes at its acceleration rather than stopping dead.
void NavAgent3D::ResetPath() {
  ++generation_;  // a queued search for the old destination is dropped
  pending_ = false;
  hasPath_ = false;
  stale_ = false;
  if (state_->onMesh) state_->corridor.reset(state_->corridor.getFirstPoly(), state_->corridor.getPos());
}

bool NavAgent3D::Warp(Vec3 point) {
  // Sampled first because Place takes the agent off the mesh before looking: a point with no mesh
  // nearby leaves the agent and its path as they were.
  if (!isActiveAndEnabled() || !navigation().SamplePosition(point, kPlaceReach)) return false;
  const bool going = hasPath_ || pending_;
  Place(point, kPlaceReach);
  if (!state_->onMesh) return false;
  velocity_ = Vec3(0, 0, 0);
  hasPath_ = false;
  // The way to the destination is searched again from the new place.
  if (going) SetDestination(destination_);
  return true;
}

void NavAgent3D::Replace() {
  Navigation& nav = navigation();
  // Updated before SetDestination below, whose isOnNavMesh check would otherwise see the old
  // version and refuse.
  builtVersion_ = nav.buildVersion();
  const bool going = hasPath_ || pending_;
  Place(transform().position(), kPlaceReach);
  hasPath_ = pending_ = false;
  if (!going) return;
  // SetDestination clears this again. It stays set when autoRepath is off or no mesh lies near the
  // agent, and the path status then remains invalid.
  stale_ = true;
  status_ = NavMeshPathStatus::PathInvalid;
  if (autoRepath && state_->onMesh) SetDestination(destination_);
}

// Sums the straight legs between corners: from the origin through (3, 0, 4) to (3, 0, 10) is 5 + 6
// = 11. Infinity means not known yet, either because a search is pending or because the end lies
// beyond the corners looked at; 0 means no path, or arrived.
float NavAgent3D::remainingDistance() const {
  if (pending_) return std::numeric_limits<float>::infinity();
  if (!hasPath_ || !state_->onMesh) return 0;
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  NavigationCore& core = navigation_->core();
  const int n = state_->corridor.findCorners(corners, flags, polys, kMaxCorners, core.query, &core.filter);
  if (n == 0) return 0;
  if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) return std::numeric_limits<float>::infinity();
  float total = 0;
  Vec3 from = V(state_->corridor.getPos());
  for (int i = 0; i < n; ++i) {
    total += Planar(V(&corners[i * 3]) - from);
    from = V(&corners[i * 3]);
  }
  return total;
}

void NavAgent3D::Update() {
  Navigation& nav = navigation();
  nav.Tick();
  // Compared after Tick and before Steer, so that steering never follows polygon references from
  // an earlier mesh.
  if (builtVersion_ != nav.buildVersion()) Replace();
  if (!state_->onMesh) return;
  Steer(scene().time().deltaTime);
}

void NavAgent3D::Steer(float dt) {
  // A paused frame must not get further, as the achieved velocity is divided by dt below.
  if (dt <= 0) return;
  NavigationCore& core = navigation().core();
  dtPathCorridor& corridor = state_->corridor;
  const Vec3 pos = V(corridor.getPos());
  Vec3 desired(0, 0, 0);
  float toEnd = std::numeric_limits<float>::infinity();
  Vec3 heading(0, 0, 0);
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  int n = 0;
  if (hasPath_ && !stopped_) {
    n = corridor.findCorners(corners, flags, polys, kMaxCorners, core.query, &core.filter);
    // findCorners drops corners the agent already stands on, so an empty result means it is at the
    // end.
    const bool endInSight = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END);
    float total = 0;
    Vec3 from = pos;
    for (int i = 0; i < n; ++i) {
      total += Planar(V(&corners[i * 3]) - from);
      from = V(&corners[i * 3]);
    }
    if (endInSight) toEnd = total;
    if (endInSight && total <= stoppingDistance + kArriveEpsilon) {
      hasPath_ = false;  // arrived: the path is done
      velocity_ = Vec3(0, 0, 0);
      return;
    }
    // With a stopping distance of zero or more, at least one corner exists here: an empty result
    // has a total of 0 and returned above.
    Vec3 way = V(&corners[0]) - pos;
    way.y = 0;
    const float length = Planar(way);
    if (length > 0) heading = way / length;
    float wanted = speed;
    // Braking from speed v takes v * v / (2 * acceleration), so this is the fastest speed that
    // still stops in time: with acceleration 8 and 0.25 units left it is 2.
    if (autoBraking && endInSight)
      wanted = std::min(wanted, std::sqrt(2 * acceleration * std::max(0.0f, total - stoppingDistance)));
    desired = heading * wanted;
  }
  // Speed changes by at most the acceleration.
  Vec3 change = desired - velocity_;
  change.y = 0;
  const float most = std::max(0.0f, acceleration) * dt;
  // Scales the whole vector, so its direction is kept: acceleration 8 over 0.05 s allows 0.4, and
  // a change of 2 shrinks to that.
  if (Planar(change) > most) change *= most / Planar(change);
  velocity_ += change;
  if (obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance) velocity_ = Avoid(desired);
  Vec3 step = velocity_ * dt;
  if (Planar(step) <= 0) return;
  // The end of the path is reached, not passed.
  if (std::isfinite(toEnd) && Planar(step) > toEnd - stoppingDistance && Planar(step) > 0)
    step *= std::max(0.0f, toEnd - stoppingDistance) / Planar(step);
  const Vec3 target = pos + step;
  const float t[3] = {target.x, target.y, target.z};
  // Slides along the mesh and stops at its borders, so the position reached can differ from the
  // target.
  corridor.movePosition(t, core.query, &core.filter);
  const Vec3 now = V(corridor.getPos());
  transform().SetPosition(now);
  // Measured from the movement achieved, so an agent held by a border reports its real speed to
  // Turn, to its neighbours and to the next step.
  velocity_ = (now - pos) / dt;
  if (hasPath_ && n > 0) {
    corridor.optimizePathVisibility(&corners[(n - 1) * 3], kOptimizeRadii * radius, core.query, &core.filter);
    if (!corridor.isValid(kValidityLookahead, core.query, &core.filter)) {
      stale_ = true;
      hasPath_ = false;
      status_ = NavMeshPathStatus::PathInvalid;
      // Without autoRepath the agent has no path from here on and brakes to a stand.
      if (autoRepath) SetDestination(destination_);
    }
  }
  Turn(dt);
}

// Gathers nearby circles, then lets Detour sample velocities around the desired one and pick the
// least penalised. With nothing in range the current velocity is returned unchanged.
Vec3 NavAgent3D::Avoid(Vec3 desired) {
  dtObstacleAvoidanceQuery& q = state_->avoidance;
  q.reset();
  const Vec3 pos = V(state_->corridor.getPos());
  const float range = kNeighbourRadii * radius + speed * kAvoidHorizon;
  int added = 0;
  for (NavAgent3D* other : navigation().agents()) {
    // The first eight in list order are taken, not the nearest, and obstacles get only the places
    // that agents leave.
    if (added >= kMaxNeighbours) break;
    // A lower number takes precedence: an agent of priority 50 sidesteps those of 30 and 50 but
    // ignores one of 70.
    if (other == this || !other->state_->onMesh || other->avoidancePriority > avoidancePriority) continue;
    const Vec3 at = other->nextPosition();
    if (Planar(at - pos) > range) continue;
    const float p[3] = {at.x, at.y, at.z};
    const float v[3] = {other->velocity_.x, 0, other->velocity_.z};
    q.addCircle(p, other->radius, v, v);
    ++added;
  }
  for (NavObstacle3D* obstacle : navigation().obstacles()) {
    if (added >= kMaxNeighbours) break;
    if (obstacle->carving) continue;
    const NavFootprint f = obstacle->footprint();
    // Corners 0 and 2 are opposite, so their midpoint is the centre and half their distance is the
    // radius of the enclosing circle: a 3 by 4 box gives 2.5.
    const Vec2 centre = (f[0] + f[2]) * 0.5f;
    if (glm::distance(centre, Vec2(pos.x, pos.z)) > range) continue;
    const float p[3] = {centre.x, 0, centre.y};
    const float v[3] = {obstacle->velocity().x, 0, obstacle->velocity().z};
    q.addCircle(p, glm::distance(f[0], f[2]) * 0.5f, v, v);
    ++added;
  }
  if (added == 0) return velocity_;
  // The finer the quality, the more velocities are tried.
  static constexpr unsigned char kDivs[] = {5, 5, 7, 7};
  static constexpr unsigned char kRings[] = {2, 2, 2, 3};
  static constexpr unsigned char kDepth[] = {1, 2, 3, 3};
  // The setting's value less one picks the column: 1 gives 5 divisions, 2 rings and depth 1, while
  // 4 gives 7, 3 and 3.
  const int quality = std::clamp(static_cast<int>(obstacleAvoidanceType) - 1, 0, 3);
  dtObstacleAvoidanceParams params{};
  params.velBias = 0.4f;
  params.weightDesVel = 2.0f;
  params.weightCurVel = 0.75f;
  params.weightSide = 0.75f;
  params.weightToi = 2.5f;
  params.horizTime = kAvoidHorizon;
  params.gridSize = 33;
  params.adaptiveDivs = kDivs[quality];
  params.adaptiveRings = kRings[quality];
  params.adaptiveDepth = kDepth[quality];
  const float p[3] = {pos.x, pos.y, pos.z};
  const float v[3] = {velocity_.x, 0, velocity_.z};
  const float d[3] = {desired.x, 0, desired.z};
  float out[3];
  q.sampleVelocityAdaptive(p, radius, std::max(speed, 0.0f), v, d, out, &params);
  return Vec3(out[0], 0, out[2]);
}

// Turns about the vertical only, from the yaw kept in the state; a rotation set elsewhere is not
// read back and is overwritten at the next turn.
void NavAgent3D::Turn(float dt) {
  if (Planar(velocity_) <= 0) return;
  const float want = std::atan2(velocity_.x, velocity_.z);
  const float have = state_->yaw;
  // Wraps the difference to the shorter way round: from 170 to -170 degrees is a turn of 20, not
  // -340.
  float turn = std::remainder(want - have, 2 * glm::pi<float>());
  // angularSpeed is in degrees a second: 120 over 0.05 s allows 6 degrees.
  const float most = glm::radians(std::max(0.0f, angularSpeed)) * dt;
  if (std::fabs(turn) < kMinTurn) return;
  state_->yaw = have + std::clamp(turn, -most, most);
  transform().SetRotation(glm::angleAxis(state_->yaw, Vec3(0, 1, 0)));
}

// --- Obstacles.

void NavObstacle3D::OnEnable() {
  scene().Get<Navigation>().Add(*this);
  // Seeds the measurement, so that the first LateUpdate does not report a jump from a stale
  // position as velocity.
  lastPosition_ = transform().position();
  seen_ = true;
}

void NavObstacle3D::OnDisable() {
  if (Navigation* nav = scene().Find<Navigation>()) nav->Remove(*this);
  velocity_ = Vec3(0, 0, 0);
}

// Derives velocity from movement, for Avoid to read: 0.1 units in 0.05 s is 2 a second. When dt is
// 0 the last velocity stands, but the position is still taken.
void NavObstacle3D::LateUpdate() {
  const float dt = scene().time().deltaTime;
  const Vec3 now = transform().position();
  if (seen_ && dt > 0) velocity_ = (now - lastPosition_) / dt;
  lastPosition_ = now;
  seen_ = true;
}

// Corners go round the box in order, which Avoid relies on for its diagonal. They pass through the
// transform before being flattened, so the object's placement and rotation are included.
NavFootprint NavObstacle3D::footprint() const {
  const Vec3 half = size * 0.5f;
  const Vec3 local[4] = {center + Vec3(-half.x, 0, -half.z), center + Vec3(half.x, 0, -half.z),
                         center + Vec3(half.x, 0, half.z), center + Vec3(-half.x, 0, half.z)};
  NavFootprint out;
  for (int i = 0; i < 4; ++i) out[i] = NavMeshUtils2D::ProjectTo2D(transform().TransformPoint(local[i]));
  return out;
}

}  // namespace ambrel
