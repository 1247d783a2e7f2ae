// The scene's grid: the floor and obstacle tile layers that cells and line of sight are read from,
// the three cell-centre conversions, and, where a server builds it, the tiles by cell. A client builds
// no tiles; its cell arithmetic needs none. Never draws and never loads a file.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/map/tilemap_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/common/cells.h"
#include "game/model/world/world_tile.h"

namespace ambrel {

class GridManager : public Component {
 public:
  /// The floor layer: cells are snapped on it. Unset, positions are taken as they are.
  Ref<TilemapRenderer> floor;
  /// A cell holding a tile in any of these blocks sight.
  std::vector<Ref<TilemapRenderer>> obstacleLayers;
  /// The cell range a server's grid build scans, and the size it found.
  int32_t scanStartX = -10000, scanStartY = -10000;
  int32_t scanFinishX = 10000, scanFinishY = 10000;
  int32_t gridSizeX = 0, gridSizeY = 0;

  /// Server data: the tiles in build order, and by cell.
  std::vector<std::unique_ptr<WorldTile>> unsortedNodes;
  std::unordered_map<int64_t, WorldTile*> dicWorldTiles;

  static constexpr Vec2 middle = kCellMiddle;

  /// The scene's grid manager: the last one to run its first frame.
  static GridManager* singleton(const Scene& scene);

  void Start() override;
  /// Takes every entity off its tile first: the tiles go with the grid.
  void OnDestroy() override;

  /// The centre of the floor cell holding `position`, in world units; the position itself without a
  /// floor layer, or when it is no place on a map.
  Vec2 WorldToCellCenter(Vec2 position) const;
  static Vec2 WorldToCellCenterClient(Vec2 position) { return ambrel::WorldToCellCenterClient(position); }
  static glm::ivec2 WorldToCellCenterClientInt(Vec2 position) {
    return ambrel::WorldToCellCenterClientInt(position);
  }

  /// The key of a cell in dicWorldTiles.
  static int64_t CellKey(glm::ivec2 cell) {
    return (static_cast<int64_t>(cell.x) << 32) | static_cast<uint32_t>(cell.y);
  }
  /// Adds a tile at its cell; the grid owns it from then on.
  WorldTile& AddTile(std::unique_ptr<WorldTile> tile);
  /// The tile at a cell, or null where none was built.
  WorldTile* TileAt(glm::ivec2 cell) const;
};
BOOST_DESCRIBE_STRUCT(GridManager, (Component),
                      (floor, scanStartX, scanStartY, scanFinishX, scanFinishY, gridSizeX, gridSizeY))

/// Scene service holding the grid manager that started last.
struct GridSingleton {
  Ref<GridManager> grid;
};

}  // namespace ambrel
