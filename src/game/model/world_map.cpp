/*
 * Answers both questions straight from the current tile map and caches nothing.
 */
#include "game/model/world_map.h"

namespace ambrel {

// Contains comes first because it is false for a null map, which keeps TileAt from being reached.
bool WorldMap::Walkable(Cell cell) const { return Contains(cell) && !map->TileAt(kObstacleLayer, cell); }

std::optional<Cell> WorldMap::ObjectCell(std::string_view name) const {
  const MapObject* object = map ? map->FindObject(name) : nullptr;
  if (!object) return std::nullopt;
  return TileMap::WorldToCell(object->min);
}

}  // namespace ambrel
