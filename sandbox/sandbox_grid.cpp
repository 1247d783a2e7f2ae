/*
 * BuildSandboxGrid makes one tile per map cell and links the neighbours, FindTilePath searches
 * those tiles, and StandOn records which entity is on which. The search keeps its costs and
 * parents in the tiles themselves although it takes the grid as const, so two searches on one grid
 * must not overlap.
 */
#include "sandbox/sandbox_grid.h"

#include <cstdlib>
#include <set>
#include <unordered_set>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"
#include "game/model/world/grid_manager.h"
#include "game/model/world_map.h"
#include "game/world/zones.h"

namespace ambrel {
namespace {

/// Path costs: ten per step, so the heuristic stays an integer.
constexpr int32_t kStepCost = 10;

// Counts steps along both axes, which never exceeds the real cost as moves go four ways only: from
// (2, 3) to (5, 1) it is 10 * (3 + 2) = 50.
int32_t Heuristic(const WorldTile& a, Cell goal) {
  return kStepCost * (std::abs(a.cellX - goal.x) + std::abs(a.cellY - goal.y));
}

/// Lower cost first (WorldTile::CompareTo), then the older tile, so that the search is the same each time.
struct ByCost {
  // The id also keeps tiles of equal cost apart: std::set would take them for duplicates and drop
  // one.
  bool operator()(const WorldTile* a, const WorldTile* b) const {
    if (int order = a->CompareTo(b)) return order < 0;
    return a->id < b->id;
  }
};

}  // namespace

GridManager& BuildSandboxGrid(Scene& scene) {
  if (GridManager* built = GridManager::singleton(scene)) return *built;
  GameObject& object = scene.CreateObject("Grid");
  GridManager& grid = object.AddComponent<GridManager>();
  scene.Get<GridSingleton>().grid = &grid;
  const WorldMap& world = scene.Get<WorldMap>();
  const glm::ivec2 size = world.size();
  grid.gridSizeX = size.x;
  grid.gridSizeY = size.y;
  const std::vector<ZoneType*> zones = scene.Get<Zones>().all;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      auto tile = std::make_unique<WorldTile>();
      tile->gridX = tile->cellX = x;
      tile->gridY = tile->cellY = y;
      tile->worldPosition = TileMap::CellCenter({x, y});
      tile->walkable = world.Walkable({x, y});
      for (const ZoneType* zone : zones) {
        if (zone->WorldTileInZone(*tile)) tile->flags |= zone->flag;
      }
      grid.AddTile(std::move(tile));
    }
  }
  // A second pass, because a tile's upper and right neighbours do not exist yet when it is made.
  // Edge tiles get fewer than four, and blocked tiles are listed too.
  for (const auto& tile : grid.unsortedNodes) {
    for (Cell step : kGridSteps) {
      if (WorldTile* next = grid.TileAt(Cell{tile->cellX, tile->cellY} + step))
        tile->myNeighbours.push_back(next);
    }
  }
  return grid;
}

std::optional<std::vector<Cell>> FindTilePath(const GridManager& grid, Cell from, Cell to, int maxVisited) {
  WorldTile* start = grid.TileAt(from);
  WorldTile* goal = grid.TileAt(to);
  if (!start || !goal || !goal->walkable) return std::nullopt;
  // Already there: an empty way, distinct from the nullopt of a failed search.
  if (start == goal) return std::vector<Cell>{};
  std::set<WorldTile*, ByCost> open;
  std::unordered_set<int64_t> seen{start->id}, closed;
  start->_gCost = 0;
  start->_hCost = Heuristic(*start, to);
  start->_fCost = start->_hCost;
  start->parent = nullptr;
  open.insert(start);
  while (!open.empty() && static_cast<int>(closed.size()) < maxVisited) {
    WorldTile* tile = *open.begin();
    open.erase(open.begin());
    if (tile == goal) {
      std::vector<Cell> way;
      // Parents lead from the goal back to the start, which is left out, so the list is reversed
      // before it is returned.
      for (const WorldTile* at = goal; at != start; at = at->parent) way.push_back({at->cellX, at->cellY});
      return std::vector<Cell>(way.rbegin(), way.rend());
    }
    closed.insert(tile->id);
    for (WorldTile* next : tile->myNeighbours) {
      if (!next->walkable || closed.count(next->id)) continue;
      const int32_t g = tile->_gCost + kStepCost;
      // Costs from an earlier search may still be in the tile; they count only if this search has
      // already seen it.
      const bool fresh = seen.insert(next->id).second;
      if (!fresh && g >= next->_gCost) continue;
      if (!fresh) open.erase(next);  // its key changes: take it out before the costs move
      next->_gCost = g;
      next->_hCost = Heuristic(*next, to);
      next->_fCost = g + next->_hCost;
      next->parent = tile;
      open.insert(next);
    }
  }
  return std::nullopt;
}

void StandOn(Entity& entity, WorldTile* tile) {
  if (entity.currentWorldTile == tile) return;
  // Leaving runs the old tile's pick-up check while the entity still stands there.
  if (WorldTile* old = entity.currentWorldTile) old->RemoveEntity(&entity);
  // Changed between the two calls, so AddEntity already finds the entity on its new tile.
  entity.currentWorldTile = tile;
  if (tile) tile->AddEntity(&entity);
}

}  // namespace ambrel
