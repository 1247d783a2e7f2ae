// What a drawable picture is: a rectangle of a texture with its size, pivot and scale.
// Plain data, shared by everything that draws. Never owns a texture and never includes GL.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace ambrel {

/// Texture coordinates of a rectangle, (0, 0) being the texture's top-left texel corner.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  friend bool operator==(const UvRect&, const UvRect&) = default;
};

/// The art is drawn at 16 pixels per world unit (one cell).
inline constexpr float kPixelsPerUnit = 16;

struct Sprite {
  std::string name;
  uint32_t texture = 0;  // GL texture name; 0 until the atlas is uploaded (or headless)
  UvRect uv{};
  Vec2 size{0, 0};         // in pixels
  Vec2 pivot{0.5f, 0.5f};  // fraction of the size, (0, 0) bottom-left
  float pixelsPerUnit = kPixelsPerUnit;

  /// Size in world units.
  Vec2 WorldSize() const { return size / pixelsPerUnit; }
};

}  // namespace ambrel
