// Frames drawn offscreen and read back: a world sprite, then a window over it holding a glyph and
// a figure of sprite renderers, each where it belongs and clipped to the window; and a window of
// panels, a skin and text that draws in one call with every flat colour exact.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/batcher.h"
#include "engine/render/font.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/render/offscreen.h"
#include "tests/engine/ui/ui_stage.h"

namespace ambrel {
namespace {

using testing::PixelAt;
using Rgba = std::array<int, 4>;
constexpr int kSide = 64;  // the screen, and the canvas at scale 1
constexpr Rgba kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255},
    kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255};

Image Solid(Color32 c) {
  Image image(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) std::copy_n(&c.r, 4, image.Pixel(x, y));
  return image;
}

glm::mat3 PixelsAt(Vec2 centre) {
  glm::mat3 m(1);
  m[0] = Vec3(kPixelsPerUnit, 0, 0);
  m[1] = Vec3(0, kPixelsPerUnit, 0);
  m[2] = Vec3(centre, 1);
  return m;
}

TEST(WindowFrame, ShowsAWorldSpriteAGlyphAndAFigureInsideTheWindowWhereTheyBelong) {
  auto window = testing::OpenOffscreen(kSide, kSide);
  ASSERT_TRUE(window);
  std::string error;
  auto batcher = Batcher::CreateGl(error);
  ASSERT_TRUE(batcher) << error;
  auto font = Font::OpenDefault(error);
  ASSERT_TRUE(font) << error;
  SpriteAtlas atlas;
  atlas.Add("red", Solid({255, 0, 0, 255}));
  atlas.Add("green", Solid({0, 255, 0, 255}));
  atlas.Add("yellow", Solid({255, 255, 0, 255}));
  ASSERT_TRUE(atlas.Pack(error)) << error;
  atlas.Upload();

  // A 32 x 32 window in the middle of the screen (pixels 16 to 47 both ways), clipping what it holds.
  UIStage ui(1, {kSide, kSide});
  ui.root->GetComponent<CanvasScaler>()->referenceResolution = {kSide, kSide};
  ui.scene.Set<TextShaper>(std::make_unique<FontTextShaper>(*font, &atlas));
  GameObject& frame = ui.MakePanel("Window", nullptr, {32, 32});
  frame.GetComponent<UIImage>()->color = {0, 0, 255, 255};
  frame.AddComponent<Mask>();
  // A full block, a glyph with no holes, in the window's left half.
  GameObject& label = ui.Make("Label", &frame, {16, 32});
  label.GetComponent<RectTransform>()->anchoredPosition = {-8, 0};
  Text& text = label.AddComponent<Text>();
  text.text = "\xE2\x96\x88";
  text.fontSize = 16;
  // The figure in the right half: a green body in front of a red one that reaches past the edge.
  auto& view = ui.Make("Preview", &frame, {32, 32}).AddComponent<UISpriteView>();
  auto figure = [&](const char* sprite, int order, float x) {
    GameObject& o = ui.scene.CreateObject(sprite, &view.transform());
    o.SetLayer(31);
    o.transform().SetLocalPosition({x, 0, 0});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = atlas.Find(sprite);
    r.orderInLayer = order;
  };
  figure("green", 1, 0.5f);  // pixels 32 to 47
  figure("red", 0, 1.25f);   // pixels 44 to 59, of which 48 on are outside the window
  ui.Frame();

  // The world first: one sprite in the open, one under the window.
  batcher->Begin(glm::ortho(0.f, float(kSide), float(kSide), 0.f), window->PixelSize());  // y down
  batcher->Clear({0, 0, 0, 1});
  batcher->Draw(*atlas.Find("yellow"), PixelsAt({8, 8}), {});
  batcher->Draw(*atlas.Find("yellow"), PixelsAt({24, 40}), {});
  batcher->End();
  UIBatchRenderer renderer(*batcher, font.get());
  RenderUI(ui.scene, renderer, window->PixelSize());
  auto pixels = window->ReadPixels();
  auto at = [&](int x, int y) { return PixelAt(pixels, kSide, x, y); };

  EXPECT_EQ(at(4, 4), kYellow);  // the world sprite in the open
  EXPECT_EQ(at(30, 46), kBlue);  // the window covers the world sprite under it
  EXPECT_EQ(at(40, 32), kGreen);
  EXPECT_EQ(at(46, 32), kGreen) << "the body in front";
  EXPECT_EQ(at(46, 44), kBlue) << "the figure is 16 pixels high";
  EXPECT_EQ(at(52, 32), kBlack) << "the figure is clipped to the window";
  EXPECT_EQ(at(15, 32), kBlack);

  int glyphPixels = 0, stray = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (at(x, y) != kWhite) continue;
      bool inLeftHalf = x >= 16 && x < 32 && y >= 16 && y < 48;
      inLeftHalf ? ++glyphPixels : ++stray;
    }
  }
  EXPECT_GT(glyphPixels, 40) << "the glyph shows in the window's left half";
  EXPECT_EQ(stray, 0) << "and nowhere else";
}

// Flat panels take the white of the atlas page that the glyphs and skins are on, so the batch holds.
TEST(WindowFrame, PanelsSkinsAndTextOfAWindowDrawInOneCallWithExactColours) {
  auto window = testing::OpenOffscreen(kSide, kSide);
  ASSERT_TRUE(window);
  std::string error;
  auto batcher = Batcher::CreateGl(error);
  ASSERT_TRUE(batcher) << error;
  auto font = Font::OpenDefault(error);
  ASSERT_TRUE(font) << error;
  SpriteAtlas atlas;
  atlas.Add("skin", Solid({0, 0, 255, 255}));
  ASSERT_TRUE(atlas.Pack(error)) << error;
  font->DrawInto(&atlas);
  atlas.Upload();

  UIStage ui(1, {kSide, kSide});
  ui.root->GetComponent<CanvasScaler>()->referenceResolution = {kSide, kSide};
  ui.scene.Set<TextShaper>(std::make_unique<FontTextShaper>(*font, &atlas));
  auto panel = [&](const char* name, GameObject* parent, Vec2 size, Vec2 at, Color32 color) -> GameObject& {
    GameObject& o = ui.MakePanel(name, parent, size);
    o.GetComponent<RectTransform>()->anchoredPosition = at;
    o.GetComponent<UIImage>()->color = color;
    return o;
  };
  auto label = [&](const char* name, GameObject& parent, const char* text) {
    Text& t = ui.Make(name, &parent, parent.GetComponent<RectTransform>()->sizeDelta).AddComponent<Text>();
    t.text = text;
    t.fontSize = 12;
  };
  // In draw order: flat, flat, text, skin, text, flat, text: each change of picture would be a call.
  GameObject& frame = panel("Window", nullptr, {64, 64}, {0, 0}, {10, 200, 30, 255});
  GameObject& title = panel("Title", &frame, {64, 16}, {0, 24}, {90, 60, 20, 255});  // rows 0 to 15
  label("Text", title, "Bag");
  GameObject& button = panel("Button", &frame, {32, 16}, {0, -8}, {255, 255, 255, 255});
  button.GetComponent<UIImage>()->sprite = atlas.Find("skin");
  label("Label", button, "OK");
  GameObject& bar = panel("Bar", &frame, {48, 8}, {0, -24}, {200, 40, 40, 128});  // rows 52 to 59
  label("Figure", bar, "7");
  ui.Frame();

  batcher->Begin(glm::ortho(0.f, float(kSide), 0.f, float(kSide)), window->PixelSize());
  batcher->Clear({0, 0, 0, 1});
  batcher->End();
  batcher->ResetCounters();
  UIBatchRenderer renderer(*batcher, font.get(), &atlas);
  RenderUI(ui.scene, renderer, window->PixelSize());
  EXPECT_EQ(batcher->drawCalls(), 1);

  auto pixels = window->ReadPixels();
  auto at = [&](int x, int y) { return PixelAt(pixels, kSide, x, y); };
  EXPECT_EQ(at(2, 30), (Rgba{10, 200, 30, 255})) << "the window's own flat colour, exactly";
  EXPECT_EQ(at(62, 14), (Rgba{90, 60, 20, 255})) << "the title bar";
  EXPECT_EQ(at(46, 46), kBlue) << "the button's skin";
  const Rgba blended = at(54, 56);
  EXPECT_EQ((std::array<int, 3>{blended[0], blended[1], blended[2]}), (std::array<int, 3>{105, 120, 35}))
      << "half the bar's red over the window";
  int lettering = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < kSide; ++x) lettering += at(x, y) != Rgba{90, 60, 20, 255};
  }
  EXPECT_GT(lettering, 10) << "the title's letters show on its bar";
}

}  // namespace
}  // namespace ambrel
