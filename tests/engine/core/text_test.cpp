// The one trim and the one hex-colour reader that content, maps, markup and typed numbers share.
#include <gtest/gtest.h>

#include "engine/core/text.h"

namespace ambrel {
namespace {

TEST(CoreText, TrimTakesEveryAsciiSpaceFromBothEndsOnly) {
  EXPECT_EQ(Trim(" \t\n\r\f\va b\v\f\r\n\t "), "a b");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("\xC2\xA0x"), "\xC2\xA0x");  // a no-break space is text, not white space
}

TEST(CoreText, HexColoursAreSixOrEightDigitsAndNothingElse) {
  EXPECT_EQ(ParseHexColor("ff8000"), (Color32{255, 128, 0, 255}));
  EXPECT_EQ(ParseHexColor("FF800080"), (Color32{255, 128, 0, 128}));
  for (const char* bad :
       {"", "fff", "ff800", "ff80000", "#ff8000", "ff 800", "gg8000", "+f8000", "-f8000", "ff80008000"}) {
    EXPECT_FALSE(ParseHexColor(bad)) << bad;
  }
}

}  // namespace
}  // namespace ambrel
