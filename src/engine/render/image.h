// Decoded pictures in memory: RGBA bytes, top row first. Decoding only; never touches GL.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;

namespace ambrel {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  /// Copies `source` with its top-left corner at (x, y); the caller keeps it inside.
  void Blit(const Image& source, int x, int y);
};

/// Decodes PNG, XPM or any format the image library knows. On failure sets `error`, naming `label`.
/// Takes the surface (and frees it) and gives its pixels as RGBA bytes, whatever its format was.
std::optional<Image> ImageFromSurface(SDL_Surface* surface, const std::string& label, std::string& error);

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, const std::string& label,
                                 std::string& error);
std::optional<Image> LoadImageFile(const std::string& path, std::string& error);

}  // namespace ambrel
