// Whole frames drawn offscreen and read back: the atlas, the batcher, text and a second camera together.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/batcher.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/text_layout.h"
#include "tests/engine/render/offscreen.h"

namespace ambrel {
namespace {

using testing::PixelAt;
using Rgba = std::array<int, 4>;
constexpr Rgba kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

glm::mat3 At(Vec2 p) {
  glm::mat3 m(1);
  m[2] = Vec3(p, 1);
  return m;
}

/// Layout pixels (y down) placed in the world at `topLeft`, one pixel per pixel at 16 per unit.
glm::mat3 TextAt(Vec2 topLeft) {
  glm::mat3 m(1);
  m[0] = Vec3(1 / kPixelsPerUnit, 0, 0);
  m[1] = Vec3(0, -1 / kPixelsPerUnit, 0);
  m[2] = Vec3(topLeft, 1);
  return m;
}

Image Solid(int w, int h, Color32 c) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) std::copy_n(&c.r, 4, image.Pixel(x, y));
  return image;
}

TEST(Frame, ShowsASpriteAndAGlyphWhereTheyBelongInBothCameras) {
  auto window = testing::OpenOffscreen(64, 48);
  ASSERT_TRUE(window);
  ASSERT_EQ(window->PixelSize(), glm::ivec2(64, 48));
  std::string error;
  auto batcher = Batcher::CreateGl(error);
  ASSERT_TRUE(batcher) << error;
  auto font = Font::OpenDefault(error);
  ASSERT_TRUE(font) << error;
  SpriteAtlas atlas;
  atlas.Add("tiles/red", Solid(16, 16, {255, 0, 0, 255}));
  ASSERT_TRUE(atlas.Pack(error));
  atlas.Upload();
  font->DrawInto(&atlas);  // glyphs share the sprite's page
  TextLayout text;
  TextSettings settings;
  settings.size = 16;
  text.Set(*font, "\xE2\x96\x88", settings);  // a full block: a glyph with no holes to miss
  ASSERT_EQ(text.quads().size(), 1u);

  Camera main;  // 64 x 48 pixels at 16 per unit
  main.viewport = window->PixelSize();
  main.orthographicSize = 1.5f;
  auto minimapTarget = RenderTarget::Create(32, 24, error);
  ASSERT_TRUE(minimapTarget) << error;
  Camera minimap = main;  // the same view at half the pixels
  minimap.viewport = minimapTarget->size();
  minimap.target = minimapTarget.get();

  auto drawWorld = [&](const Camera& camera) {
    uint32_t framebuffer = camera.target ? camera.target->framebuffer() : 0;
    batcher->Begin(camera.ViewProjection(), camera.viewport, framebuffer);
    batcher->Clear({0, 0, 0, 1});
    batcher->Draw(*atlas.Find("tiles/red"), At({-1, 0.5f}), {});  // upper left of the view
    DrawText(*batcher, *font, text, TextAt({0.5f, 1.25f}));
    batcher->End();
  };
  drawWorld(minimap);
  batcher->ResetCounters();
  drawWorld(main);
  EXPECT_EQ(batcher->drawCalls(), 1);  // sprite and glyph from one page: one call
  // The minimap's picture in the bottom-left corner of the window, upright.
  batcher->Begin(main.ViewProjection(), main.viewport);
  batcher->Draw(minimapTarget->sprite(), At({-1, -0.75f}), {});
  batcher->End();
  auto pixels = window->ReadPixels();

  // The sprite covers world [-1.5, -0.5] x [0, 1]: screen columns 8-23, rows 8-23.
  EXPECT_EQ(PixelAt(pixels, 64, 15, 15), kRed);
  EXPECT_EQ(PixelAt(pixels, 64, 8, 8), kRed);
  EXPECT_EQ(PixelAt(pixels, 64, 7, 15), kBlack);
  EXPECT_EQ(PixelAt(pixels, 64, 24, 15), kBlack);
  // The glyph sits at screen (40, 4) plus its place in the layout.
  const GlyphQuad& g = text.quads()[0];
  Vec2 centre = Vec2(40, 4) + g.topLeft + g.size * 0.5f;
  EXPECT_EQ(PixelAt(pixels, 64, int(centre.x), int(centre.y)), kWhite);
  EXPECT_EQ(PixelAt(pixels, 64, 40 + int(g.topLeft.x) - 2, int(centre.y)), kBlack);  // left of the glyph
  // The minimap copy (columns 0-31, rows 24-47) shows the red square upper left, at half size.
  EXPECT_EQ(PixelAt(pixels, 64, 7, 24 + 7), kRed);
  EXPECT_EQ(PixelAt(pixels, 64, 7, 24 + 16), kBlack);
  EXPECT_EQ(PixelAt(pixels, 64, int(centre.x / 2), 24 + int(centre.y / 2)), kWhite);
}

TEST(Frame, AccentsAndBrokenBytesDrawWithoutHarm) {
  auto window = testing::OpenOffscreen(64, 48);
  ASSERT_TRUE(window);
  std::string error;
  auto batcher = Batcher::CreateGl(error);
  ASSERT_TRUE(batcher) << error;
  auto font = Font::OpenDefault(error);
  ASSERT_TRUE(font) << error;
  TextLayout text;
  text.Set(*font, "\xC3\xB1 \xC3\xA7 \xC3\xA3 \xC3\xBC \xFF\xC3", {});  // "ñ ç ã ü", then broken bytes
  ASSERT_EQ(text.quads().size(), 6u);                                   // four letters and two boxes

  batcher->Begin(glm::ortho(0.f, 64.f, 48.f, 0.f), window->PixelSize());  // pixels, y down
  batcher->Clear({0, 0, 0, 1});
  DrawText(*batcher, *font, text, glm::mat3(1));
  batcher->End();
  EXPECT_EQ(batcher->drawCalls(), 1);  // every glyph on one page
  auto pixels = window->ReadPixels();
  int lit = 0;
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 20; ++y) lit += PixelAt(pixels, 64, x, y)[0] > 128;
  EXPECT_GT(lit, 20);
}

TEST(Frame, TilesMeetWithoutSeamsAtOddSizes) {
  // Two greens in a checkerboard, packed between pictures of other colours: a seam would show the
  // clear colour, the empty page or a neighbour.
  struct Case {
    int width, height;
    float pixelsPerUnit;
    Vec2 camera;
  } cases[] = {{333, 211, 48, {10, 10}},
               {1279, 719, 48, {20, 12}},
               {1281, 720, 48, {20.5f, 12.25f}},
               {333, 211, 47.3f, {10.1f, 9.7f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    auto window = testing::OpenOffscreen(c.width, c.height);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->PixelSize(), glm::ivec2(c.width, c.height));
    std::string error;
    auto batcher = Batcher::CreateGl(error);
    ASSERT_TRUE(batcher) << error;
    SpriteAtlas atlas;
    atlas.Add("a_red", Solid(16, 16, {255, 0, 0, 255}));
    atlas.Add("grass", Solid(16, 16, {0, 200, 0, 255}));
    atlas.Add("moss", Solid(16, 16, {0, 120, 0, 255}));
    atlas.Add("z_blue", Solid(16, 16, {0, 0, 255, 255}));
    ASSERT_TRUE(atlas.Pack(error)) << error;
    atlas.Upload();
    Camera camera;
    camera.viewport = window->PixelSize();
    camera.orthographicSize = c.height / (2 * c.pixelsPerUnit);
    camera.position = c.camera;
    batcher->Begin(camera.ViewProjection(), camera.viewport);
    batcher->Clear({1, 0, 1, 1});
    // Cells as a tile layer places them, the sprite's centre on the cell's centre, past every edge.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        batcher->Draw(*atlas.Find((x + y) % 2 ? "grass" : "moss"), At({x + 0.5f, y + 0.5f}), {});
    batcher->End();
    const auto pixels = window->ReadPixels();
    int seams = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const Rgba p = PixelAt(pixels, c.width, x, y);
        seams += !(p[0] == 0 && p[2] == 0 && (p[1] == 200 || p[1] == 120) && p[3] == 255);
      }
    }
    EXPECT_EQ(seams, 0);
  }
}

}  // namespace
}  // namespace ambrel
