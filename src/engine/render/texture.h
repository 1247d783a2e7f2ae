// A GL texture owned by one object, always sampled with nearest filtering (pixel art stays crisp).
// Needs a current GL context to be made; never decodes by itself beyond handing bytes to image.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/image.h"

namespace ambrel {

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(Texture&& other) noexcept { *this = std::move(other); }
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static Texture FromImage(const Image& image);
  /// A picture received at run time (PNG, JPEG ...). On failure sets `error` naming `label`.
  static std::optional<Texture> FromImageBytes(std::span<const uint8_t> bytes, const std::string& label,
                                               std::string& error);
  static std::optional<Texture> FromFile(const std::string& path, std::string& error);
  /// An empty texture, e.g. the colour of a render target.
  static Texture Blank(int width, int height);

  /// Replaces the texels of a rectangle with `image`.
  void Update(const Image& image, int x, int y);

  uint32_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  uint32_t id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ambrel
