/*
 * Moves an object from cell centre to cell centre along a queue, spending on each update a
 * distance budget of speed times frame time. WalkTo and StepTo build a queue and hand it to
 * Follow, which replaces the old one and announces it; Update consumes it from the front. Occupy
 * keeps the cell and its grid tile in step at each centre reached.
 */
#include "sandbox/grid_walker.h"

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/movement/moving_entity.h"
#include "game/model/world/grid_manager.h"
#include "game/model/world_map.h"
#include "sandbox/sandbox_grid.h"

namespace ambrel {

void GridWalker::Start() { Occupy(TileMap::WorldToCell(Vec2(transform().position()))); }

void GridWalker::Occupy(Cell at) {
  cell_ = at;
  const GridManager* grid = GridManager::singleton(scene());
  if (auto* entity = GetComponent<Entity>()) StandOn(*entity, grid ? grid->TileAt(at) : nullptr);
}

void GridWalker::Place(Cell at) {
  Occupy(at);
  path_.clear();
  const Vec2 centre = TileMap::CellCenter(at);
  transform().SetPosition({centre.x, centre.y, 0});
}

bool GridWalker::WalkTo(Cell goal, const WorldMap& world) {
  const Cell from = cell();
  const GridManager* grid = GridManager::singleton(scene());
  auto way = grid ? FindTilePath(*grid, from, goal)
                  : FindGridPath(from, goal, world.size(), [&](Cell c) { return world.Walkable(c); });
  if (!way) return false;
  std::deque<Cell> next(way->begin(), way->end());
  // While walking, the way starts at a cell not reached yet, so that cell goes back in front;
  // without it the walker would head for the next one from between two centres.
  if (walking()) next.push_front(from);
  Follow(std::move(next));
  return true;
}

void GridWalker::StepTo(Cell next) {
  std::deque<Cell> way;
  if (walking()) way.push_back(cell());
  way.push_back(next);
  Follow(std::move(way));
}

void GridWalker::Follow(std::deque<Cell> way) {
  path_ = std::move(way);
  Announce();
}

void GridWalker::Announce() {
  auto* movement = GetComponent<MovementManager>();
  if (!movement || path_.empty()) return;
  movement->nextPosition = TileMap::CellCenter(path_.front());
  movement->actualDestination = TileMap::CellCenter(path_.back());
}

void GridWalker::Update() {
  if (path_.empty()) return;
  const auto* entity = GetComponent<MovingEntity>();
  float budget = (entity ? entity->MoveSpeed() : 0) * scene().time().deltaTime;
  Vec2 at(transform().position());
  while (!path_.empty() && budget > 0) {
    const Vec2 goal = TileMap::CellCenter(path_.front());
    const Vec2 delta = goal - at;
    const float distance = glm::length(delta);
    // One update may pass several centres: with 0.5 to spend and 0.2 to the next centre, it lands
    // there and goes 0.3 further. Here the distance exceeds a positive budget, so the division
    // never meets zero.
    if (distance > budget) {
      at += delta / distance * budget;
      break;
    }
    at = goal;
    budget -= distance;
    Occupy(path_.front());
    path_.pop_front();
    Announce();
  }
  transform().SetPosition({at.x, at.y, 0});
}

}  // namespace ambrel
