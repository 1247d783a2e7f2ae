// What the widgets hand to drawing: text with and without rich text, sliced and filled images,
// group alpha, and sprites inside a window's preview drawn in sorting order and clipped to it.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_stage.h"

namespace ambrel {
namespace {

std::string Glyphs(const ShapedText& s) {
  std::string out;
  for (const ShapedGlyph& g : s.glyphs) out += static_cast<char>(g.codePoint);
  return out;
}

TEST(TextShaper, StylesKnownTagsOnlyWithRichTextOn) {
  struct Case {
    std::string text;
    bool rich;
    std::string glyphs;
    bool firstBold;
    Color32 lastColor;
  };
  const Color32 white{}, red{255, 0, 0, 255};
  for (const Case& c :
       {Case{"<b>Hi</b>!", true, "Hi!", true, white}, Case{"<b>Hi</b>!", false, "<b>Hi</b>!", false, white},
        Case{"a<color=#ff0000>b</color>c", true, "abc", false, white},
        Case{"a<color=#ff0000>b", true, "ab", false, red},
        Case{"<color=red>x", true, "<color=red>x", false, white},
        Case{"<u>x</u>", true, "<u>x</u>", false, white}}) {
    ShapedText s = TextShaper().Shape(c.text, {14, white, c.rich});
    EXPECT_EQ(Glyphs(s), c.glyphs) << c.text;
    EXPECT_EQ(s.glyphs.front().bold, c.firstBold) << c.text;
    EXPECT_EQ(s.glyphs.back().color, c.lastColor) << c.text;
  }
  // Invalid bytes from a server show a visible replacement instead of cutting the text.
  EXPECT_EQ(TextShaper()
                .Shape("a\xff"
                       "b",
                       {})
                .glyphs.size(),
            3u);
}

TEST(UIImage, SlicesKeepTheirCornersAndFillsShowAFractionUnderTheGroupAlpha) {
  UIStage ui;
  GameObject& window = ui.MakePanel("Window", nullptr, {100, 60});
  window.AddComponent<CanvasGroup>().alpha = 0.5f;
  Sprite skin{"skin", 0, {}, {16, 16}};
  auto& panel = *window.GetComponent<UIImage>();
  panel.sprite = &skin;
  panel.border = {4, 4, 4, 4};
  panel.type = ImageType::Sliced;
  UIImage& bar = *ui.MakePanel("Health", &window, {80, 8}).GetComponent<UIImage>();
  bar.type = ImageType::Filled;
  bar.fillAmount = 0.25f;
  ui.Frame();

  const UIDrawList& list = ui.canvas->drawList();
  ASSERT_EQ(list.items.size(), 10u);  // nine slices, one bar
  const Rect w = ui.RectOf("Window").rect();
  auto quad = [&](size_t i) { return std::get<UIQuad>(list.items[i].what); };
  EXPECT_EQ(quad(0).rect, (Rect{w.x, w.y, 4, 4}));
  EXPECT_EQ(quad(4).rect, (Rect{w.x + 4, w.y + 4, 92, 52}));
  EXPECT_EQ(quad(4).uv, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
  EXPECT_EQ(quad(9).rect.w, 20);
  EXPECT_EQ(quad(9).uv.w, 0.25f);
  EXPECT_EQ(quad(9).color.a, 128);
}

TEST(UISpriteView, DrawsItsSpritesBySortingOrderClippedToTheWindow) {
  UIStage ui;
  GameObject& preview = ui.Make("Preview", nullptr, {32, 48});
  auto& view = preview.AddComponent<UISpriteView>();
  view.unitScale = 16;
  view.quads = {{nullptr, {-0.5f, -1, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 255}, 0, 2},           // weapon
                {nullptr, {-0.5f, -1.5f, 1, 3}, {0, 0, 1, 1}, {2, 2, 2, 255}, 0, 0},        // body
                {nullptr, {-0.5f, 0.5f, 1, 1}, {0, 0, 1, 1}, {3, 3, 3, 255}, 0, 1, true}};  // hat
  ui.Frame();

  const UIDrawList& list = ui.canvas->drawList();
  ASSERT_EQ(list.items.size(), 3u);
  std::vector<uint8_t> order;
  for (const UIDrawItem& item : list.items) {
    order.push_back(std::get<UIQuad>(item.what).color.r);
    EXPECT_EQ(item.clip, ui.RectOf("Preview").rect());
  }
  EXPECT_EQ(order, (std::vector<uint8_t>{2, 3, 1}));
  // Colour bytes pass through untouched; a flipped sprite reads its picture right to left.
  EXPECT_EQ(std::get<UIQuad>(list.items[1].what).uv, (Rect{1, 0, -1, 1}));
  EXPECT_EQ(std::get<UIQuad>(list.items[0].what).rect, (Rect{640 - 8, 360 - 24, 16, 48}));
}

}  // namespace
}  // namespace ambrel
