/*
 * Keeps the tiles in two containers that have to agree: the vector owns them in build order, the
 * map finds them by cell.
 */
#include "game/model/world/grid_manager.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"

namespace ambrel {

GridManager* GridManager::singleton(const Scene& scene) {
  const GridSingleton* held = scene.Find<GridSingleton>();
  return held ? held->grid.get() : nullptr;
}

void GridManager::Start() { scene().Get<GridSingleton>().grid = this; }

// An entity that has since moved to another tile keeps its pointer; just those still pointing here
// are cleared.
void GridManager::OnDestroy() {
  for (const auto& tile : unsortedNodes) {
    for (Entity* entity : tile->entities) {
      if (entity->currentWorldTile == tile.get()) entity->currentWorldTile = nullptr;
    }
  }
}

Vec2 GridManager::WorldToCellCenter(Vec2 position) const {
  if (!floor || !IsWorldPosition(position)) return position;
  const Vec2 origin(floor->transform().position());
  const Vec2 local = position - origin;
  // Floor, unlike a cast to int, also works left of the origin: a local x of -0.3 falls in cell
  // -1, not 0.
  return origin + Vec2(std::floor(local.x), std::floor(local.y)) + middle;
}

WorldTile& GridManager::AddTile(std::unique_ptr<WorldTile> tile) {
  WorldTile& added = *tile;
  dicWorldTiles[CellKey({added.cellX, added.cellY})] = &added;
  unsortedNodes.push_back(std::move(tile));
  return added;
}

WorldTile* GridManager::TileAt(glm::ivec2 cell) const {
  auto it = dicWorldTiles.find(CellKey(cell));
  return it == dicWorldTiles.end() ? nullptr : it->second;
}

}  // namespace ambrel
