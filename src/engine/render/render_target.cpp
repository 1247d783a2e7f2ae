/*
 * Pairs a texture with a framebuffer that draws into it, and keeps a sprite through which the
 * result can be drawn like any picture. Headless targets carry only a size and a sprite with a
 * made-up texture name. Code that touches the framebuffer therefore checks for zero first.
 */
#include "engine/render/render_target.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include <fmt/format.h>

namespace ambrel {

namespace {

// Headless targets take texture names from here down, far above any name a driver hands out first.
std::atomic<uint32_t> nextHeadlessTexture{0xfffffff0u};

void FrameSprite(Sprite& s, uint32_t texture, int width, int height) {
  s.name = "render target";
  s.texture = texture;
  // GL stores the bottom row first, so v runs from 1 down to 0 to show the picture upright.
  s.uv = {0, 1, 1, 0};
  s.size = {width, height};
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = fmt::format("Cannot draw into a {}x{} texture", width, height);
    return nullptr;
  }
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->texture_ = Texture::Blank(width, height);
  glGenFramebuffers(1, &target->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture_.id(), 0);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the status is examined, so success and failure both leave the window's
  // framebuffer bound; on failure the destructor deletes the new one.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = fmt::format("Cannot draw into a {}x{} texture (status {:#x})", width, height, status);
    return nullptr;
  }
  target->size_ = {width, height};
  FrameSprite(target->sprite_, target->texture_.id(), width, height);
  return target;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateHeadless(int width, int height) {
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->size_ = {std::max(width, 0), std::max(height, 0)};
  // The atomic decrement gives each target a distinct name: 0xfffffff0, then 0xffffffef.
  FrameSprite(target->sprite_, nextHeadlessTexture--, target->size_.x, target->size_.y);
  return target;
}

RenderTarget::~RenderTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
  if (this == &other) return *this;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  texture_ = std::move(other.texture_);
  // Leaves zero behind, so that the other's destructor does not delete the framebuffer taken over
  // here.
  framebuffer_ = std::exchange(other.framebuffer_, 0);
  size_ = other.size_;
  sprite_ = other.sprite_;
  return *this;
}

// Gives RGBA bytes, top row first; without a framebuffer they are all zero.
std::vector<uint8_t> RenderTarget::ReadPixels() const {
  glm::ivec2 s = size();
  std::vector<uint8_t> pixels(static_cast<size_t>(s.x) * s.y * 4);
  if (!framebuffer_) return pixels;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  size_t row = static_cast<size_t>(s.x) * 4;
  // Mirrors the rows, since glReadPixels starts at the bottom: of five, 0 swaps with 4 and 1 with
  // 3, while 2 stays.
  for (int y = 0; y < s.y / 2; ++y) {
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (s.y - 1 - y) * row);
  }
  return pixels;
}

}  // namespace ambrel
