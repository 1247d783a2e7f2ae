// The world camera's rules: the pixel snap, the damped follow, the size for each screen shape, the
// facing of four directions and the depth order of sprites.
#include "game/world/camera_mmo.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/common/game_switches.h"
#include "game/model/movement/movement_manager.h"
#include "game/player/player.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

TEST(CameraMMO2D, SnapsToTheDensityGridWithHalvesToEven) {
  struct Case {
    float coordinate, density, snapped;
  } cases[] = {
      {10.03125f, 16, 10.0f},    // 160.5 goes down to 160
      {10.09375f, 16, 10.125f},  // 161.5 goes up to 162
      {10.04f, 16, 10.0625f},
      {-0.03125f, 16, 0},
      {10.03125f, 32, 10.03125f},  // zoom 2: that is a whole pixel
      {3.3f, 0, 3.3f},             // no density: no grid
  };
  for (const Case& c : cases)
    EXPECT_EQ(CameraMMO2D::Snap(c.coordinate, c.density), c.snapped) << c.coordinate;
  EXPECT_TRUE(std::isnan(CameraMMO2D::Snap(std::numeric_limits<float>::quiet_NaN(), 16)));
}

TEST(CameraMMO2D, FollowsWithDampingLandsInOneLongFrameAndShakesBack) {
  Scene scene;
  GameObject& hero = scene.CreateObject("Hero");
  hero.transform().SetPosition({8, 4, 0});
  GameObject& eye = scene.CreateObject("Camera");
  eye.transform().SetPosition({0, 0, -10});
  CameraMMO2D& camera = eye.AddComponent<CameraMMO2D>();
  camera.target = &hero;
  camera.snapToGrid = false;
  scene.Frame(0.1f);  // t = 0.5: halfway
  EXPECT_NEAR(eye.transform().position().x, 4, 1e-5f);
  EXPECT_NEAR(eye.transform().position().y, 2, 1e-5f);
  EXPECT_EQ(eye.transform().position().z, -10);
  scene.Frame(0.25f);  // t clamped to 1
  EXPECT_EQ(Vec2(eye.transform().position()), Vec2(8, 4));

  camera.StartCheck(10);
  EXPECT_GE(camera.offset.x, 0.1f);
  EXPECT_LE(camera.offset.x, 0.4f);
  for (int i = 0; i < 4; ++i) scene.Frame(0.05f);
  EXPECT_EQ(camera.offset, Vec2(0, 0));
}

TEST(PixelDensityCamera, SizesForTheScreensShapeAndSkipsWhatCannotBeSized) {
  PixelDensityCamera density;
  density.pixelsToUnitsHorizontal = 26;
  density.pixelsToUnitsVertical = 40;
  struct Case {
    BuildKind kind;
    Vec2 screen;
    bool zoomOnMain;
    std::optional<float> size;
  } cases[] = {
      {BuildKind::kDesktop, {1920, 1080}, false, 1920 / (1920 / 1080.f) / 16},
      {BuildKind::kDesktop, {1920, 1080}, true, 1920 / (1920 / 1080.f) / 26},
      {BuildKind::kAndroid, {1080, 1920}, false, 1920 / (1080 / 1920.f) / 30},  // portrait: vertical - 10
      {BuildKind::kDesktop, {600, 900}, false, 1920 / (600 / 900.f) / 30},  // a tall window sizes as portrait
      {BuildKind::kDesktop, {0, 0}, false, std::nullopt},                   // minimised
      {BuildKind::kDesktop, {1280, 0}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    density.zoomOption = density.mainCamera = c.zoomOnMain;
    const auto size = density.SizeFor(c.kind, c.screen);
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.screen.x << "x" << c.screen.y;
    if (size) {
      EXPECT_FLOAT_EQ(*size, *c.size);
    }
  }
  density.pixelsToUnitsHorizontal = 10;  // minus the adjustment leaves nothing to divide by
  density.zoomOption = false;
  EXPECT_EQ(density.SizeFor(BuildKind::kDesktop, {1920, 1080}), std::nullopt);
  // The snap keeps the landscape density in a tall desktop window, unlike a phone or the web.
  EXPECT_FALSE(PortraitForSnap(BuildKind::kDesktop, {600, 900}));
  EXPECT_TRUE(PortraitForSnap(BuildKind::kWeb, {600, 900}));
  EXPECT_TRUE(PortraitForSnap(BuildKind::kIPhone, {600, 900}));
}

TEST(PixelDensityCamera, TheWorldsCameraKeepsWholeScreenPixelsPerArtPixelAtEverySize) {
  PixelDensityCamera density;  // the world template's values, on the main camera
  density.pixelsToUnitsHorizontal = density.pixelsToUnitsVertical = 48;
  density.horizontalResolution = 640;
  density.wholeArtPixels = true;
  density.mainCamera = true;
  struct Case {
    BuildKind kind;
    Vec2 screen;
    bool close;
    float artPixel;  // screen pixels per art pixel
  } cases[] = {
      {BuildKind::kDesktop, {1280, 720}, true, 3},
      {BuildKind::kDesktop, {1279, 719}, true, 3},
      {BuildKind::kDesktop, {1281, 720}, true, 3},
      {BuildKind::kDesktop, {1920, 1080}, true, 5},
      {BuildKind::kDesktop, {333, 211}, true, 1},
      {BuildKind::kDesktop, {40, 30}, true, 1},  // never below one
      {BuildKind::kAndroid, {1080, 1920}, true, 3},
      {BuildKind::kDesktop, {3840, 2160}, true, 9},
      {BuildKind::kDesktop, {1280, 720}, false, 2},  // wider
      {BuildKind::kDesktop, {1920, 1080}, false, 4},
  };
  for (const Case& c : cases) {
    density.zoomOption = c.close;
    const auto size = density.SizeFor(c.kind, c.screen);
    ASSERT_TRUE(size) << c.screen.x << "x" << c.screen.y;
    EXPECT_FLOAT_EQ(c.screen.y / (2 * *size) / kPixelsPerUnit, c.artPixel) << c.screen.x << "x" << c.screen.y;
  }
  EXPECT_EQ(density.SizeFor(BuildKind::kDesktop, {1280, 0}), std::nullopt);
}

// The player turns the close camera off in the options and back on: the world's main camera widens
// its view and closes in again; a second camera (the minimap's) keeps its size either way.
TEST(PixelDensityCamera, TheCloseCameraSwitchNarrowsOnlyTheMainCamerasView) {
  Scene scene;
  GameSwitches& switches = scene.Get<GameSwitches>();
  auto camera = [&](const char* name) {
    GameObject& object = scene.CreateObject(name);
    auto& view = object.AddComponent<CameraComponent>();
    view.camera.viewport = {1280, 720};
    auto& density = object.AddComponent<PixelDensityCamera>();
    density.horizontalResolution = 213.3333f;
    return &view;
  };
  CameraComponent* main = camera("MainCamera");
  scene.Get<Players>().camera = main;
  CameraComponent* other = camera("MapEye");
  const float near = 213.3333f / (1280 / 720.f) / 16, far = 213.3333f / (1280 / 720.f) / 6;
  for (bool close : {false, true, false}) {
    switches.zoom = close;
    scene.Frame(0.02f);
    EXPECT_FLOAT_EQ(main->camera.orthographicSize, close ? near : far) << "close " << close;
    EXPECT_FLOAT_EQ(other->camera.orthographicSize, far) << "close " << close;
  }
}

TEST(Facing, OneOfFourAxisDirectionsOrNone) {
  struct Case {
    Vec2 direction;
    Facing facing;
  } cases[] = {{{0, -1}, Facing::Down},        {{-1, 0}, Facing::Left}, {{1, 0}, Facing::Right},
               {{0, 1}, Facing::Up},           {{0, 0}, Facing::None},  {{0.7071f, 0.7071f}, Facing::None},
               {{1.000001f, 0}, Facing::Right}};
  for (const Case& c : cases)
    EXPECT_EQ(FacingOf(c.direction), c.facing) << c.direction.x << "," << c.direction.y;
}

TEST(LayerChange, FollowsTheEntitysFacingAndKeepsItOnNoFacing) {
  Scene scene;
  GameObject& body = scene.CreateObject("Body");
  body.AddComponent<testing::Dummy>();
  MovementManager& movement = body.AddComponent<MovementManager>();
  GameObject& weapon = scene.CreateObject("Weapon", &body.transform());
  SpriteRenderer& renderer = weapon.AddComponent<SpriteRenderer>();
  LayerChange& layer = weapon.AddComponent<LayerChange>();
  layer.layerDown = 3, layer.layerLeft = -1, layer.layerRight = 2, layer.layerUp = -2;
  struct Case {
    Vec2 direction;
    int order;
  } cases[] = {{{-1, 0}, -1}, {{0, 1}, -2}, {{0, 0}, -2}, {{0.6f, 0.8f}, -2}, {{1, 0}, 2}, {{0, -1}, 3}};
  scene.Frame(0.016f);
  for (const Case& c : cases) {
    movement.SetDirectionView(c.direction);
    scene.Frame(0.016f);
    EXPECT_EQ(renderer.orderInLayer, c.order) << c.direction.x << "," << c.direction.y;
  }
  // A layer of no entity faces down.
  GameObject& loose = scene.CreateObject("Loose");
  SpriteRenderer& alone = loose.AddComponent<SpriteRenderer>();
  loose.AddComponent<LayerChange>().layerDown = 7;
  scene.Frame(0.016f);
  scene.Frame(0.016f);
  EXPECT_EQ(alone.orderInLayer, 7);
}

TEST(SortByDepth, LowerOnScreenDrawsInFront) {
  Scene scene;
  GameObject& bush = scene.CreateObject("Bush");
  SpriteRenderer& renderer = bush.AddComponent<SpriteRenderer>();
  SortByDepth& sort = bush.AddComponent<SortByDepth>();
  struct Case {
    float y;
    int order;
  } cases[] = {{0.125f, -12}, {0.375f, -38}, {-2.5f, 250}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(sort.OrderAt(c.y), c.order) << c.y;
  bush.transform().SetPosition({3, 0.375f, 0});
  scene.Frame(0.016f);
  EXPECT_EQ(renderer.orderInLayer, -38);
  sort.offset = 1;
  EXPECT_EQ(sort.OrderAt(0.125f), -112);
}

// A figure whose layers are one sorting group (a player, a name plate) is ordered as a whole.
TEST(SortByDepth, OrdersTheObjectsSortingGroup) {
  Scene scene;
  GameObject& plate = scene.CreateObject("Plate");
  SortingGroup& group = plate.AddComponent<SortingGroup>();
  plate.AddComponent<SortByDepth>();
  plate.transform().SetPosition({3, 0.375f, 0});
  scene.Frame(0.016f);
  EXPECT_EQ(group.orderInLayer, -38);
}

}  // namespace
}  // namespace ambrel
