// The Detour objects behind the scene's navigation, shared by the navigation's own files only: the
// mesh, the queries over it, the filter every agent walks with, and the queue of path searches.
#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <deque>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "game/model/navigation/navigation.h"

namespace ambrel {

class NavAgent3D;

/// The polygon flag of walkable ground.
inline constexpr unsigned short kNavWalkFlag = 1;
/// Search nodes a query may hold: enough for a walk across a large map.
inline constexpr int kNavSearchNodes = 4096;
/// Polygons a path may hold.
inline constexpr int kNavMaxPath = 256;

struct NavigationCore {
  ~NavigationCore() { Free(); }
  void Free() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMeshQuery(searchQuery);
    dtFreeNavMesh(mesh);
    query = searchQuery = nullptr;
    mesh = nullptr;
  }

  dtNavMesh* mesh = nullptr;
  /// For the agents' moves and the one-off searches.
  dtNavMeshQuery* query = nullptr;
  /// For the sliced searches of the queue, which keep their state across frames.
  dtNavMeshQuery* searchQuery = nullptr;
  dtQueryFilter filter;
  int polygons = 0;
  std::vector<NavFootprint> carved;  // the footprints the mesh was built without

  /// The agents waiting for a path, first served first; the front's search may be under way.
  std::deque<Ref<NavAgent3D>> searches;
  /// The generation of the front's search that was started, or 0 when none is.
  uint64_t started = 0;
};

}  // namespace ambrel
