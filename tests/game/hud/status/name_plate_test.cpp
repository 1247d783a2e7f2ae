// What name plates say and in which colour.
#include <gtest/gtest.h>

#include "game/common/rich_text_escape.h"
#include "game/hud/nameplates/name_plate_text.h"

namespace ambrel {
namespace {

TEST(NamePlates, TextsByAdminLevelAndName) {
  const struct {
    bool showName;
    const char* name;
    uint8_t admin;
    int32_t level, scaled;
    const char* text;
  } cases[] = {
      {true, "Ann", 1, 12, 12, "[Tester]Ann Lv.12"},
      {true, "Ann", 0, 12, 15, "Ann Lv.12"},
      {true, "Bob", 2, 30, 30, "[MOD]Bob Lv.30"},
      {true, "Cleo", 3, 50, 50, "[Designer]Cleo"},
      {true, "Guard#2", 0, 7, 7, " Lv.7"},
      {true, "Guard#2", 1, 7, 7, "[Tester] Lv.7"},
      {false, "Wolf", 0, 5, 9, "9"},
      {true, "<b>Eve</b>", 0, 3, 3, "\u2039b>Eve\u2039/b> Lv.3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamePlateText(c.showName, c.name, c.admin, c.level, c.scaled), c.text) << c.name;
  }
}

TEST(NamePlates, GradeAndDifficultyColours) {
  EXPECT_EQ(PlayerGradeColour(0), 0);
  EXPECT_EQ(PlayerGradeColour(2), 2);
  EXPECT_EQ(PlayerGradeColour(3), 3);
  EXPECT_EQ(PlayerGradeColour(9), 0);
  const struct {
    int32_t player, monster;
    int colour;
  } cases[] = {{40, 25, 2}, {10, 35, 3}, {20, 25, 0}, {20, 15, 0}, {40, 19, 1},
               {40, 29, 2}, {40, 30, 0}, {10, 21, 4}, {10, 31, 3}, {INT32_MIN, INT32_MAX, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(MonsterDifficultyColour(c.player, c.monster), c.colour) << c.player << " " << c.monster;
  }
}

TEST(NamePlates, EscapedNamesOpenNoTag) {
  EXPECT_EQ(EscapeRichText("Ann"), "Ann");
  EXPECT_EQ(EscapeRichText("<color=#ff0000>x"), "\u2039color=#ff0000>x");
}

}  // namespace
}  // namespace ambrel
