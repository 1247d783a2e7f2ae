/*
 * Turns encoded bytes or an image file into tightly packed RGBA rows by way of SDL_image. Both
 * loaders end in ImageFromSurface, which frees the surface it is given, so neither frees it
 * itself. Failures return nullopt with `error` set.
 */
#include "engine/render/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include <fmt/format.h>

namespace ambrel {

std::optional<Image> ImageFromSurface(SDL_Surface* loaded, const std::string& label, std::string& error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check, so a failed conversion does not leak it.
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = fmt::format("Cannot convert the image {}: {}", label, SDL_GetError());
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad rows, so the source steps by pitch while the copy takes width * 4 bytes: 12 for
    // a 3-pixel row, even at a pitch of 16.
    std::memcpy(image.Pixel(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

void Image::Blit(const Image& source, int x, int y) {
  for (int row = 0; row < source.height; ++row) {
    // Overwrites, alpha included, without blending or clipping.
    std::memcpy(Pixel(x, y + row), source.Pixel(0, row), static_cast<size_t>(source.width) * 4);
  }
}

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, const std::string& label,
                                 std::string& error) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close the stream, even on failure.
  SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
  if (!loaded) {
    error = fmt::format("Cannot read the image {}: {}", label, IMG_GetError());
    return std::nullopt;
  }
  return ImageFromSurface(loaded, label, error);
}

std::optional<Image> LoadImageFile(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = fmt::format("Cannot read the image {}: {}", path, IMG_GetError());
    return std::nullopt;
  }
  return ImageFromSurface(loaded, path, error);
}

}  // namespace ambrel
