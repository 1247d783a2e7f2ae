/*
 * Turns a layer into a flat array of sprite pointers, then draws from that array without looking
 * at the map or the atlas again. SetLayer must run before anything appears, and again if the map's
 * tiles change. The array keeps the atlas's own pointers, so those sprites must stay in place
 * while the layer is drawn.
 */
#include "engine/map/tilemap_renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"

namespace ambrel {

int TilemapRenderer::SetLayer(const TileMap& map, const TileLayer& layer, const SpriteAtlas& atlas,
                              std::string_view prefix) {
  width_ = layer.width;
  height_ = layer.height;
  // Clears every cell first, so hidden, empty or missing tiles leave nothing of an earlier layer
  // behind.
  cells_.assign(static_cast<size_t>(width_) * height_, Cell{});
  int missing = 0;
  std::string name(prefix);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      auto tile = map.TileAt(layer, {x, y});
      if (!tile || tile->name == kHiddenTile) continue;
      name.resize(prefix.size());
      name += tile->name;
      const Sprite* sprite = atlas.Find(name);
      if (!sprite) {
        ++missing;
        continue;
      }
      cells_[static_cast<size_t>(y) * width_ + x] = {sprite, tile->flipX, tile->flipY};
    }
  }
  return missing;
}

void TilemapRenderer::Render(const RenderContext& context, const glm::mat3& world) {
  if (cells_.empty()) return;
  // The view in the layer's own cells (the layer may be moved, never rotated).
  Vec2 origin(world[2]);
  Vec2 low = context.camera.VisibleMin() - origin, high = context.camera.VisibleMax() - origin;
  // Clamps the view to the layer. With the origin at x 2 and the view starting at 3.5, low.x is
  // 1.5 and drawing starts at column 1; a view wholly outside gives an empty range.
  int x0 = std::max(0, static_cast<int>(std::floor(low.x))),
      x1 = std::min(width_ - 1, static_cast<int>(std::floor(high.x)));
  int y0 = std::max(0, static_cast<int>(std::floor(low.y))),
      y1 = std::min(height_ - 1, static_cast<int>(std::floor(high.y)));
  context.batcher.SetShader(lit ? kLitShader : kSpriteShader);
  context.batcher.SetBlend(BlendMode::kAlpha);
  context.batcher.SetMaterialParams({});
  glm::mat3 at = world;
  // Goes from the top row down, so a sprite taller than its cell is covered by the row below it.
  for (int y = y1; y >= y0; --y) {
    for (int x = x0; x <= x1; ++x) {
      const Cell& c = cells_[static_cast<size_t>(y) * width_ + x];
      if (!c.sprite) continue;
      // The sprite's pivot goes to the cell's centre.
      at[2] = world * Vec3(x + 0.5f, y + 0.5f, 1);
      context.batcher.Draw(*c.sprite, at, Color32{}, {}, c.flipX, c.flipY);
    }
  }
}

}  // namespace ambrel
