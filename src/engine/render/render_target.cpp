#include "engine/render/render_target.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include <fmt/format.h>

namespace ambrel {

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string& error) {
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->texture_ = Texture::Blank(width, height);
  glGenFramebuffers(1, &target->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture_.id(), 0);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = fmt::format("Cannot draw into a {}x{} texture (status {:#x})", width, height, status);
    return nullptr;
  }
  Sprite& s = target->sprite_;
  s.name = "render target";
  s.texture = target->texture_.id();
  s.uv = {0, 1, 1, 0};
  s.size = {width, height};
  return target;
}

RenderTarget::~RenderTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

std::vector<uint8_t> RenderTarget::ReadPixels() const {
  glm::ivec2 s = size();
  std::vector<uint8_t> pixels(static_cast<size_t>(s.x) * s.y * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  size_t row = static_cast<size_t>(s.x) * 4;
  for (int y = 0; y < s.y / 2; ++y) {
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (s.y - 1 - y) * row);
  }
  return pixels;
}

}  // namespace ambrel
