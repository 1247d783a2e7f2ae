// Orthographic camera math: what part of the world a camera shows and where a point lands on screen.
// Plain values only; it never draws and never owns the target it renders into.
#pragma once

#include <cstdint>

#include <boost/describe.hpp>

#include "engine/core/math.h"

namespace ambrel {

class RenderTarget;

class Camera {
 public:
  Vec2 position{0, 0};             // world point at the centre of the view
  float orthographicSize = 5;      // half the visible height, in world units
  glm::ivec2 viewport{1280, 720};  // pixels of the window or of the target
  uint32_t cullingMask = ~0u;      // bit n set: objects on layer n are drawn
  RenderTarget* target = nullptr;  // null: the window; otherwise a texture (e.g. the minimap)

  /// World units to clip space.
  Mat4 ViewProjection() const;
  /// Screen pixels from the viewport's top-left corner, y growing downwards (as the pointer reports).
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  float PixelsPerUnit() const;
  /// Whether objects on `layer` (0-31) are drawn; any other layer is not.
  bool Sees(int layer) const;
  /// Visible world rectangle.
  Vec2 VisibleMin() const;
  Vec2 VisibleMax() const;

 private:
  Vec2 HalfExtent() const;
};
// What content may set; the position follows the transform and the viewport the window.
BOOST_DESCRIBE_STRUCT(Camera, (), (orthographicSize, cullingMask))

}  // namespace ambrel
