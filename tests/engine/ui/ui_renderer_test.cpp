// The UI drawn through the real batcher (headless) and shaped with the real font: pixels, texture
// coordinates, colour bytes and clip rects as they reach the batcher.
#include <gtest/gtest.h>

#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/ui/ui_stage.h"

namespace ambrel {
namespace {

TEST(UIBatchRenderer, DrawsPanelsAtTheUIScaleInPixelsWithTheirClip) {
  UIStage ui(2);
  Sprite skin{"skin", 7, {0.5f, 0, 1, 0.5f}, {16, 16}};
  GameObject& window = ui.MakePanel("Window", nullptr, {100, 60});
  auto& panel = *window.GetComponent<UIImage>();
  panel.sprite = &skin;
  panel.color = {1, 2, 3, 4};  // bytes reach the batcher as stored
  window.AddComponent<Mask>();
  GameObject& bar = ui.MakePanel("Bar", &window, {200, 10});  // wider than the window: clipped
  bar.GetComponent<UIImage>()->type = ImageType::Filled;
  bar.GetComponent<UIImage>()->fillAmount = 0.5f;
  ui.Frame();

  auto batcher = Batcher::CreateHeadless();
  UIBatchRenderer renderer(*batcher, nullptr);
  RenderUI(ui.scene, renderer, {1280, 720});

  const auto& quads = batcher->recorded();
  ASSERT_EQ(quads.size(), 2u);
  // 100 x 60 units at scale 2, centred on a 1280 x 720 target, y up from the bottom.
  EXPECT_EQ(quads[0].vertices[0].position, Vec2(540, 300));
  EXPECT_EQ(quads[0].vertices[2].position, Vec2(740, 420));
  EXPECT_EQ(quads[0].texture, 7u);
  EXPECT_EQ(quads[0].vertices[3].uv, Vec2(0.5f, 0));  // the top-left corner takes the sprite's top-left
  EXPECT_EQ(quads[0].vertices[0].color, (Color32{1, 2, 3, 4}));
  EXPECT_FALSE(quads[0].clip);
  // The bar's left half, clipped to the window: whole pixels from the target's upper-left corner.
  EXPECT_EQ(quads[1].vertices[0].position, Vec2(440, 350));
  EXPECT_EQ(quads[1].vertices[2].position, Vec2(640, 370));
  EXPECT_EQ(quads[1].clip, (ClipRect{540, 300, 200, 120}));
  EXPECT_EQ(batcher->drawCalls(), 2);  // one per texture and clip
}

// A camera's picture in the HUD (the minimap): the image asks for a texture of the pixels it covers,
// the camera draws its layer into it, and the UI's pass draws it upright over the image's rect.
TEST(UICameraImage, ShowsWhatItsCameraDrewAtOneTexelAPixel) {
  UIStage ui(2);
  auto batcher = Batcher::CreateHeadless();
  RenderSystem& render = ui.scene.Get<RenderSystem>();
  render.Attach(batcher.get(), nullptr);
  Sprite cell{"cell", 5, {}, {16, 16}};
  GameObject& figure = ui.scene.CreateObject("Mark");
  figure.SetLayer(17);
  figure.AddComponent<SpriteRenderer>().sprite = &cell;
  auto& eye = ui.scene.CreateObject("Eye").AddComponent<CameraComponent>();
  eye.camera.cullingMask = 1u << 17;
  auto& image = ui.Make("MiniMap", nullptr, {90, 60}).AddComponent<UICameraImage>();
  image.camera = &eye;
  UIBatchRenderer renderer(*batcher, nullptr);
  auto frame = [&] {
    ui.Frame();
    batcher->ClearRecorded();
    render.Render({1280, 720});
    RenderUI(ui.scene, renderer, {1280, 720});
  };

  frame();  // the first frame asks for the texture; the camera makes it and draws into it
  EXPECT_EQ(eye.targetSize, (glm::ivec2{180, 120}));
  ASSERT_NE(eye.ownTarget(), nullptr);
  ASSERT_EQ(batcher->recorded().size(), 1u);
  EXPECT_EQ(batcher->recorded()[0].texture, 5u);  // the mark, into the texture; the UI has nothing yet

  frame();
  const auto& quads = batcher->recorded();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].texture, eye.ownTarget()->sprite().texture);
  EXPECT_NE(quads[1].texture, 0u);
  EXPECT_EQ(quads[1].vertices[0].position, Vec2(550, 300));
  EXPECT_EQ(quads[1].vertices[2].position, Vec2(730, 420));
  EXPECT_EQ(quads[1].vertices[3].uv, Vec2(0, 1));  // the framebuffer's top row is the texture's last

  // At another scale the texture follows, and without a camera the image draws nothing.
  ui.scene.Get<Screen>().SetUIScale(1);
  frame();
  EXPECT_EQ(eye.targetSize, (glm::ivec2{90, 60}));
  EXPECT_EQ(eye.ownTarget()->size(), (glm::ivec2{90, 60}));
  image.camera = nullptr;
  frame();
  EXPECT_EQ(batcher->recorded().size(), 1u);
}

// A figure shown in a window is drawn with its own shader, blend and material, as in the world; the
// panel drawn after it is back on the defaults.
TEST(UIBatchRenderer, AFigureInAWindowKeepsItsMaterialAndThePanelAfterItDoesNot) {
  UIStage ui;
  GameObject& window = ui.Make("Window", nullptr, {32, 48});
  auto& view = ui.Make("Preview", &window, {32, 48}).AddComponent<UISpriteView>();
  Sprite body{"body", 1, {}, {16, 48}};
  auto& figure = ui.scene.CreateObject("Body", &view.transform()).AddComponent<SpriteRenderer>();
  figure.sprite = &body;
  figure.materialFloats = {0.25f, 0, 0, 0};
  figure.sharedMaterial =
      std::make_shared<Material>(Material{kLitShader, BlendMode::kAdditive, {1, 2, 3, 4}});
  ui.MakePanel("Shade", &window, {32, 8});
  ui.Frame();

  auto batcher = Batcher::CreateHeadless();
  UIBatchRenderer renderer(*batcher, nullptr);
  RenderUI(ui.scene, renderer, {1280, 720});
  const auto& quads = batcher->recorded();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].shader, kLitShader);
  EXPECT_EQ(quads[0].blend, BlendMode::kAdditive);
  EXPECT_EQ(quads[0].vertices[0].material, (Vec4{0.25f, 0, 0, 0}));
  EXPECT_EQ(quads[1].shader, kSpriteShader);
  EXPECT_EQ(quads[1].blend, BlendMode::kAlpha);
  EXPECT_EQ(quads[1].vertices[0].material, Vec4{});
  EXPECT_EQ(batcher->drawCalls(), 2);  // the shared material's values end the figure's run too
}

TEST(FontTextShaper, ShapesAccentsAndShowsTagsAsTypedWithRichTextOff) {
  std::string error;
  auto font = Font::OpenDefault(error);
  ASSERT_TRUE(font) << error;
  UIStage ui;
  ui.scene.Set<TextShaper>(std::make_unique<FontTextShaper>(*font));
  Text& label = ui.Make("Label", nullptr, {200, 20}).AddComponent<Text>();
  label.text = "ñá <b>x</b>";
  label.fontSize = 16;
  EXPECT_EQ(label.shaped().glyphs.size(), 3u);  // ñ, á, x: a space draws nothing
  label.richText = false;
  EXPECT_EQ(label.shaped().glyphs.size(), 10u);
  for (const ShapedGlyph& g : label.shaped().glyphs) {
    ASSERT_NE(g.sprite, nullptr);
    EXPECT_LE(g.position.y + g.size.y, 0.5f) << "glyphs hang below the block's top";
  }
  EXPECT_EQ(label.shapeCount(), 2);
}

TEST(FontTextShaper, HudTextIsShapedAtItsPixelSizeOutlinedOnWholePixelsAndKeptInTheSafeArea) {
  std::string error;
  auto font = Font::OpenDefault(error);
  ASSERT_TRUE(font) << error;
  for (float uiScale : {1.f, 3.f}) {
    SCOPED_TRACE(uiScale);
    UIStage ui(uiScale, {801, 601});
    ui.scene.Get<Screen>().SetSafeArea(Rect{40, 0, 761, 601});  // a notch on the left
    ui.scene.Set<TextShaper>(std::make_unique<FontTextShaper>(*font));
    GameObject& o = ui.Make("Status", nullptr, {120, 20});
    o.GetComponent<RectTransform>()->anchoredPosition = {-5000, 0};  // far off the left edge
    Text& status = o.AddComponent<Text>();
    status.text = "Hi";
    status.fontSize = 12.3f;
    status.outline = {0, 0, 0, 200};
    status.minPixels = 14;  // the small window would draw it at 9 pixels
    ui.Frame();
    const float scale = ui.canvas->scaleFactor();
    const int pixels = std::max(14, static_cast<int>(std::lround(12.3f * scale)));
    ASSERT_EQ(status.shaped().glyphs.size(), 2u);
    EXPECT_EQ(status.shaped().glyphs[0].sprite, &font->Get('H', pixels, kRegular).sprite);

    auto batcher = Batcher::CreateHeadless();
    UIBatchRenderer renderer(*batcher, nullptr);
    RenderUI(ui.scene, renderer, {801, 601});
    const auto& quads = batcher->recorded();
    ASSERT_EQ(quads.size(), 2u * 9);  // eight outline copies of each glyph, then the glyphs
    for (size_t i = 0; i < quads.size(); ++i) {
      const Vertex& corner = quads[i].vertices[0];
      EXPECT_EQ(corner.color, i < 16 ? (Color32{0, 0, 0, 200}) : Color32{}) << i;
      EXPECT_EQ(corner.position, glm::round(corner.position)) << i;
      EXPECT_GE(corner.position.x, 40 - 2 * std::max(1.f, std::round(pixels / 16.f))) << i;
    }
  }
}

}  // namespace
}  // namespace ambrel
