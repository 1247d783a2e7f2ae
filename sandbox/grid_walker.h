// The sandbox's own walking of one player on the server: a queue of cells walked centre to centre at
// the player's speed, with the movement component told the next point and the destination so that
// clients show the walk, and the grid tile it stands on kept. Server side only; it trusts its caller to have
// checked every cell.
#pragma once

#include <deque>

#include "engine/map/grid_path.h"
#include "engine/scene/component.h"

namespace ambrel {

class WorldMap;

class GridWalker : public Component {
 public:
  void Start() override;
  void Update() override;

  /// The cell it stands on or, while walking, the cell it is walking into: where a new way starts,
  /// so that a turn never cuts a corner.
  Cell cell() const { return path_.empty() ? cell_ : path_.front(); }
  bool walking() const { return !path_.empty(); }

  /// Walks the shortest way to `goal`; false (and no change) when no way leads there.
  bool WalkTo(Cell goal, const WorldMap& world);
  /// Walks on to a neighbour of cell(), after the cell being walked into.
  void StepTo(Cell next);
  /// Places it on a cell's centre at once, standing.
  void Place(Cell at);

 private:
  void Follow(std::deque<Cell> way);
  /// Stands on `at`: the cell and, where the server has a grid, its tile's occupancy.
  void Occupy(Cell at);
  void Announce();

  Cell cell_{0, 0};
  std::deque<Cell> path_;
};

}  // namespace ambrel
