// The first playable window before any server is reached: the village map and one character who
// walks with the arrow keys or to a clicked cell, the camera following. Local only: it sends nothing.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/map/grid_path.h"
#include "engine/map/tmx.h"
#include "engine/render/camera_component.h"
#include "engine/scene/component.h"

namespace ambrel {

class ContentDocuments;
class ContentRegistry;
class SpriteAtlas;
class Scene;

/// What the local world's components read: the map and the camera that shows it.
struct LocalWorld {
  const TileMap* map = nullptr;
  const SpriteAtlas* atlas = nullptr;
  float uiScale = 1;
  Ref<CameraComponent> camera;

  bool Walkable(Cell cell) const;
};

/// Walks the character cell by cell: one cell per arrow key (up and down win over left and right),
/// or along the shortest path to a clicked cell.
class LocalWalker : public Component {
 public:
  float speed = 4;  // cells per second

  void Start() override;
  void Update() override;

  Cell cell() const { return cell_; }
  bool moving() const { return !path_.empty(); }

 private:
  void ReadInput(const LocalWorld& world);
  void Walk(float dt);

  Cell cell_{0, 0};
  std::vector<Cell> path_;
  int direction_ = 0;  // 0 down, 1 left, 2 right, 3 up, as the animator's "direction"
};
BOOST_DESCRIBE_STRUCT(LocalWalker, (Component), (speed))

/// Keeps the target in view, eased, at a whole number of screen pixels per art pixel.
class CameraFollow : public Component {
 public:
  Ref<GameObject> target;
  float smoothTime = 0.15f;

  void Start() override;
  void LateUpdate() override;

 private:
  Vec2 velocity_{0, 0};
};
BOOST_DESCRIBE_STRUCT(CameraFollow, (Component), (target, smoothTime))

void RegisterLocalWorldContent(ContentRegistry& registry);

/// Instantiates the world template and puts the character on the map's spawn point.
bool BuildLocalWorld(Scene& scene, ContentDocuments& documents, const ContentRegistry& registry,
                     LocalWorld world, std::string& error);

}  // namespace ambrel
