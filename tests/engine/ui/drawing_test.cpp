// What the widgets hand to drawing: text with and without rich text, sliced and filled images,
// group alpha, and sprites inside a window's preview drawn in sorting order and clipped to it.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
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

TEST(UISpriteView, DrawsItsRenderersBySortingOrderClippedToTheWindowWithTheirBytes) {
  UIStage ui;
  GameObject& window = ui.Make("Window", nullptr, {32, 48});
  window.AddComponent<CanvasGroup>().alpha = 0.5f;  // fades widgets, never palette bytes
  auto& view = ui.Make("Preview", &window, {32, 48}).AddComponent<UISpriteView>();
  Sprite body{"body", 1, {}, {16, 48}}, hat{"hat", 2, {}, {16, 16}, {0.25f, 0}};
  auto figure = [&](const char* name, const Sprite& sprite, int order, Vec3 at) -> SpriteRenderer& {
    GameObject& o = ui.scene.CreateObject(name, &view.transform());
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = &sprite;
    r.orderInLayer = order;
    return r;
  };
  SpriteRenderer& h = figure("Hat", hat, 1, {0, 1, 0});
  h.color = {7, 8, 9, 10};
  h.materialFloats = {0.25f, 0, 0, 0};
  h.transform().SetLocalEulerAngles({0, 180, 0});  // facing the other way
  figure("Body", body, 0, {0, 0, 0}).color = {1, 2, 3, 4};
  view.quads.push_back({nullptr, {-1, -1, 2, 2}, {0, 0, 1, 1}, {5, 5, 5, 5}, 0, -1});  // a shadow
  ui.Frame();

  const UIDrawList& list = ui.canvas->drawList();
  ASSERT_EQ(list.items.size(), 3u);
  const Rect r = ui.RectOf("Window/Preview").rect();
  auto quad = [&](size_t i) { return std::get<UIQuad>(list.items[i].what); };
  EXPECT_EQ(quad(0).color, (Color32{5, 5, 5, 5}));
  EXPECT_EQ(quad(1).color, (Color32{1, 2, 3, 4}));
  EXPECT_EQ(quad(1).rect, (Rect{r.x + 8, r.y, 16, 48}));
  // The hat sits a unit up; turned round, its pivot mirrors and its picture reads right to left.
  EXPECT_EQ(quad(2).color, (Color32{7, 8, 9, 10}));
  EXPECT_EQ(quad(2).material, (Vec4{0.25f, 0, 0, 0}));
  EXPECT_NEAR(quad(2).rect.x, r.center().x - 12, 1e-3);
  EXPECT_NEAR(quad(2).rect.y, r.center().y + 16, 1e-3);
  EXPECT_EQ(quad(2).uv, (Rect{1, 0, -1, 1}));
  for (const UIDrawItem& item : list.items) EXPECT_EQ(item.clip, r);
}

}  // namespace
}  // namespace ambrel
