// The status HUD over a local player: the health figure, the potion counts, the death panel's wait
// and its respawn button, and the minimap's camera and picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/batcher.h"
#include "engine/render/render_system.h"
#include "engine/render/render_target.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/hud/login/startup_settings.h"
#include "game/hud/status/readouts.h"
#include "game/player/player.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "tests/game/hud/hud_stage.h"
#include "tests/support/bare_player.h"

namespace ambrel::testing {
namespace {

struct PlayerHud : HudStage {
  Player* player = nullptr;
  explicit PlayerHud(const std::filesystem::path& file, float uiScale = 1)
      : HudStage(file, BuildKind::kDesktop, uiScale) {
    // Network time runs on the scene's own clock.
    scene.time().SetRealTimeSource([this] { return scene.time().time; });
    scene.Get<NetworkClient>();
    scene.Find<Prefabs>()->Instantiate("@windows/hud/status", &root->transform());
    player = MakePlayer("Ann");
    scene.Get<Players>().localPlayer = player;
    Frame();
  }
  Player* MakePlayer(const std::string& name) { return &MakeBarePlayer(scene, name); }
  double now() { return player->NetworkTime(); }
};

TEST(StatusHud, ThePlayersFrameShowsHealthAndPotions) {
  SettingsFolder dir;
  PlayerHud ui(dir.file());
  EXPECT_TRUE(ui.ShownAt("Frame/Player"));
  ui.player->SetHealth(ui.player->healthMax() / 2);
  ui.player->SetPotionHealth(3);
  ui.Frame();
  EXPECT_EQ(ui.TextAt("Frame/Player/Health/Status"),
            HealthStatusText(ui.player->health(), ui.player->healthMax()));
  EXPECT_EQ(ui.TextAt("Frame/Readouts/Lines/Potions/Health"), "3/10");
  EXPECT_EQ(ui.TextAt("Frame/Readouts/Lines/Potions/Mana"), "0/10");
  EXPECT_EQ(ui.TextAt("Frame/Readouts/Lines/Gold/Value"), "0");
  // Without a local player the frames go away.
  ui.scene.Get<Players>().localPlayer = nullptr;
  ui.Frame();
  EXPECT_FALSE(ui.ShownAt("Frame/Player"));
  EXPECT_FALSE(ui.ShownAt("Frame/Readouts"));
}

TEST(StatusHud, TheDeathPanelCountsDownToTheRespawnButton) {
  SettingsFolder dir;
  PlayerHud ui(dir.file());
  ui.player->SetLooseXp(120);
  ui.player->SetTimerRespawn(ui.now() + 2);
  ui.player->SetHealth(0);
  ui.Frame();
  ASSERT_TRUE(ui.ShownAt("Frame/Death"));
  // Its first frame already reads and looks whole: the panel shows during the frame's update, before
  // its labels and buttons have started.
  EXPECT_EQ(ui.TextAt("Frame/Death/Title"), "You died");
  EXPECT_EQ(ui.TextAt("Frame/Death/Buttons/Revive/Label"), "Revive here");
  const auto& revive = *ui.Find("Frame/Death/Buttons/Revive")->GetComponent<Button>();
  EXPECT_EQ(ui.Find("Frame/Death/Buttons/Revive")->GetComponent<Graphic>()->tint(), revive.normalColor);
  EXPECT_EQ(ui.TextAt("Frame/Death/Lost"), "You lost 120 experience points");
  Slider& wait = *ui.Find("Frame/Death/Wait")->GetComponent<Slider>();
  EXPECT_LT(wait.value, 0.05f);
  EXPECT_FALSE(ui.ShownAt("Frame/Death/Buttons/Respawn"));
  for (int i = 0; i < 125; ++i) ui.Frame();
  EXPECT_EQ(wait.value, 1.f);
  EXPECT_TRUE(ui.ShownAt("Frame/Death/Buttons/Respawn"));
  ui.player->SetHealth(10);
  ui.Frame();
  EXPECT_FALSE(ui.ShownAt("Frame/Death"));
}

TEST(StatusHud, TheMinimapFollowsThePlayerWithItsOwnCameraAndShowsItsPicture) {
  SettingsFolder dir;
  PlayerHud ui(dir.file());
  auto batcher = Batcher::CreateHeadless();
  RenderSystem& render = ui.scene.Get<RenderSystem>();
  render.Attach(batcher.get(), nullptr);
  ui.player->transform().SetPosition({40, 20, 0});
  for (int i = 0; i < 60; ++i) {
    ui.Frame();
    render.Render({1280, 720});
  }
  ASSERT_TRUE(ui.ShownAt("Frame/MiniMap"));
  ASSERT_TRUE(ui.ShownAt("Frame/MiniMap/Map"));
  auto& eye = *ui.Find("Frame/MiniMap/Map/Eye")->GetComponent<CameraComponent>();
  auto& density = *ui.Find("Frame/MiniMap/Map/Eye")->GetComponent<PixelDensityCamera>();
  EXPECT_EQ(eye.camera.cullingMask, UIMiniMap::kMapLayers);
  EXPECT_EQ(density.pixelsToUnitsHorizontal, UIMiniMap::kMapHorizontal);
  EXPECT_EQ(density.pixelsToUnitsVertical, UIMiniMap::kMapVertical);
  // Centred on the player (within a few steps of its snap grid), and drawn into a texture of the
  // picture's pixels that the HUD shows.
  EXPECT_NEAR(eye.transform().position().x, 40, 0.1f);
  EXPECT_NEAR(eye.transform().position().y, 20, 0.1f);
  const Rect& picture = ui.Find("Frame/MiniMap/Map/Picture")->GetComponent<RectTransform>()->rect();
  EXPECT_EQ(eye.targetSize, (glm::ivec2{static_cast<int>(picture.w), static_cast<int>(picture.h)}));
  ASSERT_NE(eye.ownTarget(), nullptr);
  const Sprite* shown = &eye.ownTarget()->sprite();
  const auto& items = ui.canvas->drawList().items;
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const UIDrawItem& item) {
    const UIQuad* q = std::get_if<UIQuad>(&item.what);
    return q && q->sprite == shown;
  }));

  // The map key folds it away, and its camera with it; pressed again, it comes back.
  ui.PressKey(KeyCode::Tab);
  EXPECT_FALSE(ui.ShownAt("Frame/MiniMap/Map"));
  EXPECT_FALSE(eye.isActiveAndEnabled());
  ui.PressKey(KeyCode::Tab);
  EXPECT_TRUE(ui.ShownAt("Frame/MiniMap/Map"));

  // Without a local player it goes, and the camera gets its own mask back.
  ui.scene.Get<Players>().localPlayer = nullptr;
  ui.Frame();
  EXPECT_FALSE(ui.ShownAt("Frame/MiniMap"));
  EXPECT_EQ(eye.camera.cullingMask, ~0u);
}

// At interface scale 2 on a window of 720 rows the canvas has no room for the map between the readouts'
// corner and the action bar: it starts folded, and the map key still opens it. With room it stands
// clear of the readouts and the loot feed.
TEST(StatusHud, OnACanvasTooShortTheMinimapStartsFoldedAndTheMapKeyOpensIt) {
  for (float scale : {1.f, 2.f}) {
    SettingsFolder dir;
    PlayerHud ui(dir.file(), scale);
    ui.Frame();
    const bool room = scale == 1;
    ASSERT_TRUE(ui.ShownAt("Frame/MiniMap")) << scale;
    EXPECT_EQ(ui.ShownAt("Frame/MiniMap/Map"), room) << scale;
    if (room) {
      const Rect& map = ui.Find("Frame/MiniMap")->GetComponent<RectTransform>()->rect();
      const Rect& readouts = ui.Find("Frame/Readouts")->GetComponent<RectTransform>()->rect();
      // The loot feed's column, room for its five entries, lies clear of both.
      const Rect& loot = ui.Find("Frame/Loot")->GetComponent<RectTransform>()->rect();
      EXPECT_FALSE(Overlaps(map, readouts));
      EXPECT_FALSE(Overlaps(loot, map));
      EXPECT_FALSE(Overlaps(loot, readouts));
    }
    ui.PressKey(KeyCode::Tab);
    EXPECT_EQ(ui.ShownAt("Frame/MiniMap/Map"), !room) << scale;
    ui.Frame();
    EXPECT_EQ(ui.ShownAt("Frame/MiniMap/Map"), !room) << scale << ": the key's choice stays";
  }
}

}  // namespace
}  // namespace ambrel::testing
