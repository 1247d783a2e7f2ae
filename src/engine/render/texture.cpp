/*
 * Copies decoded RGBA images into GL textures and deletes each texture with the object that holds
 * its id. The factories share one creation helper, then record the size beside the id. An id of 0
 * means no texture, and deleting needs the GL context as much as creating does.
 */
#include "engine/render/texture.h"

#include <GLES2/gl2.h>

#include <utility>

namespace ambrel {

namespace {

uint32_t MakeTexture(int width, int height, const void* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // GL's default minifying filter reads mipmaps, and only level 0 is uploaded: without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return id;
}

}  // namespace

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

// Swapping hands the old texture to `other`, whose destructor then deletes it.
Texture& Texture::operator=(Texture&& other) noexcept {
  std::swap(id_, other.id_);
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  return *this;
}

Texture Texture::FromImage(const Image& image) {
  Texture texture;
  texture.id_ = MakeTexture(image.width, image.height, image.rgba.data());
  texture.width_ = image.width;
  texture.height_ = image.height;
  return texture;
}

std::optional<Texture> Texture::FromImageBytes(std::span<const uint8_t> bytes, const std::string& label,
                                               std::string& error) {
  std::optional<Image> image = DecodeImage(bytes, label, error);
  if (!image) return std::nullopt;
  return FromImage(*image);
}

std::optional<Texture> Texture::FromFile(const std::string& path, std::string& error) {
  std::optional<Image> image = LoadImageFile(path, error);
  if (!image) return std::nullopt;
  return FromImage(*image);
}

// Null pixels only reserve storage; the texels are undefined until drawn to or updated.
Texture Texture::Blank(int width, int height) {
  Texture texture;
  texture.id_ = MakeTexture(width, height, nullptr);
  texture.width_ = width;
  texture.height_ = height;
  return texture;
}

// The rectangle must lie inside the texture, or GL rejects the upload.
void Texture::Update(const Image& image, int x, int y) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  image.rgba.data());
}

}  // namespace ambrel
