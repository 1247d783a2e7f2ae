// Draws one tile layer of a map. The layer's cells are resolved to sprites once, when it is set, and
// only the cells inside the camera's view are drawn each frame. Never changes the map.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/map/tmx.h"
#include "engine/render/sprite_renderer.h"

namespace ambrel {

class SpriteAtlas;

class TilemapRenderer : public Renderer {
 public:
  /// The map layer this draws, named in content; whoever holds the map passes it to SetLayer.
  std::string layer;
  /// Drawn under the scene's light (the world's day and night).
  bool lit = false;

  /// Tiles named `hidden` (e.g. an invisible blocker) are not drawn.
  static constexpr std::string_view kHiddenTile = "block";

  /// Takes the layer's cells; a tile is drawn with the atlas sprite `prefix + name`. Returns the
  /// number of tiles whose sprite is missing (they draw nothing).
  int SetLayer(const TileMap& map, const TileLayer& layer, const SpriteAtlas& atlas,
               std::string_view prefix = "tiles/");

  float Radius() const override { return INFINITY; }
  void Render(const RenderContext& context, const glm::mat3& world) override;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Cell {
    const Sprite* sprite = nullptr;
    bool flipX = false, flipY = false;
  };
  int width_ = 0, height_ = 0;
  std::vector<Cell> cells_;  // index = y * width + x, y growing upwards as in the world
};
BOOST_DESCRIBE_STRUCT(TilemapRenderer, (Renderer), (layer, lit))

}  // namespace ambrel
