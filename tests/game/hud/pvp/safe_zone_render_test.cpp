// The battle royal's red zone on a real GL context: the ground outside the safe circle is tinted, the
// ground inside shows as it is, a light rim marks the line, and the circle follows the server's calls.
#include <gtest/gtest.h>

#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "game/hud/pvp/pvp_widgets.h"
#include "game/hud/pvp/safe_zone_renderer.h"
#include "tests/engine/render/offscreen.h"

namespace ambrel {
namespace {

using Rgba = std::array<int, 4>;
constexpr Rgba kGround{0, 0, 0, 255};
constexpr Rgba kZone{200, 0, 0, 255};

TEST(SafeZone, TintsTheViewOutsideTheCircleOnly) {
  constexpr int kSize = 64;
  auto window = testing::OpenOffscreen(kSize, kSize);
  ASSERT_TRUE(window);
  std::string error;
  auto batcher = Batcher::CreateGl(error);
  ASSERT_TRUE(batcher) << error;

  Scene scene;
  scene.Get<RenderSystem>().Attach(batcher.get(), nullptr);
  auto& camera = scene.CreateObject("Camera").AddComponent<CameraComponent>();
  camera.camera.orthographicSize = 8;  // the view is world [-8, 8] on both axes, 4 pixels a unit
  camera.clearColor = {0, 0, 0, 1};
  GameObject& object = scene.CreateObject("SafeZone");
  auto& zone = object.AddComponent<SafeZoneRenderer>();
  zone.color = {200, 0, 0, 255};
  auto& visual = object.AddComponent<VisualSafeArea>();
  visual.offset = {0.5f, 0.25f};  // the material's own origin; the circle stays where the world has it
  scene.Frame(1 / 60.f);

  auto at = [&](Vec2 world) {
    scene.Get<RenderSystem>().Render({kSize, kSize});
    const Vec2 screen = camera.camera.WorldToScreen(world);  // the pass set the camera's view
    return testing::PixelAt(window->ReadPixels(), kSize, static_cast<int>(screen.x),
                            static_cast<int>(screen.y));
  };
  EXPECT_EQ(at({-7, -7}), kGround) << "idle, the circle is wider than the view";

  visual.UpdateVisualWithTimer(4, {2, 0}, 4, {2, 0}, 1);  // radius 4 around (2, 0)
  EXPECT_EQ(at({2, 0}), kGround) << "the centre";
  EXPECT_EQ(at({2, 3.5f}), kGround) << "inside, near the line";
  EXPECT_EQ(at({-5, 0}), kZone) << "7 units from the centre";
  EXPECT_EQ(at({2, -7}), kZone);
  const Rgba rim = at({6.1f, 0});
  EXPECT_GT(rim[1], 100) << "just outside the line: the rim is light, not the zone's red";

  visual.UpdateVisualWithTimer(-1, {0, 0}, -1, {0, 0}, 1);  // the whole-map circle: the view is inside
  EXPECT_EQ(at({-5, 0}), kGround);
  visual.UpdateVisualWithTimer(2, {0, 0}, 2, {0, 0}, 1);
  EXPECT_EQ(at({-5, 0}), kZone);
  visual.ResetRedArea();
  EXPECT_EQ(at({-5, 0}), kGround) << "after the reset nothing is tinted";
}

}  // namespace
}  // namespace ambrel
