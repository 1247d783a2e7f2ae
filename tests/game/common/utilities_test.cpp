/*
 * Table-driven checks of whole-number parsing and of the 2D geometry helpers, mostly at their
 * edges: malformed or too large text, equal distances, an absent point and an empty set.
 */
#include <optional>

#include <gtest/gtest.h>

#include "game/common/geometry.h"
#include "game/common/text_parse.h"

namespace ambrel {
namespace {

TEST(ToInt, ReadsWholeNumbersOnly) {
  const std::pair<std::optional<std::string_view>, int32_t> cases[] = {
      {"42", 42},  {" 7 ", 7},         {"-12", -12}, {"+5", 5},  {"2147483647", 2147483647},
      {"1.5", -1}, {"abc", -1},        {"", -1},     {"  ", -1}, {"2147483648", -1},
      {"+-3", -1}, {std::nullopt, -1}, {"4 2", -1},
  };
  // The second argument is the fallback for text that is no 32-bit whole number; 2147483648 is one
  // too many.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ToInt(text, -1), expected) << text.value_or("(none)");
}

TEST(Geometry, DirectionIsAFourWayStepWithTiesGoingVertical) {
  const std::pair<Vec2, Vec2> cases[] = {
      {{0, 0}, {0, 0}},   {{3, 1}, {1, 0}}, {{-3, 1}, {-1, 0}},
      {{2, -2}, {0, -1}}, {{1, 4}, {0, 1}}, {{0, -0.5f}, {0, -1}},
  };
  for (const auto& [delta, step] : cases) {
    Vec2 from{10, 20};
    EXPECT_EQ(GetDirection(from, from + delta), step) << delta.x << "," << delta.y;
  }
}

TEST(Geometry, AngleRunsAboveZeroUpTo360) {
  Vec2 b{1, 1};
  // A point straight to the right gives 360, not 0.
  EXPECT_FLOAT_EQ(GetAngleWith({3, 1, 0}, b), 360);
  EXPECT_FLOAT_EQ(GetAngleWith({1, 4, 0}, b), 90);
  EXPECT_FLOAT_EQ(GetAngleWith({-2, 1, 0}, b), 180);
  EXPECT_FLOAT_EQ(GetAngleWith({1, -1, 0}, b), 270);
}

TEST(Geometry, DistancesAndNearest) {
  // Distance adds the two axes: 3 + 4 = 7.
  EXPECT_EQ(GetDistance(glm::ivec2{1, 2}, glm::ivec2{4, -2}), 7);
  EXPECT_EQ(GetDistance(glm::ivec2{1, 2}, std::nullopt), kNoTileDistance);
  const Vec2 points[] = {{5, 0}, {0, 3}, {-3, 0}};
  EXPECT_EQ(GetNearest(points, {0, 0}), 1u);
  // The index counts from the start of the span passed in, so (-3, 0) is 0 here, not 2.
  EXPECT_EQ(GetNearest(std::span(points).subspan(2), {0, 0}), 0u);
  const Vec2 tie[] = {{1, 0}, {-1, 0}};
  // On a tie the earlier point wins.
  EXPECT_EQ(GetNearest(tie, {0, 0}), 0u);
  EXPECT_EQ(GetNearest({}, {0, 0}), std::nullopt);
}

}  // namespace
}  // namespace ambrel
