#include "engine/render/batcher.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_target.h"
#include "tests/engine/render/offscreen.h"

namespace ambrel {
namespace {

using testing::PixelAt;

Mat4 PixelSpace(int w, int h) { return glm::ortho(0.f, float(w), 0.f, float(h)); }

std::array<Vec2, 4> Square(float x, float y, float side) {
  return {Vec2{x, y}, Vec2{x + side, y}, Vec2{x + side, y + side}, Vec2{x, y + side}};
}

TEST(Batcher, ColourBytesReachTheShaderUnchangedEvenWithAlphaZero) {
  auto window = testing::OpenOffscreen();
  ASSERT_TRUE(window);
  std::string error;
  auto batcher = Batcher::CreateGl(error);
  ASSERT_TRUE(batcher) << error;
  auto target = RenderTarget::Create(8, 8, error);
  ASSERT_TRUE(target) << error;

  // Palette indexes ride in the colour bytes, alpha included; a zero alpha must still be drawn.
  const Color32 packed{12, 34, 56, 0};
  batcher->Begin(PixelSpace(8, 8), target->size(), target->framebuffer());
  batcher->Clear({1, 1, 1, 1});
  batcher->SetShader(kVertexColorShader);
  batcher->SetBlend(BlendMode::kOpaque);
  batcher->DrawQuad(kPlainTexture, Square(0, 0, 4), {}, packed);
  batcher->End();

  auto pixels = target->ReadPixels();
  EXPECT_EQ(PixelAt(pixels, 8, 1, 6), (std::array<int, 4>{12, 34, 56, 0}));  // bottom-left quad
  EXPECT_EQ(PixelAt(pixels, 8, 6, 1), (std::array<int, 4>{255, 255, 255, 255}));
}

}  // namespace
}  // namespace ambrel
