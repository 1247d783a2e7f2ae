/*
 * Checks the camera's mapping between world units and pixels, its layer mask, and colour
 * gradients, all by plain arithmetic without a window. Each test walks a small table of cases. The
 * camera's mapping is run both ways, then compared with its clip-space matrix, so the two routes
 * to a pixel cannot drift apart.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/render/light.h"

namespace ambrel {
namespace {

TEST(Camera, MapsWorldToScreenAndBack) {
  Camera camera;
  camera.position = {10, -4};
  camera.orthographicSize = 7.5f;  // 15 units over 720 pixels: 48 pixels per unit
  camera.viewport = {1280, 720};
  ASSERT_FLOAT_EQ(camera.PixelsPerUnit(), 48);

  struct Case {
    Vec2 world, screen;
  } cases[] = {
      {{10, -4}, {640, 360}},                  // the centre
      {{11, -4}, {688, 360}},                  // one unit right
      {{10, -3}, {640, 312}},                  // one unit up is up the screen
      {{10 - 640.f / 48, -4 + 7.5f}, {0, 0}},  // top-left corner
  };
  for (const Case& c : cases) {
    Vec2 screen = camera.WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y;
    Vec2 back = camera.ScreenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
  }
  // The clip-space matrix agrees with the pixel mapping.
  Vec4 clip = camera.ViewProjection() * Vec4(11, -3, 0, 1);
  // Clip space runs from -1 to 1 with y up while screen y runs down, hence the flip. Here clip.y
  // is 1 / 7.5 = 0.1333, and (1 - 0.1333) / 2 * 720 = 312.
  EXPECT_NEAR((clip.x + 1) / 2 * 1280, 688, 1e-3);
  EXPECT_NEAR((1 - clip.y) / 2 * 720, 312, 1e-3);
}

TEST(Camera, CullingMaskSelectsObjectLayers) {
  Camera minimap;
  // The lowest and highest bits of a 32-bit mask. Layers 32 and -1 have no bit, and shifting a
  // 32-bit value by them is undefined in C++.
  minimap.cullingMask = (1u << 0) | (1u << 31);
  struct Case {
    int layer;
    bool seen;
  } cases[] = {{0, true}, {1, false}, {30, false}, {31, true}, {32, false}, {-1, false}};
  for (const Case& c : cases) EXPECT_EQ(minimap.Sees(c.layer), c.seen) << c.layer;
}

TEST(Gradient, InterpolatesBetweenKeysAndHoldsTheEnds) {
  Gradient dusk({{1, {0, 0, 1, 1}}, {0, {1, 0, 0, 1}}, {0.5f, {1, 1, 1, 1}}});  // keys in any order
  struct Case {
    float t;
    Color expected;
  } cases[] = {{-1, {1, 0, 0, 1}},          {0, {1, 0, 0, 1}}, {0.25f, {1, 0.5f, 0.5f, 1}},
               {0.75f, {0.5f, 0.5f, 1, 1}}, {2, {0, 0, 1, 1}}, {NAN, {1, 0, 0, 1}}};
  // At 0.25 the colour is halfway from red at 0 to white at 0.5, so green and blue are 0.5. NAN
  // must give the first key.
  for (const Case& c : cases) {
    Color got = dusk.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6) << c.t;
    EXPECT_NEAR(got.g, c.expected.g, 1e-6) << c.t;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6) << c.t;
  }
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color{});
}

}  // namespace
}  // namespace ambrel
