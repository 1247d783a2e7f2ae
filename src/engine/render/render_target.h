// A texture that cameras can draw into (the minimap), then drawn itself like any sprite.
// Owns its framebuffer and colour texture; the GL form needs a context. A headless form (tests, the
// headless client) has a size and a texture name of its own but no storage. Never draws by itself.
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
  /// A target with no GL storage, whose sprite names a texture no atlas uses.
  static std::unique_ptr<RenderTarget> CreateHeadless(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  /// Takes the other's storage in place, so that whoever holds this object (or its sprite) sees the
  /// new size and texture.
  RenderTarget& operator=(RenderTarget&& other) noexcept;

  uint32_t framebuffer() const { return framebuffer_; }
  glm::ivec2 size() const { return size_; }
  /// The whole texture as a sprite, upright (GL keeps a framebuffer's rows bottom-up).
  const Sprite& sprite() const { return sprite_; }
  /// RGBA rows, top row first. GL form only.
  std::vector<uint8_t> ReadPixels() const;

 private:
  RenderTarget() = default;

  Texture texture_;
  uint32_t framebuffer_ = 0;
  glm::ivec2 size_{0, 0};
  Sprite sprite_;
};

}  // namespace ambrel
