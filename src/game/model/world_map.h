// The map a scene plays on and which of its cells may be walked: the floor is everywhere, and a
// tile of the obstacle layer (water, walls, trees) blocks its cell. A scene service shared by the
// server's rules and the client's camera; it never draws and never loads a file.
#pragma once

#include <optional>
#include <string_view>

#include "engine/map/grid_path.h"
#include "engine/map/tmx.h"

namespace ambrel {

/// The tile layer whose tiles block walking.
inline constexpr std::string_view kObstacleLayer = "Obstacles";
/// The point object where players enter the world.
inline constexpr std::string_view kPlayerSpawn = "PlayerSpawn";

class WorldMap {
 public:
  /// The map must outlive the scene; null leaves every cell blocked.
  const TileMap* map = nullptr;

  bool Contains(Cell cell) const { return map && map->Contains(cell); }
  bool Walkable(Cell cell) const;
  glm::ivec2 size() const { return map ? glm::ivec2(map->width(), map->height()) : glm::ivec2(0, 0); }
  /// The cell holding the named object's corner, when the map has one.
  std::optional<Cell> ObjectCell(std::string_view name) const;
};

}  // namespace ambrel
