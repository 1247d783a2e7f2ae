// Draws the battle royal's red zone: every part of the camera's view that lies outside the safe circle
// of its material, tinted by the renderer's colour, with a light rim along the circle. The circle comes
// from the shared material's values (x, y centre, z radius) in the material's own units, which are
// world units times `materialScale` moved by `materialOrigin`. Holds no game state; the circle's owner
// writes those values.
#pragma once

#include <boost/describe.hpp>

#include "engine/render/sprite_renderer.h"

namespace ambrel {

class Batcher;

class SafeZoneRenderer : public SpriteRenderer {
 public:
  /// One world unit in the material's units, and where the world's origin lies in them.
  float materialScale = 1;
  Vec2 materialOrigin{0, 0};

  /// The zone covers whatever the camera shows: it is never culled.
  float Radius() const override;
  /// It draws a quad of its own, not a sprite: never passed over for having no picture.
  bool Blank() const override { return false; }
  void Render(const RenderContext& context, const glm::mat3& world) override;

 private:
  // The zone's shader, made the first time a batcher draws it.
  const Batcher* compiledFor_ = nullptr;
  ShaderId shader_ = kSpriteShader;
  bool failed_ = false;
};
BOOST_DESCRIBE_STRUCT(SafeZoneRenderer, (SpriteRenderer), ())

/// The fragment source of the zone's shader (for the batcher's AddShader).
extern const char* const kSafeZoneShaderSource;

}  // namespace ambrel
