// The map at one texel a cell, for a view that shows the whole lay of the land (the minimap): each cell
// takes the mean colour of its tiles' pictures, upper layers over lower ones. Made once, from the
// atlas's CPU pages, before they become textures; drawn by MapOverviewRenderer as one quad.
#pragma once

#include <cmath>
#include <string_view>

#include <boost/describe.hpp>

#include "engine/map/tmx.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"

namespace ambrel {

class SpriteAtlas;

/// The overview of every tile layer of `map`, in file order (later layers on top), a tile drawn with
/// the picture `prefix + name`; transparent where nothing is drawn. Rows top first, as images are:
/// the image's top row is the map's highest row.
Image MapOverview(const TileMap& map, const SpriteAtlas& atlas, std::string_view prefix = "tiles/");

/// Draws an overview picture over the map, one texel a world unit, its lower-left corner at the
/// object's origin (where the map's cell (0, 0) lies).
class MapOverviewRenderer : public Renderer {
 public:
  const Sprite* sprite = nullptr;  // null draws nothing
  Color32 color;

  float Radius() const override;
  void Render(const RenderContext& context, const glm::mat3& world) override;
};
BOOST_DESCRIBE_STRUCT(MapOverviewRenderer, (Renderer), (sprite, color))

}  // namespace ambrel
