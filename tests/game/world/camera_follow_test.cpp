// The camera that follows the hero: where the view's edges land on the screen's pixels.
#include "game/world/camera_follow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera_component.h"
#include "engine/scene/scene.h"

namespace ambrel {
namespace {

TEST(CameraFollow, TheViewsCornerSitsOnWholePixelsAtOddAndEvenSizes) {
  for (glm::ivec2 viewport : {glm::ivec2(1279, 719), glm::ivec2(1281, 720), glm::ivec2(333, 211)}) {
    SCOPED_TRACE(::testing::Message() << viewport.x << "x" << viewport.y);
    Scene scene;
    GameObject& hero = scene.CreateObject("Hero");
    hero.transform().SetLocalPosition({10.37f, 5.21f, 0});
    GameObject& eye = scene.CreateObject("Camera");
    auto& camera = eye.AddComponent<CameraComponent>();
    camera.camera.viewport = viewport;
    eye.AddComponent<CameraFollow>().target = &hero;
    scene.Frame(1.f / 60);
    scene.Frame(1.f / 60);

    const float pixels = camera.camera.PixelsPerUnit();
    ASSERT_EQ(pixels, std::round(pixels));  // a whole number of screen pixels per art pixel, times 16
    camera.camera.position = Vec2(eye.transform().position());
    const Vec2 corner = camera.camera.VisibleMin() * pixels;
    EXPECT_NEAR(corner.x, std::round(corner.x), 1e-2f);
    EXPECT_NEAR(corner.y, std::round(corner.y), 1e-2f);
    EXPECT_NEAR(eye.transform().position().x, 10.37f, 1 / pixels);  // and still on the hero
  }
}

}  // namespace
}  // namespace ambrel
