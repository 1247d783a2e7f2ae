// The sandbox's server grid: one WorldTile per cell of the map with its four neighbours, its
// walkability and the flags of the zones over it; the shortest way over those tiles (A* on their
// costs); and which tile each entity stands on. Server side only: clients build no tiles.
#pragma once

#include <optional>
#include <vector>

#include "engine/map/grid_path.h"

namespace ambrel {

class Entity;
class GridManager;
class Scene;
class WorldTile;

/// Steps of the neighbour lists: up, right, down, left.
inline constexpr Cell kGridSteps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

/// Builds the scene's grid from its WorldMap and zones (once; a second call returns the first grid).
GridManager& BuildSandboxGrid(Scene& scene);

/// The cells from `from` (excluded) to `to` (included) over walkable tiles, or nothing when `to`
/// cannot be reached within `maxVisited` tiles.
std::optional<std::vector<Cell>> FindTilePath(const GridManager& grid, Cell from, Cell to,
                                              int maxVisited = 20000);

/// Moves the entity's occupancy from its current tile to `tile` (null: onto no tile).
void StandOn(Entity& entity, WorldTile* tile);

}  // namespace ambrel
