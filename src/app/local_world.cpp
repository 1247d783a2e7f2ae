/*
 * Builds a small walkable world from a template and moves one character and a camera through it.
 * BuildLocalWorld stores the map, atlas and camera in the scene's LocalWorld, which the components
 * read. Each frame LocalWalker turns keys or a click into a queue of cells and walks along it,
 * then CameraFollow eases towards its target in LateUpdate. The map and atlas are borrowed
 * pointers and must outlive the scene's use of them.
 */
#include "app/local_world.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "engine/content/registry.h"
#include "engine/input/input.h"
#include "engine/map/tilemap_renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

namespace ambrel {

namespace {

constexpr const char* kObstacleLayer = "Obstacles";
constexpr const char* kSpawnPoint = "PlayerSpawn";
constexpr const char* kWorldTemplate = "@templates/world";
// The art is drawn for about 240 screen rows: a taller window shows it at a larger whole scale.
constexpr float kArtRowsPerScreen = 240;

Vec2 Centre(Cell c) { return TileMap::CellCenter(c); }

}  // namespace

// Without a map no cell is walkable. Contains is asked first, so TileAt only sees cells inside the
// map.
bool LocalWorld::Walkable(Cell cell) const {
  return map && map->Contains(cell) && !map->TileAt(kObstacleLayer, cell);
}

void LocalWalker::Start() {
  const LocalWorld& world = scene().Get<LocalWorld>();
  cell_ = TileMap::WorldToCell(Vec2(transform().position()));
  // The cell under the template's own position is the fallback when the map or its spawn point is
  // absent.
  if (world.map) {
    if (const MapObject* spawn = world.map->FindObject(kSpawnPoint)) cell_ = TileMap::WorldToCell(spawn->min);
  }
  Vec2 at = Centre(cell_);
  transform().SetPosition({at.x, at.y, 0});
}

void LocalWalker::Update() {
  const LocalWorld& world = scene().Get<LocalWorld>();
  // Input comes before walking, so a key moves the character in the same frame, and the animator
  // then sees the result.
  ReadInput(world);
  Walk(scene().time().deltaTime);
  if (auto* animator = GetComponent<Animator>()) {
    animator->SetBool("moving", moving());
    animator->SetFloat("direction", static_cast<float>(direction_));
  }
}

void LocalWalker::ReadInput(const LocalWorld& world) {
  Input& input = scene().Get<Input>();
  // The cell being walked into is where a new way starts, so a turn never cuts a corner.
  Cell from = path_.empty() ? cell_ : path_.front();

  Cell step{0, 0};
  if (input.GetKey(KeyCode::Up)) {
    step = {0, 1};
  } else if (input.GetKey(KeyCode::Down)) {
    step = {0, -1};
  } else if (input.GetKey(KeyCode::Left)) {
    step = {-1, 0};
  } else if (input.GetKey(KeyCode::Right)) {
    step = {1, 0};
  }
  if (step != Cell{0, 0}) {
    // A held key keeps at most one cell queued behind the one being entered, so steps join without
    // a pause. While two or more cells are queued, as on a clicked path, arrow keys add nothing.
    if (path_.size() <= 1 && world.Walkable(from + step)) {
      path_.resize(path_.empty() ? 0 : 1);
      path_.push_back(from + step);
    }
    return;
  }

  if (!input.GetMouseButtonDown(MouseButton::Left) || !world.camera) return;
  Vec2 point = world.camera->camera.ScreenToWorld(input.mousePositionTopDown());
  Cell goal = TileMap::WorldToCell(point);
  auto way = FindGridPath(from, goal, {world.map->width(), world.map->height()},
                          [&](Cell c) { return world.Walkable(c); });
  if (!way) return;
  // Only the cell being entered is kept, and the new way was searched from there. A goal with no
  // way has already returned, leaving the old path as it was.
  path_.resize(path_.empty() ? 0 : 1);
  path_.insert(path_.end(), way->begin(), way->end());
}

void LocalWalker::Walk(float dt) {
  // The budget is the distance for this frame, and what is left after reaching a centre goes to
  // the next cell. At speed 4 and dt 0.1 it is 0.4: with 0.25 to the centre, 0.15 is walked beyond
  // it.
  float budget = speed * dt;
  Vec2 at(transform().position());
  while (!path_.empty() && budget > 0) {
    Vec2 goal = Centre(path_.front());
    Vec2 delta = goal - at;
    float distance = glm::length(delta);
    // A delta of almost nothing has no usable direction, so the last one stays. Equal diagonal
    // parts count as vertical.
    if (distance > 1e-5f) {
      direction_ = std::abs(delta.y) >= std::abs(delta.x) ? (delta.y < 0 ? 0 : 3) : (delta.x < 0 ? 1 : 2);
    }
    if (distance <= budget) {
      at = goal;
      budget -= distance;
      cell_ = path_.front();
      path_.erase(path_.begin());
    } else {
      at += delta / distance * budget;
      budget = 0;
    }
  }
  transform().SetPosition({at.x, at.y, 0});
}

void CameraFollow::Start() {
  if (!target) return;
  Vec3 p = target->transform().position();
  transform().SetPosition({p.x, p.y, 0});
}

void CameraFollow::LateUpdate() {
  auto* component = GetComponent<CameraComponent>();
  if (!component) return;
  Camera& camera = component->camera;
  float rows = static_cast<float>(std::max(1, camera.viewport.y));
  // 1080 rows / 240 = 4.5 rounds to 5, so 216 art rows show; a very low window still gets scale 1.
  float scale = std::max(1.f, std::round(rows / kArtRowsPerScreen));
  camera.orthographicSize = rows / (2 * scale * kPixelsPerUnit);
  if (!target) return;

  Vec2 goal(target->transform().position());
  Vec2 at = SmoothDamp(Vec2(transform().position()), goal, velocity_, smoothTime, scene().time().deltaTime);
  // Stay inside the map where it is larger than the view.
  const LocalWorld& world = scene().Get<LocalWorld>();
  if (world.map) {
    Vec2 half{camera.orthographicSize * camera.viewport.x / rows, camera.orthographicSize};
    Vec2 size(world.map->width(), world.map->height());
    // On an axis of size 20 with half a view of 8, the centre stays within 8 to 12. On one of size
    // 12 the view is wider than the map, so it rests at 6; clamp would get a lower bound above its
    // upper one there.
    for (int axis = 0; axis < 2; ++axis) {
      at[axis] = size[axis] > 2 * half[axis] ? std::clamp(at[axis], half[axis], size[axis] - half[axis])
                                             : size[axis] / 2;
    }
  }
  // Whole screen pixels, so tile edges fall on pixel edges and no seam shows between tiles.
  const float pixels = scale * kPixelsPerUnit;
  at = glm::round(at * pixels) / pixels;
  transform().SetPosition({at.x, at.y, 0});
}

void RegisterLocalWorldContent(ContentRegistry& registry) {
  registry.RegisterComponent<LocalWalker>("LocalWalker");
  registry.RegisterComponent<CameraFollow>("CameraFollow");
}

bool BuildLocalWorld(Scene& scene, ContentDocuments& documents, const ContentRegistry& registry,
                     LocalWorld world, std::string& error) {
  // This is a copy, so the camera found at the end must be written to the scene's LocalWorld, not
  // to the parameter.
  scene.Get<LocalWorld>() = world;
  GameObject* root = nullptr;
  try {
    root = &Instantiate(scene, documents, registry, kWorldTemplate);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  for (TilemapRenderer* layer : root->GetComponentsInChildren<TilemapRenderer>(true)) {
    const TileLayer* tiles = world.map->FindLayer(layer->layer);
    if (!tiles) {
      error = "the map has no layer '" + layer->layer + "'";
      return false;
    }
    if (int missing = layer->SetLayer(*world.map, *tiles, *world.atlas)) {
      spdlog::warn("{} tiles of layer '{}' have no picture", missing, layer->layer);
    }
  }
  scene.Get<LocalWorld>().camera = root->GetComponentInChildren<CameraComponent>(true);
  return true;
}

}  // namespace ambrel
