#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include "engine/render/batcher.h"
#include "engine/render/font.h"
#include "engine/render/sprite_atlas.h"

namespace ambrel {
namespace {

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font = Font::OpenDefault(error);
    ASSERT_TRUE(font) << error;
  }

  /// Shapes `text` and says, glyph by glyph, whether each drew the missing-glyph box.
  std::vector<bool> Marks(std::string_view text) {
    TextLayout layout;
    layout.Set(*font, text, {});
    const Glyph& box = font->Get(kReplacementCharacter, 16, kRegular);
    std::vector<bool> marks;
    for (const GlyphQuad& q : layout.quads()) marks.push_back(q.sprite == &box.sprite);
    return marks;
  }

  std::unique_ptr<Font> font;
};

TEST_F(Text, DrawsAccentedLettersAndMarksWhatCannotBeDrawn) {
  struct Case {
    const char* story;
    std::string text;
    std::vector<bool> marks;  // one per visible glyph
  } cases[] = {
      {"Spanish and Portuguese letters", "ñ ç ã ü", {false, false, false, false}},
      {"a lone continuation byte", "a\x80z", {false, true, false}},
      {"a truncated sequence at the end", "ab\xC3", {false, false, true}},
      {"an overlong encoding", "\xC0\xAFx", {true, false}},
      {"a code point the font lacks", "x\xE4\xB8\xAD", {false, true}},  // a CJK ideograph
  };
  for (const Case& c : cases) EXPECT_EQ(Marks(c.text), c.marks) << c.story;
}

TEST_F(Text, BreaksWrapsAndAligns) {
  TextLayout layout;
  TextSettings settings;
  settings.size = 20;
  layout.Set(*font, "one\ntwo", settings);
  EXPECT_EQ(layout.lineCount(), 2);
  float lineHeight = static_cast<float>(font->LineHeight(20, kRegular));
  EXPECT_FLOAT_EQ(layout.size().y, 2 * lineHeight);
  EXPECT_FLOAT_EQ(layout.quads()[3].topLeft.y - layout.quads()[0].topLeft.y, lineHeight);  // "t" under "o"

  // Wrapping moves whole words; a word wider than the line is cut.
  settings.wrapWidth = 80;
  layout.Set(*font, "word word word", settings);
  EXPECT_EQ(layout.lineCount(), 3);
  for (const GlyphQuad& q : layout.quads()) EXPECT_LE(q.topLeft.x + q.size.x, 80 + 2);
  layout.Set(*font, "abcdefghijklmnopqrstuvwxyz", settings);
  EXPECT_GE(layout.lineCount(), 3);

  // Alignment moves the line inside the wrap width.
  settings.wrapWidth = 200;
  float lefts[3];
  for (TextAlign align : {TextAlign::kLeft, TextAlign::kCenter, TextAlign::kRight}) {
    settings.align = align;
    layout.Set(*font, "hi", settings);
    lefts[int(align)] = layout.quads()[0].topLeft.x;
  }
  float width = 200 - 2 * lefts[1];
  EXPECT_NEAR(lefts[0], 0, 1);
  EXPECT_NEAR(lefts[2], 200 - width, 1);
}

TEST_F(Text, ShapesOnlyWhenSomethingChanged) {
  TextLayout layout;
  TextSettings settings;
  EXPECT_TRUE(layout.Set(*font, "Gold: 10", settings));
  EXPECT_FALSE(layout.Set(*font, "Gold: 10", settings));
  settings.size = 24;
  EXPECT_TRUE(layout.Set(*font, "Gold: 10", settings));
  EXPECT_TRUE(layout.Set(*font, "Gold: 11", settings));
  settings.wrapWidth = 50;
  EXPECT_TRUE(layout.Set(*font, "Gold: 11", settings));
  EXPECT_FALSE(layout.Set(*font, "Gold: 11", settings));
  EXPECT_EQ(layout.shapeCount(), 4);
}

TEST_F(Text, RichTextTagsStyleTheTextOrShowAsTyped) {
  SpriteAtlas emoji;
  emoji.Add("emoji/smile", Image(8, 8));
  std::string error;
  ASSERT_TRUE(emoji.Pack(error));
  const std::string text =
      "<color=#ff0000>R</color><b>B</b><size=40>S</size><sprite name=\"emoji/smile\"><x>";

  TextLayout rich;
  rich.Set(*font, text, {}, &emoji);
  const auto& q = rich.quads();
  ASSERT_EQ(q.size(), 7u);  // R, B, S, the picture, and "<x>" as typed
  EXPECT_EQ(q[0].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(q[1].color, (Color32{}));
  EXPECT_EQ(q[1].sprite, &font->Get('B', 16, kBold).sprite);
  EXPECT_EQ(q[2].sprite, &font->Get('S', 40, kRegular).sprite);
  EXPECT_EQ(q[3].sprite, emoji.Find("emoji/smile"));
  EXPECT_TRUE(q[3].emoji);
  EXPECT_EQ(q[4].sprite, &font->Get('<', 16, kRegular).sprite);

  TextLayout plain;
  TextSettings off;
  off.richText = false;
  plain.Set(*font, "<b>B</b>", off);
  EXPECT_EQ(plain.quads().size(), 8u);

  // An unknown picture or a broken tag never vanishes silently.
  TextLayout unknown;
  unknown.Set(*font, "<sprite name=\"nope\"><color=#zz>", {}, &emoji);
  EXPECT_EQ(unknown.quads().size(), 1u + std::string("<color=#zz>").size());
}

// A gradient lays its four corner colours over every glyph, times the glyph's own colour and the tint;
// the text's top edge takes the gradient's top. Without one, a glyph's corners share its colour.
TEST_F(Text, AGradientColoursEachGlyphsCornersOverItsOwnColour) {
  TextLayout layout;
  TextSettings settings;
  settings.color = {255, 128, 255, 255};
  layout.Set(*font, "Ab", settings);
  ASSERT_EQ(layout.quads().size(), 2u);
  const VertexGradient gradient{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 0}};
  auto batcher = Batcher::CreateHeadless();
  batcher->Begin(Mat4(1), {64, 64});
  DrawText(*batcher, *font, layout, glm::mat3(1), Color{1, 1, 1, 0.5f}, {}, &gradient);
  DrawText(*batcher, *font, layout, glm::mat3(1));
  batcher->End();
  const auto& quads = batcher->recorded();
  ASSERT_EQ(quads.size(), 4u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& v = quads[i].vertices;  // bottom-left, bottom-right, top-right, top-left
    EXPECT_GT(v[0].position.y, v[3].position.y) << "layout y runs down";
    EXPECT_EQ(v[3].color, (Color32{255, 0, 0, 128})) << i;    // top left: red
    EXPECT_EQ(v[2].color, (Color32{0, 128, 0, 128})) << i;    // top right: green over the glyph's 128
    EXPECT_EQ(v[0].color, (Color32{0, 0, 255, 128})) << i;    // bottom left: blue
    EXPECT_EQ(v[1].color, (Color32{255, 128, 255, 0})) << i;  // bottom right: clear
  }
  for (size_t i = 2; i < 4; ++i) {
    for (const Vertex& v : quads[i].vertices) EXPECT_EQ(v.color, settings.color) << i;
  }
}

TEST_F(Text, ManyGlyphsFillNewPages) {
  TextLayout layout;
  TextSettings settings;
  settings.size = Font::kMaxSize;
  std::string text;
  for (char c = 'A'; c <= 'Z'; ++c) text += c;
  for (char c = 'a'; c <= 'z'; ++c) text += c;
  layout.Set(*font, text, settings);
  EXPECT_GT(font->pageCount(), 1u);
  EXPECT_EQ(layout.quads().size(), text.size());
}

}  // namespace
}  // namespace ambrel
