/*
 * Builds a walkable mesh from the scene's tile map and answers path queries on it. Build runs the
 * Recast stages over a voxel grid, cuts out carving obstacles and swaps the finished Detour mesh
 * into core_, then tells the registered agents to find their place again. Tick builds on first
 * need, builds again when carving boxes changed, and spends an iteration budget on the queued
 * searches in order. SamplePosition and FindStraightPath answer at once, on a query object
 * separate from the queued searches'.
 */
#include "game/model/navigation/navigation.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/model/navigation/nav_agent_3d.h"
#include "game/model/navigation/navigation_core.h"
#include "game/model/world_map.h"

namespace ambrel {
namespace {

// The mesh is one voxel thick: the ground is a span from 0 to 1 voxel, with open air above.
constexpr float kVoxelHeight = 0.25f;
constexpr unsigned short kGroundTop = 1;
constexpr float kMeshTop = 2;
// Voxels of headroom an agent needs and may step up: the flat ground needs neither.
constexpr int kHeadroomVoxels = 2;
constexpr int kClimbVoxels = 1;
// Walkable islands are kept however small, and small regions merge into their neighbours.
constexpr int kMinRegionVoxels = 0;
constexpr int kMergeRegionVoxels = 20;
// How far (voxels) a simplified outline may stray from the voxels' edge.
constexpr float kOutlineError = 1.0f;
constexpr int kVerticesPerPolygon = 6;
// A carving box may move this far (world units, any corner) before the mesh is built again.
constexpr float kCarveMoveThreshold = 0.1f;
// How far above and below the plane a point is looked for on the mesh.
constexpr float kVerticalReach = 1;

/// Recast's context with its messages going to the log.
class LogContext : public rcContext {
 public:
  LogContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int) override {
    if (category == RC_LOG_ERROR) spdlog::error("navigation build: {}", msg);
  }
};

/// The Recast stages' buffers, freed together.
struct BuildBuffers {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polygons = rcAllocPolyMesh();
  // Runs on every return from Build, so the failure branches there need not free these buffers.
  ~BuildBuffers() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polygons);
  }
};

/// Marks a carving footprint, grown by the wall margin, as no ground.
void Carve(rcContext& ctx, const NavFootprint& footprint, float margin, rcCompactHeightfield& compact) {
  Vec2 centre(0, 0);
  for (Vec2 c : footprint) centre += c / 4.0f;
  float vertices[4 * 3];
  for (int i = 0; i < 4; ++i) {
    Vec2 c = footprint[i];
    const Vec2 out = c - centre;
    const float length = glm::length(out);
    // For a square the line from the centre to a corner is a diagonal, so moving the corner by
    // margin times the square root of 2 shifts each side by exactly the margin. A corner on the
    // centre has no direction and stays put, which avoids dividing by zero.
    if (length > 0) c += out / length * margin * std::sqrt(2.0f);
    vertices[i * 3 + 0] = c.x;
    vertices[i * 3 + 1] = 0;
    vertices[i * 3 + 2] = c.y;
  }
  rcMarkConvexPolyArea(&ctx, vertices, 4, -kMeshTop, kMeshTop, RC_NULL_AREA, compact);
}

// The comparison is with the footprint the mesh was built with, not last frame's, so slow drift
// adds up: at 0.03 a frame, the fourth frame reaches 0.12 and triggers a build.
bool Near(const NavFootprint& a, const NavFootprint& b) {
  for (int i = 0; i < 4; ++i)
    if (glm::distance(a[i], b[i]) > kCarveMoveThreshold) return false;
  return true;
}

}  // namespace

Navigation::Navigation(Scene& scene) : scene_(scene), core_(std::make_unique<NavigationCore>()) {}

Navigation::~Navigation() = default;

// At least 1: with 0 the loop in RunSearches would not run and pending agents would wait for ever.
void Navigation::SetPathfindingIterationsPerFrame(int iterations) { iterations_ = std::max(1, iterations); }

bool Navigation::built() const { return core_->mesh != nullptr; }
int Navigation::polygonCount() const { return core_->polygons; }

// Tries only once, so a map that cannot be meshed does not cost a failed build every frame. While
// the scene has no map, triedBuild_ stays false and a later call tries again.
bool Navigation::EnsureBuilt() {
  if (built()) return true;
  if (triedBuild_) return false;
  const WorldMap* world = scene_.Find<WorldMap>();
  if (!world || !world->map) return false;
  triedBuild_ = true;
  return Build();
}

bool Navigation::Build() {
  const WorldMap* world = scene_.Find<WorldMap>();
  if (!world || !world->map) {
    spdlog::warn("navigation mesh not built: the scene has no map");
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  const glm::ivec2 cells = world->size();
  LogContext ctx;
  rcConfig cfg{};
  cfg.cs = kVoxelSize;
  cfg.ch = kVoxelHeight;
  cfg.width = static_cast<int>(std::ceil(cells.x / kVoxelSize));
  cfg.height = static_cast<int>(std::ceil(cells.y / kVoxelSize));
  cfg.bmin[0] = 0, cfg.bmin[1] = -kMeshTop, cfg.bmin[2] = 0;
  cfg.bmax[0] = float(cells.x), cfg.bmax[1] = kMeshTop, cfg.bmax[2] = float(cells.y);
  cfg.walkableSlopeAngle = 45;
  cfg.walkableHeight = kHeadroomVoxels;
  cfg.walkableClimb = kClimbVoxels;
  cfg.walkableRadius = kWallMarginVoxels;
  cfg.maxSimplificationError = kOutlineError;
  cfg.maxEdgeLen = 0;
  cfg.minRegionArea = kMinRegionVoxels;
  cfg.mergeRegionArea = kMergeRegionVoxels;
  cfg.maxVertsPerPoly = kVerticesPerPolygon;

  BuildBuffers b;
  if (!rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  // A voxel column is ground when the map cell under its centre is walkable; the ground sits at the
  // mesh's middle height, so y = 0 is on it.
  const unsigned short ground = static_cast<unsigned short>(kMeshTop / kVoxelHeight);
  int groundColumns = 0;
  for (int z = 0; z < cfg.height; ++z) {
    for (int x = 0; x < cfg.width; ++x) {
      const Vec2 at((x + 0.5f) * kVoxelSize, (z + 0.5f) * kVoxelSize);
      if (!world->Walkable(TileMap::WorldToCell(at))) continue;
      // ground is 2 / 0.25 = 8, so the span runs from voxel 7 to 8 and its top lies at -2 + 8 *
      // 0.25 = 0, on the plane.
      rcAddSpan(&ctx, *b.solid, x, z, ground - kGroundTop, ground, RC_WALKABLE_AREA, kClimbVoxels);
      ++groundColumns;
    }
  }
  if (groundColumns == 0) {
    spdlog::warn("navigation mesh not built: nothing on the map is walkable");
    return false;
  }
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact))
    return false;
  std::vector<NavFootprint> carved;
  // Erosion has already pulled the ground back from the walls, so each box brings its own margin;
  // carving before the erosion would apply the margin twice.
  for (NavObstacle3D* obstacle : obstacles_) {
    if (!obstacle->carving || !obstacle->isActiveAndEnabled()) continue;
    carved.push_back(obstacle->footprint());
    Carve(ctx, carved.back(), kWallMarginVoxels * kVoxelSize, *b.compact);
  }
  if (!rcBuildDistanceField(&ctx, *b.compact) ||
      !rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours) ||
      !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.polygons)) {
    spdlog::error("navigation mesh not built: the map's walkable area could not be outlined");
    return false;
  }
  // Recast leaves the flags at 0, and Detour's filter passes only polygons that share a bit with
  // its include flags, so without this no search would find ground.
  for (int i = 0; i < b.polygons->npolys; ++i)
    if (b.polygons->areas[i] == RC_WALKABLE_AREA) b.polygons->flags[i] = kNavWalkFlag;

  dtNavMeshCreateParams params{};
  params.verts = b.polygons->verts;
  params.vertCount = b.polygons->nverts;
  params.polys = b.polygons->polys;
  params.polyAreas = b.polygons->areas;
  params.polyFlags = b.polygons->flags;
  params.polyCount = b.polygons->npolys;
  params.nvp = b.polygons->nvp;
  // The ground is flat: the polygons' own triangles serve as their detail.
  params.walkableHeight = kHeadroomVoxels * kVoxelHeight;
  params.walkableRadius = kWallMarginVoxels * kVoxelSize;
  params.walkableClimb = kClimbVoxels * kVoxelHeight;
  rcVcopy(params.bmin, b.polygons->bmin);
  rcVcopy(params.bmax, b.polygons->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    spdlog::error("navigation mesh not built: {} polygons and {} vertices are more than one tile holds",
                  b.polygons->npolys, b.polygons->nverts);
    return false;
  }
  NavigationCore next;
  next.mesh = dtAllocNavMesh();
  next.query = dtAllocNavMeshQuery();
  next.searchQuery = dtAllocNavMeshQuery();
  // With DT_TILE_FREE_DATA a successful init hands data over to the mesh, which frees it later;
  // after a failure it must be freed here.
  if (!next.mesh || dtStatusFailed(next.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return false;
  }
  // Two queries on one mesh: a sliced search keeps its nodes in its query between frames, and a
  // findPath on the same query would wipe them.
  if (dtStatusFailed(next.query->init(next.mesh, kNavSearchNodes)) ||
      dtStatusFailed(next.searchQuery->init(next.mesh, kNavSearchNodes)))
    return false;
  // Up to here the mesh in use is untouched, so a failed build leaves it and its carved list in
  // place.
  core_->Free();
  core_->mesh = std::exchange(next.mesh, nullptr);
  core_->query = std::exchange(next.query, nullptr);
  core_->searchQuery = std::exchange(next.searchQuery, nullptr);
  core_->filter.setIncludeFlags(kNavWalkFlag);
  core_->polygons = b.polygons->npolys;
  core_->carved = std::move(carved);
  core_->started = 0;  // a search under way was on the old mesh
  ++buildVersion_;
  triedBuild_ = true;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  spdlog::info("navigation mesh built: {} polygons over {}x{} cells, {} carved, in {:.1f} ms",
               core_->polygons, cells.x, cells.y, core_->carved.size(), ms);
  // Comes last because agents look up their place on the new mesh; polygon references from the old
  // one no longer hold.
  for (NavAgent3D* agent : agents_) agent->Replace();
  return true;
}

std::optional<Vec3> Navigation::SamplePosition(Vec3 point, float reach) {
  if (!EnsureBuilt() || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
    return std::nullopt;
  const float extents[3] = {reach, kVerticalReach, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  const float p[3] = {point.x, point.y, point.z};
  if (dtStatusFailed(core_->query->findNearestPoly(p, extents, &core_->filter, &ref, nearest)) || !ref)
    return std::nullopt;
  // The search box is square: what lies in its corners is farther than the reach.
  if (std::hypot(nearest[0] - point.x, nearest[2] - point.z) > reach) return std::nullopt;
  return Vec3(nearest[0], nearest[1], nearest[2]);
}

// Runs the whole search in one call. Both ends snap to the mesh within 1 unit along each axis, and
// the result is empty if either finds none. When the goal cannot be reached, Detour gives the way
// to the polygon nearest it, so the last corner may lie short of the goal.
std::vector<Vec3> Navigation::FindStraightPath(Vec3 from, Vec3 to) {
  if (!EnsureBuilt()) return {};
  const float extents[3] = {1, kVerticalReach, 1};
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  dtNavMeshQuery& q = *core_->query;
  q.findNearestPoly(a, extents, &core_->filter, &startRef, start);
  q.findNearestPoly(b, extents, &core_->filter, &endRef, end);
  if (!startRef || !endRef) return {};
  dtPolyRef path[kNavMaxPath];
  int count = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &core_->filter, path, &count, kNavMaxPath)) ||
      count == 0)
    return {};
  float corners[kNavMaxPath * 3];
  int cornerCount = 0;
  q.findStraightPath(start, end, path, count, corners, nullptr, nullptr, &cornerCount, kNavMaxPath);
  std::vector<Vec3> out;
  out.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i)
    out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  return out;
}

void Navigation::Add(NavAgent3D& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void Navigation::Remove(NavAgent3D& agent) { std::erase(agents_, &agent); }

void Navigation::Add(NavObstacle3D& obstacle) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end())
    obstacles_.push_back(&obstacle);
}

void Navigation::Remove(NavObstacle3D& obstacle) { std::erase(obstacles_, &obstacle); }

// An agent stands in the queue only once. Asking again keeps its turn, and RunSearches starts
// afresh if its generation has changed.
void Navigation::QueueSearch(NavAgent3D& agent) {
  auto& queue = core_->searches;
  const bool queued =
      std::any_of(queue.begin(), queue.end(), [&](const Ref<NavAgent3D>& r) { return r.get() == &agent; });
  if (!queued) queue.emplace_back(&agent);
}

// Walks obstacles_ with the same test and order as Build, so index pairs each box with its
// footprint in the mesh. A box added, removed or switched off shows up as a differing pair or, at
// the end, a differing count.
bool Navigation::CarvingChanged() const {
  size_t index = 0;
  for (NavObstacle3D* obstacle : obstacles_) {
    if (!obstacle->carving || !obstacle->isActiveAndEnabled()) continue;
    if (index >= core_->carved.size() || !Near(obstacle->footprint(), core_->carved[index])) return true;
    ++index;
  }
  return index != core_->carved.size();
}

void Navigation::Tick() {
  // However many callers tick in one frame, only the first does the work, so the search budget is
  // spent once a frame.
  if (tickedFrame_ == scene_.time().frameCount) return;
  tickedFrame_ = scene_.time().frameCount;
  if (!EnsureBuilt()) return;
  if (CarvingChanged()) Build();
  RunSearches();
}

// core_->started holds the generation of the search under way, or 0 for none. It speaks only for
// the front entry, so it is cleared whenever that entry leaves the queue.
void Navigation::RunSearches() {
  auto& queue = core_->searches;
  dtNavMeshQuery& q = *core_->searchQuery;
  int budget = iterations_;
  while (budget > 0 && !queue.empty()) {
    NavAgent3D* agent = queue.front().get();
    if (!agent || !agent->pathPending()) {
      queue.pop_front();
      core_->started = 0;
      continue;
    }
    // They differ when the front search has not begun, its agent has asked anew, or the mesh was
    // rebuilt; the search then starts from scratch.
    if (core_->started != agent->generation()) {
      uint64_t startRef = 0, endRef = 0;
      Vec3 start, end;
      agent->SearchEnds(startRef, start, endRef, end);
      const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
      if (dtStatusFailed(q.initSlicedFindPath(static_cast<dtPolyRef>(startRef),
                                              static_cast<dtPolyRef>(endRef), s, e, &core_->filter))) {
        queue.pop_front();
        core_->started = 0;
        agent->FailPath();
        continue;
      }
      core_->started = agent->generation();
    }
    int done = 0;
    const dtStatus status = q.updateSlicedFindPath(budget, &done);
    // A search can finish without using an iteration, as when start and goal share a polygon;
    // charging at least 1 keeps the loop bounded. A budget of 100 with 30 used leaves 70 for the
    // next agent.
    budget -= std::max(done, 1);
    // started stays set, so the next tick goes on where this one stopped.
    if (dtStatusInProgress(status)) continue;
    dtPolyRef path[kNavMaxPath];
    int count = 0;
    const dtStatus end = q.finalizeSlicedFindPath(path, &count, kNavMaxPath);
    // Popped before the agent is told, so that a new search queued from within FailPath or
    // TakePath gets its own entry instead of being taken for this one.
    queue.pop_front();
    core_->started = 0;
    if (dtStatusFailed(status) || dtStatusFailed(end) || count == 0) {
      agent->FailPath();
      continue;
    }
    agent->TakePath(std::vector<uint64_t>(path, path + count),
                    dtStatusDetail(status, DT_PARTIAL_RESULT) || dtStatusDetail(end, DT_PARTIAL_RESULT));
  }
}

void NavMeshPathfindingIterationsPerFrame::Awake() {
  Navigation& navigation = scene().Get<Navigation>();
  // Logged before the call below, while the old value can still be read.
  spdlog::info("Setting NavMesh Pathfinding Iterations Per Frame from {} to {}",
               navigation.pathfindingIterationsPerFrame(), iterations);
  navigation.SetPathfindingIterationsPerFrame(iterations);
}

}  // namespace ambrel
