// The UI drawn through the real batcher (headless) and shaped with the real font: pixels, texture
// coordinates, colour bytes and clip rects as they reach the batcher.
#include <gtest/gtest.h>

#include "engine/render/batcher.h"
#include "engine/render/font.h"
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

}  // namespace
}  // namespace ambrel
