// A texture that cameras can draw into (the minimap), then drawn itself like any sprite.
// Owns its framebuffer and colour texture; needs a GL context. Never draws by itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace ambrel {

class RenderTarget {
 public:
  /// Null, with `error` set, when the driver cannot draw into a texture of that size.
  static std::unique_ptr<RenderTarget> Create(int width, int height, std::string& error);
  ~RenderTarget();

  uint32_t framebuffer() const { return framebuffer_; }
  glm::ivec2 size() const { return {texture_.width(), texture_.height()}; }
  /// The whole texture as a sprite, upright (GL keeps a framebuffer's rows bottom-up).
  const Sprite& sprite() const { return sprite_; }
  /// RGBA rows, top row first.
  std::vector<uint8_t> ReadPixels() const;

 private:
  RenderTarget() = default;

  Texture texture_;
  uint32_t framebuffer_ = 0;
  Sprite sprite_;
};

}  // namespace ambrel
