/*
 * Paints one pixel for each map cell and later draws the finished picture as a single quad. The
 * painting pass walks the layers in order and blends each tile's mean colour onto the pixel the
 * earlier layers left, so the image itself carries the running result. Drawing needs only the
 * sprite made from that picture, not the map.
 */
#include "engine/map/map_overview.h"

#include <map>
#include <optional>
#include <string>

#include "engine/map/tilemap_renderer.h"
#include "engine/render/batcher.h"
#include "engine/render/sprite_atlas.h"

namespace ambrel {

namespace {

/// `top` laid over `under`, both straight (not premultiplied) colours.
Color32 Over(Color32 top, Color32 under) {
  const float ta = top.a / 255.f, ua = under.a / 255.f;
  const float a = ta + ua * (1 - ta);
  // Both colours are fully transparent here, and the mix below would divide by zero.
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](uint8_t t, uint8_t u) {
    // Weights each colour by its share of the result: red 200 at alpha 128 over opaque red 100
    // gives about 150.
    return static_cast<uint8_t>(std::lround((t * ta + u * ua * (1 - ta)) / a));
  };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b),
          static_cast<uint8_t>(std::lround(a * 255))};
}

}  // namespace

Image MapOverview(const TileMap& map, const SpriteAtlas& atlas, std::string_view prefix) {
  Image image(map.width(), map.height());
  std::string name(prefix);
  // A map repeats a few tiles many times: each picture is averaged once.
  std::map<std::string, std::optional<Color32>, std::less<>> means;
  for (const TileLayer& layer : map.layers()) {
    for (int y = 0; y < map.height(); ++y) {
      for (int x = 0; x < map.width(); ++x) {
        auto tile = map.TileAt(layer, {x, y});
        if (!tile || tile->name == TilemapRenderer::kHiddenTile) continue;
        name.resize(prefix.size());
        name += tile->name;
        auto known = means.find(name);
        // An empty answer is kept too, so a picture without a mean colour is asked for once.
        if (known == means.end()) known = means.emplace(name, atlas.AverageColor(name)).first;
        const std::optional<Color32>& colour = known->second;
        if (!colour) continue;
        // Cell rows grow upwards and image rows downwards: in a map 10 cells high, cell y 0 is
        // image row 9.
        uint8_t* p = image.Pixel(x, map.height() - 1 - y);
        const Color32 under{p[0], p[1], p[2], p[3]};
        const Color32 c = Over(*colour, under);
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
  }
  return image;
}

// The quad starts at the origin instead of being centred on it, so the farthest point is the
// opposite corner, a whole diagonal away.
float MapOverviewRenderer::Radius() const { return sprite ? glm::length(sprite->size) : 0; }

void MapOverviewRenderer::Render(const RenderContext& context, const glm::mat3& world) {
  if (!sprite) return;
  context.batcher.SetShader(kSpriteShader);
  context.batcher.SetBlend(BlendMode::kAlpha);
  context.batcher.SetMaterialParams({});
  const Vec2 size = sprite->size;  // texels, one a world unit
  auto at = [&](float x, float y) { return Vec2(world * Vec3(x, y, 1)); };
  context.batcher.DrawQuad(sprite->texture, {at(0, 0), at(size.x, 0), at(size.x, size.y), at(0, size.y)},
                           sprite->uv, color);
}

}  // namespace ambrel
