// The one reader of rich-text tags that the world's text and the UI's share.
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

namespace ambrel {
namespace {

/// Reads every tag of `text` in turn, the way the shapers do, and returns what is left to show.
std::string Shown(RichTextReader& reader, std::string_view text) {
  std::string shown, sprite;
  for (size_t at = 0; at < text.size();) {
    if (size_t used = reader.Read(text.substr(at), sprite)) {
      at += used;
      continue;
    }
    shown += text[at++];
  }
  return shown;
}

TEST(RichText, EachTagClosesOnlyItsOwnKindAndBadValuesShowAsTyped) {
  const Color32 white{}, red{255, 0, 0, 255};
  struct Case {
    std::string_view text;
    std::string_view shown;
    bool bold;
    Color32 color;
    float size;
  } cases[] = {
      {"<b><color=#ff0000>x</b>", "x", false, red, 16},  // </b> leaves the colour open
      {"<color=#FF0000ff><color=#00ff00></color>", "", false, red, 16},
      {"</color></b></size>x", "x", false, white, 16},  // closing what is not open does nothing
      {"<size=12.5><b>", "", true, white, 12.5f},
      {"<size=0><size=201><size=x><size=>", "<size=0><size=201><size=x><size=>", false, white, 16},
      {"<color=#12345><color=red><color=#gg0000>", "<color=#12345><color=red><color=#gg0000>", false, white,
       16},
      {"<u>x</u><b", "<u>x</u><b", false, white, 16},
  };
  for (const Case& c : cases) {
    RichTextReader reader({16, false, false, white});
    EXPECT_EQ(Shown(reader, c.text), c.shown) << c.text;
    EXPECT_EQ(reader.Current().bold, c.bold) << c.text;
    EXPECT_EQ(reader.Current().color, c.color) << c.text;
    EXPECT_EQ(reader.Current().size, c.size) << c.text;
  }
}

TEST(RichText, APictureTagNamesItsPictureWithOrWithoutQuotes) {
  RichTextReader reader({});
  std::string sprite;
  EXPECT_EQ(reader.Read("<sprite name=\"emoji/smile\">!", sprite), 27u);
  EXPECT_EQ(sprite, "emoji/smile");
  EXPECT_EQ(reader.Read("<sprite name=coin>", sprite), 18u);
  EXPECT_EQ(sprite, "coin");
  EXPECT_EQ(reader.Read("<sprite name=\"\">", sprite), 0u);
  EXPECT_EQ(reader.Read("<b>", sprite), 3u);
  EXPECT_EQ(sprite, "");  // only a picture tag names one
}

}  // namespace
}  // namespace ambrel
