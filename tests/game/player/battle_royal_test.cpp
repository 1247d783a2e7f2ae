// The battle royal's safe area as its display reads it: shown at the first circle, then shrinking and
// moving toward the second at one speed for radius and centre alike, the whole map for a negative
// radius, and a reset that a move under way outlives.
#include "game/player/battle_royal.h"

#include <gtest/gtest.h>

namespace ambrel {
namespace {

TEST(SafeAreaCircle, MovesRadiusAndCentreAtOneSpeedUntilBothArrive) {
  SafeAreaCircle circle;
  EXPECT_EQ(circle.radius(), SafeAreaCircle::kResetRadius);
  circle.UpdateVisualWithTimer(40, {0, 0}, 30, {6, 8}, 2);
  EXPECT_TRUE(circle.TakeChange());
  EXPECT_EQ(circle.radius(), 40);
  EXPECT_EQ(circle.center(), Vec2(0, 0));
  circle.Step(1);  // 2 units: the radius falls by 2, the centre goes 2 of its 10 units
  EXPECT_EQ(circle.radius(), 38);
  EXPECT_NEAR(circle.center().x, 1.2f, 1e-5);
  EXPECT_NEAR(circle.center().y, 1.6f, 1e-5);
  circle.Step(4);  // 8 units: the 8 left of the radius and of the centre
  EXPECT_EQ(circle.center(), Vec2(6, 8));
  EXPECT_EQ(circle.radius(), 30);
  EXPECT_TRUE(circle.moving());
  circle.Step(1);
  EXPECT_FALSE(circle.moving()) << "arrived: the next frame ends the move";
  EXPECT_TRUE(circle.TakeChange());
  EXPECT_FALSE(circle.TakeChange());
}

TEST(SafeAreaCircle, ANegativeRadiusShowsTheWholeMapAndAResetEndsAMove) {
  SafeAreaCircle circle;
  circle.UpdateVisualWithTimer(10, {5, 5}, -1, {3, 3}, 1);
  EXPECT_EQ(circle.radius(), SafeAreaCircle::kWholeMapRadius);
  EXPECT_EQ(circle.center(), Vec2(0, 0));
  EXPECT_FALSE(circle.moving());

  circle.UpdateVisualWithTimer(20, {0, 0}, 10, {0, 0}, 1);
  circle.Step(1);
  circle.ResetRedArea();
  EXPECT_FALSE(circle.moving());
  circle.Step(1);
  EXPECT_EQ(circle.radius(), SafeAreaCircle::kResetRadius) << "a reset is not drawn over by the old move";
  EXPECT_EQ(circle.center(), Vec2(0, 0));
}

TEST(SafeAreaCircle, TheAliveCount) { EXPECT_EQ(AliveText(12, 40), "Alive: 12/40"); }

}  // namespace
}  // namespace ambrel
