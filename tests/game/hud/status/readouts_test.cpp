// The status HUD's figures: health and potion counts, the latency marks, the frame-rate line, the
// death panel's slider, the daily countdown and the position; and the minimap's borrowed density.
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/scene.h"
#include "game/hud/status/readouts.h"
#include "game/world/camera_mmo.h"
#include "game/world/pixel_density_override.h"

namespace ambrel {
namespace {

TEST(Readouts, Texts) {
  EXPECT_EQ(HealthStatusText(250, 400), "250 / 400");
  EXPECT_EQ(PotionCountText(3, 10), "3/10");
  EXPECT_EQ(GpsText({12.9f, -3.7f}), "12:-3");
  EXPECT_EQ(GpsText({std::numeric_limits<float>::quiet_NaN(), 0.2f}), "0:0");
  EXPECT_EQ(DailyCountdownText(26 * 3600), "02:00:00");
  EXPECT_EQ(DailyCountdownText(3 * 3600 + 4 * 60 + 5.9), "03:04:05");
  EXPECT_EQ(DailyCountdownText(-5), "00:00:00");
}

TEST(Readouts, LatencyGrades) {
  const struct {
    double rtt;
    LatencyGrade grade;
    const char* text;
  } cases[] = {
      {0.6, LatencyGrade::Good, "300ms"},  {0.62, LatencyGrade::Okay, "310ms"},
      {4.0, LatencyGrade::Okay, "2000ms"}, {4.2, LatencyGrade::Bad, "2100ms"},
      {0.001, LatencyGrade::Good, "0ms"},  {0.003, LatencyGrade::Good, "2ms"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GradeLatency(c.rtt, 0.3f, 2), c.grade) << c.rtt;
    EXPECT_EQ(LatencyText(c.rtt), c.text) << c.rtt;
  }
}

TEST(Readouts, TheFrameRateLineNeverGoesNegative) {
  EXPECT_EQ(FpsText(1 / 64.f, 10 / 64.0, 1 / 64.f), "64fps - 46ms");  // (10 - 4) / 64 s, halved
  // A ping shorter than four frames, and a first frame of no length.
  EXPECT_EQ(FpsText(1 / 30.f, 0.01, 1 / 30.f), "30fps - 0ms");
  EXPECT_EQ(FpsText(0, 0, 0), "0fps - 0ms");
}

TEST(Readouts, TheRespawnSliderFillsUntilTheRespawnTime) {
  const double start = 100, end = 110, total = end - start;
  EXPECT_EQ(RespawnProgress(end, start, total), 0.f);
  EXPECT_FLOAT_EQ(RespawnProgress(end, 105, total), 0.5f);
  EXPECT_EQ(RespawnProgress(end, end, total), 1.f);
  EXPECT_EQ(RespawnProgress(end, 130, total), 1.f);
  // A respawn time already reached when the panel opens: no division by zero, the bar is full.
  EXPECT_EQ(RespawnProgress(end, end, 0), 1.f);
  EXPECT_EQ(RespawnProgress(end, end + 1, -1), 1.f);
}

TEST(MiniMap, OverridesOfTheDensityUndoInAnyOrder) {
  Scene scene;
  auto& density = scene.CreateObject("Camera").AddComponent<PixelDensityCamera>();
  density.pixelsToUnitsHorizontal = 108;
  density.pixelsToUnitsVertical = 60;
  PixelDensityOverrides& stack = OverridesOf(density);
  const int map = stack.Push(25, 80);
  const int viewer = stack.Push(40, 40);
  EXPECT_EQ(density.pixelsToUnitsHorizontal, 40);
  stack.Pop(map);  // the map closes under the viewer: the viewer's values stay
  EXPECT_EQ(density.pixelsToUnitsHorizontal, 40);
  stack.Pop(map);
  stack.Pop(viewer);
  EXPECT_EQ(density.pixelsToUnitsHorizontal, 108);
  EXPECT_EQ(density.pixelsToUnitsVertical, 60);
  EXPECT_EQ(&OverridesOf(density), &stack);
}

}  // namespace
}  // namespace ambrel
