#include "engine/render/batcher.h"

#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_target.h"
#include "tests/engine/render/offscreen.h"

namespace ambrel {
namespace {

using testing::PixelAt;
using Rgba = std::array<int, 4>;

Mat4 PixelSpace(int w, int h) { return glm::ortho(0.f, float(w), 0.f, float(h)); }

std::array<Vec2, 4> Square(float x, float y, float side) {
  return {Vec2{x, y}, Vec2{x + side, y}, Vec2{x + side, y + side}, Vec2{x, y + side}};
}

/// A GL batcher over a hidden window, and an 8x8 target to read back.
class GlBatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    window = testing::OpenOffscreen();
    ASSERT_TRUE(window);
    batcher = Batcher::CreateGl(error);
    ASSERT_TRUE(batcher) << error;
    target = RenderTarget::Create(8, 8, error);
    ASSERT_TRUE(target) << error;
  }

  std::unique_ptr<Window> window;
  std::string error;
  std::unique_ptr<Batcher> batcher;
  std::unique_ptr<RenderTarget> target;
};

TEST_F(GlBatcher, ColourBytesAndMaterialReachTheShaderUnchanged) {
  auto showMaterial = batcher->AddShader("void main() { gl_FragColor = v_material; }", error);
  ASSERT_TRUE(showMaterial) << error;

  struct Case {
    ShaderId shader;
    Color32 color;
    Vec4 material;
    Rgba expected;
    Color light{1, 1, 1, 1};
  } cases[] = {
      // Palette indexes ride in the colour bytes, alpha included: a zero alpha must still be drawn.
      {kVertexColorShader, {12, 34, 56, 0}, {}, {12, 34, 56, 0}},
      {kVertexColorShader, {255, 0, 1, 254}, {}, {255, 0, 1, 254}},
      {*showMaterial, {}, {0.2f, 0.4f, 0.6f, 1.f}, {51, 102, 153, 255}},
      // The global light tints lit materials only, and never their alpha.
      {kLitShader, {200, 100, 50, 255}, {}, {100, 25, 50, 255}, {0.5f, 0.25f, 1, 0.5f}},
      // ... but not a lit pass's quad marked to be left unlit (a name or a bar among the figures).
      {kLitShader, {200, 100, 50, 255}, {0, 0, 0, 2}, {200, 100, 50, 255}, {0.5f, 0.25f, 1, 0.5f}},
      {kSpriteShader, {200, 100, 50, 255}, {}, {200, 100, 50, 255}, {0.5f, 0.25f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    batcher->Begin(PixelSpace(8, 8), target->size(), target->framebuffer());
    batcher->Clear({1, 1, 1, 1});
    batcher->SetShader(c.shader);
    batcher->SetLight(c.light);
    batcher->SetBlend(BlendMode::kOpaque);
    batcher->DrawQuad(kPlainTexture, Square(0, 0, 4), {}, c.color, c.material);
    batcher->End();
    auto pixels = target->ReadPixels();
    EXPECT_EQ(PixelAt(pixels, 8, 1, 6), c.expected);                  // inside the bottom-left quad
    EXPECT_EQ(PixelAt(pixels, 8, 6, 1), (Rgba{255, 255, 255, 255}));  // outside it
  }
}

// Under a white light the lit shader draws exactly what the plain sprite shader draws, whatever the
// hue turn and hit blend; any other light still tints.
TEST_F(GlBatcher, TheLitShaderUnderAWhiteLightDrawsAsThePlainOne) {
  auto draw = [&](ShaderId shader, Color light, Vec4 material) {
    batcher->Begin(PixelSpace(8, 8), target->size(), target->framebuffer());
    batcher->Clear({0, 0, 0, 1});
    batcher->SetShader(shader);
    batcher->SetLight(light);
    batcher->SetBlend(BlendMode::kAlpha);
    batcher->DrawQuad(kPlainTexture, Square(0, 0, 8), {}, {200, 120, 40, 180}, material);
    batcher->End();
    return target->ReadPixels();
  };
  const Color white{1, 1, 1, 1};
  for (Vec4 material : {Vec4(0, 0, 0, 0), Vec4(0.3f, 0, 0, 0), Vec4(0, 0.4f, 0, 0), Vec4(0.1f, 0.6f, 0, 2)}) {
    const auto plain = draw(kSpriteShader, white, material);
    EXPECT_EQ(draw(kLitShader, white, material), plain);
    if (material.w == 0) {
      EXPECT_NE(draw(kLitShader, {1, 1, 0.5f, 1}, material), plain);
    }
  }
}

// A pass draws run after run from one upload; replaying its captured quads from a baked buffer gives
// the same picture in the same number of calls.
TEST_F(GlBatcher, ACapturedPassReplaysFromABakedBuffer) {
  auto pass = [&](const std::function<void()>& draw) {
    batcher->ResetCounters();
    batcher->Begin(PixelSpace(8, 8), target->size(), target->framebuffer());
    batcher->Clear({0, 0, 0, 1});
    draw();
    batcher->End();
    return target->ReadPixels();
  };
  // Four runs: each quad changes shader or blend, so each must draw from its own place in the upload.
  auto live = [&] {
    batcher->SetBlend(BlendMode::kOpaque);
    batcher->SetShader(kVertexColorShader);
    batcher->DrawQuad(kPlainTexture, Square(0, 0, 4), {}, {200, 0, 0, 255});
    batcher->SetShader(kSpriteShader);
    batcher->DrawQuad(kPlainTexture, Square(4, 0, 4), {}, {0, 200, 0, 255});
    batcher->SetBlend(BlendMode::kAdditive);
    batcher->DrawQuad(kPlainTexture, Square(0, 4, 4), {}, {0, 0, 200, 255});
    batcher->DrawQuad(kPlainTexture, Square(0, 4, 4), {}, {0, 50, 0, 255});
    batcher->SetBlend(BlendMode::kOpaque);
    batcher->DrawQuad(kPlainTexture, Square(4, 4, 4), {}, {9, 9, 9, 255});
  };
  batcher->SetCapturing(true);
  auto drawn = pass(live);
  batcher->SetCapturing(false);
  const int liveCalls = batcher->drawCalls();
  EXPECT_EQ(liveCalls, 4);
  EXPECT_EQ(PixelAt(drawn, 8, 1, 6), (Rgba{200, 0, 0, 255}));   // rows from the top: bottom-left quad
  EXPECT_EQ(PixelAt(drawn, 8, 6, 6), (Rgba{0, 200, 0, 255}));   // bottom-right
  EXPECT_EQ(PixelAt(drawn, 8, 1, 1), (Rgba{0, 50, 200, 255}));  // top-left: two quads added up
  EXPECT_EQ(PixelAt(drawn, 8, 6, 1), (Rgba{9, 9, 9, 255}));

  auto baked = batcher->Bake(batcher->recorded());
  batcher->ClearRecorded();
  EXPECT_EQ(baked->quadCount(), 5);
  EXPECT_EQ(pass([&] { batcher->Draw(*baked); }), drawn);
  EXPECT_EQ(batcher->drawCalls(), liveCalls);
}

// More quads than one buffer holds, pass after pass, handed to the driver partway too: every quad
// lands, the last ones of a full or submitted buffer and the first of the next alike, whether the
// quads go into the driver's lent memory or are copied from the batcher's own. A submission waits
// for the next change of state, so it splits no call.
TEST_F(GlBatcher, APassLargerThanABufferDrawsEveryQuadHoweverTheyReachTheDriver) {
  constexpr int kPixels = 64;
  constexpr int kQuads = Batcher::kMaxQuads + kPixels / 2;
  constexpr int kChange = Batcher::kMaxQuads + 10;  // one quad drawn by another shader, same colour
  auto pass = [&](Batcher& b, int shift) {
    b.Begin(PixelSpace(8, 8), target->size(), target->framebuffer());
    b.Clear({0, 0, 0, 1});
    b.SetShader(kVertexColorShader);
    b.SetBlend(BlendMode::kOpaque);
    b.SubmitAtNextChange();  // nothing yet
    for (int i = 0; i < kQuads; ++i) {
      if (i == kChange - 5) b.SubmitAtNextChange();
      if (i == kChange) b.SetShader(kSpriteShader);
      if (i == kChange + 1) b.SubmitAtNextChange(), b.SetShader(kVertexColorShader);  // one quad pending
      const int p = i % kPixels, round = i / kPixels;
      b.DrawQuad(kPlainTexture, Square(float(p % 8), float(p / 8), 1), {},
                 {uint8_t(round + shift), uint8_t(p * 4), 7, 255});
    }
    b.End();
    return target->ReadPixels();
  };
  EXPECT_TRUE(batcher->writesIntoLentMemory());
  auto copying = Batcher::CreateGl(error, Batcher::VertexUpload::kCopied);
  ASSERT_TRUE(copying) << error;
  EXPECT_FALSE(copying->writesIntoLentMemory());
  for (Batcher* b : {batcher.get(), copying.get()}) {
    for (int shift : {0, 3, 6}) {
      b->ResetCounters();
      const auto pixels = pass(*b, shift);
      EXPECT_EQ(b->drawCalls(), 4);  // the full buffer; before, at and after the change
      for (int p = 0; p < kPixels; ++p) {
        // Pixel p (x p % 8, rows counted up from the bottom) keeps the last round that reached it: the
        // full first buffer's for the upper half, the next buffer's for the lower.
        const int lastRound = (kQuads - 1 - p) / kPixels;
        EXPECT_EQ(PixelAt(pixels, 8, p % 8, 7 - p / 8), (Rgba{lastRound + shift, p * 4, 7, 255}))
            << "pixel " << p << " shift " << shift;
      }
    }
  }
}

TEST_F(GlBatcher, ABadShaderIsRefusedWithItsLog) {
  EXPECT_FALSE(batcher->AddShader("void main() { gl_FragColor = nonsense; }", error));
  EXPECT_NE(error.find("compile"), std::string::npos) << error;
}

// Draw calls follow only texture, shader, blend and clip changes; the same counts hold with GL.
TEST(Batcher, FlushesOnlyWhenTheStateChanges) {
  using Step = std::function<void(Batcher&)>;
  auto quad = [](uint32_t texture) {
    return Step([=](Batcher& b) { b.DrawQuad(texture, Square(0, 0, 1), {}, {}); });
  };
  auto shader = [](ShaderId s) { return Step([=](Batcher& b) { b.SetShader(s); }); };
  auto blend = [](BlendMode m) { return Step([=](Batcher& b) { b.SetBlend(m); }); };
  auto clip = [](std::optional<ClipRect> c) { return Step([=](Batcher& b) { b.SetClip(c); }); };
  struct Case {
    const char* story;
    std::vector<Step> steps;
    int drawCalls;
  } cases[] = {
      {"two textures interleaved", {quad(1), quad(2), quad(1), quad(2)}, 4},
      {"the same two grouped", {quad(1), quad(1), quad(2), quad(2)}, 2},
      {"setting the current state again",
       {quad(1), shader(kSpriteShader), blend(BlendMode::kAlpha), quad(1)},
       1},
      {"a shader change", {quad(1), shader(kLitShader), quad(1)}, 2},
      {"a blend change", {quad(1), blend(BlendMode::kAdditive), quad(1)}, 2},
      {"a clip and its removal",
       {quad(1), clip(ClipRect{0, 0, 4, 4}), quad(1), clip(std::nullopt), quad(1)},
       3},
      {"changes with nothing drawn between", {shader(kLitShader), blend(BlendMode::kAdditive), quad(1)}, 1},
  };
  for (const Case& c : cases) {
    auto batcher = Batcher::CreateHeadless();
    batcher->Begin(Mat4(1), {8, 8});
    for (const Step& step : c.steps) step(*batcher);
    batcher->End();
    EXPECT_EQ(batcher->drawCalls(), c.drawCalls) << c.story;
  }
}

TEST(Batcher, AFullBufferStartsANewCall) {
  auto batcher = Batcher::CreateHeadless();
  batcher->Begin(Mat4(1), {8, 8});
  for (int i = 0; i < Batcher::kMaxQuads + 1; ++i) batcher->DrawQuad(1, Square(0, 0, 1), {}, {});
  batcher->End();
  EXPECT_EQ(batcher->drawCalls(), 2);
  EXPECT_EQ(batcher->quadCount(), Batcher::kMaxQuads + 1);
}

TEST(Batcher, HeadlessRecordsSpritesPlacedByTheirPivotAndTransform) {
  Sprite sprite;
  sprite.texture = 7;
  sprite.size = {32, 16};  // 2 x 1 world units
  sprite.pivot = {0.5f, 0};
  sprite.uv = {0.25f, 0.5f, 0.75f, 1};
  auto batcher = Batcher::CreateHeadless();
  batcher->Begin(Mat4(1), {8, 8});
  glm::mat3 moveTo10And20(1);
  moveTo10And20[2] = Vec3(10, 20, 1);
  batcher->Draw(sprite, moveTo10And20, {1, 2, 3, 0}, {0.5f, 0, 0, 0}, /*flipX=*/true);
  batcher->End();

  ASSERT_EQ(batcher->recorded().size(), 1u);
  const Batcher::Quad& q = batcher->recorded()[0];
  EXPECT_EQ(q.texture, 7u);
  EXPECT_EQ(q.vertices[0].position, Vec2(11, 20));  // flipped: bottom-left corner lies on the right
  EXPECT_EQ(q.vertices[2].position, Vec2(9, 21));
  EXPECT_EQ(q.vertices[0].uv, Vec2(0.25f, 1));  // the picture's bottom row at the bottom
  EXPECT_EQ(q.vertices[2].uv, Vec2(0.75f, 0.5f));
  EXPECT_EQ(q.vertices[3].color, (Color32{1, 2, 3, 0}));
  EXPECT_EQ(q.vertices[1].material, Vec4(0.5f, 0, 0, 0));
}

}  // namespace
}  // namespace ambrel
