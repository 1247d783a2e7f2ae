// The minimap in the shipped world: the world's camera leaves the minimap's layers to it, the map's
// overview lies over the whole map on the ground layer, and every player carries a mark on the marks
// layer.
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/map/map_overview.h"
#include "engine/render/camera_component.h"
#include "engine/scene/scene.h"
#include "game/hud/status/status_widgets.h"
#include "game/player/player.h"
#include "game/registration/game_content.h"

namespace ambrel {
namespace {

constexpr int kGroundLayer = 6, kMarksLayer = 17;

TEST(MiniMapWorld, TheWorldsCameraLeavesTheMapLayersToTheMinimap) {
  GameContent content(AMBREL_SOURCE_DIR "/content");
  std::string error;
  ASSERT_TRUE(content.Load(error)) << error;
  Scene scene;
  PrepareWorldScene(scene, content);
  ASSERT_TRUE(BuildWorldView(scene, content, error)) << error;

  CameraComponent* world = scene.Get<Players>().camera.get();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->gameObject().name(), "MainCamera");
  EXPECT_FALSE(world->camera.Sees(kGroundLayer));
  EXPECT_FALSE(world->camera.Sees(kMarksLayer));
  EXPECT_EQ(world->camera.cullingMask | UIMiniMap::kMapLayers, ~0u);

  GameObject* overviewObject = scene.FindObject("World/Overview");
  ASSERT_NE(overviewObject, nullptr);
  EXPECT_EQ(overviewObject->layer(), kGroundLayer);
  const auto* overview = overviewObject->GetComponent<MapOverviewRenderer>();
  ASSERT_TRUE(overview && overview->sprite);
  EXPECT_EQ(overview->sprite, content.atlas.Find(kMapOverviewSprite));
  EXPECT_EQ(overview->sprite->size, Vec2(content.map.width(), content.map.height()));

  GameObject& player = Instantiate(scene, content.documents, content.registry, "@templates/network/player");
  int marks = 0;
  for (const SpriteRenderer* r : player.GetComponentsInChildren<SpriteRenderer>(true)) {
    if (r->gameObject().layer() != kMarksLayer) continue;
    ++marks;
    EXPECT_NE(r->sprite, nullptr);
  }
  EXPECT_EQ(marks, 1);
}

}  // namespace
}  // namespace ambrel
