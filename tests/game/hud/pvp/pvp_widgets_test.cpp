// The PvP controls over a local player: the bounty and the countdowns, the timers' panels, the state
// button's sprite for a state the table does not hold, the arena's notice and call, the battle-royal
// panel, the safe zone's circle in its material, and the viewer camera with the minimap's density.
#include <gtest/gtest.h>

#include <limits>

#include "game/hud/login/startup_settings.h"
#include "game/hud/pvp/pvp_widgets.h"
#include "game/player/player.h"
#include "game/player/pvp_rules.h"
#include "game/world/camera_mmo.h"
#include "game/world/pixel_density_override.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "tests/engine/log_capture.h"
#include "tests/game/hud/hud_stage.h"
#include "tests/support/bare_player.h"

namespace ambrel::testing {
namespace {

// At level 20 the first three killer levels pay 150, 300 and 900 per level: 3000, 6000 and 18000.
// Killer level 0 has a bounty of 0 but an empty label, not "0". The last two rows guard the
// arithmetic: a product beyond 32 bits must stay exact, and one beyond 64 bits must stop at the
// maximum.
TEST(PvpWidgets, TheBountyLabelByPlayerKillerLevel) {
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  const struct {
    int32_t level, pvpLvl;
    int64_t bounty;
    const char* text;
  } cases[] = {
      {20, 0, 0, ""},
      {20, 1, 3000, "3000"},  // level x 150
      {20, 2, 6000, "6000"},  // level x 300
      {20, 3, 18000, "18000"},
      {INT32_MAX, 1, int64_t{INT32_MAX} * 150, "322122547050"},  // past 32 bits, no wrap
      {1000, 60, kMax, "9223372036854775807"},                   // saturates
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PvpBountyLabelValue(c.level, c.pvpLvl), c.bounty) << c.level << " " << c.pvpLvl;
    EXPECT_EQ(PvpBountyText(c.level, c.pvpLvl), c.text) << c.level << " " << c.pvpLvl;
  }
}

// Fractions are dropped, not rounded: 3599.5 stays "59:59" and gains no hour. The hours field
// appears from exactly 3600, and 3725 splits into 3600 + 120 + 5.
TEST(PvpWidgets, CountdownsShowHoursOnlyWhenThereAreHours) {
  EXPECT_EQ(PvpCountdownText(125), "02:05");
  EXPECT_EQ(PvpCountdownText(3599.5), "59:59");
  EXPECT_EQ(PvpCountdownText(3600), "01:00:00");
  EXPECT_EQ(PvpCountdownText(3725), "01:02:05");
}

// With two entries the valid values are 0 and 1. Both the value just past the end and a negative
// one give null, and the log names the table by the label passed in.
TEST(PvpWidgets, ASpriteTableRefusesAValueItDoesNotHold) {
  LogCapture log;
  const Sprite a{}, b{};
  const std::vector<const Sprite*> table{&a, &b};
  EXPECT_EQ(SpriteFor(table, 1, "t"), &b);
  EXPECT_EQ(SpriteFor(table, 2, "t"), nullptr);
  EXPECT_EQ(SpriteFor(table, -1, "t"), nullptr);
  EXPECT_TRUE(log.Has("t: no sprite for the value 2 (the table holds 2)"));
}

// A stage with a local player already in place, so widgets added by a test find it on their first
// frame. Tests create the widgets and wire their references by hand instead of loading the prefab.
struct PvpHud : HudStage {
  Player* player = nullptr;
  explicit PvpHud(const std::filesystem::path& file) : HudStage(file) {
    // Real time reads the scene's own clock, so it advances with Frame() and not with the
    // machine's speed. The lambda captures this, so the stage must not be copied or moved.
    scene.time().SetRealTimeSource([this] { return scene.time().time; });
    scene.Get<NetworkClient>();
    root->AddComponent<UIImage>();  // nothing else here takes the pointer
    player = &MakeBarePlayer(scene, "Ann");
    scene.Get<Players>().localPlayer = player;
    Frame();
  }
  template <typename T>
  T& Add(const std::string& name) {
    return Make(name).AddComponent<T>();
  }
  Text* Label(const std::string& name) { return &Make(name).AddComponent<Text>(); }
};

TEST(PvpWidgets, TheTimerPanelShowsTheOutlawTimeWithItsBountyAndTheCombatTime) {
  SettingsFolder dir;
  PvpHud ui(dir.file());
  auto& timer = ui.Add<UIPvpTimer>("Timer");
  timer.panelPk = &ui.Make("Outlaw");
  timer.panelPvpHit = &ui.Make("Combat");
  timer.textPk = ui.Label("OutlawTime");
  timer.textPvpHit = ui.Label("CombatTime");
  timer.bountyIndicator = ui.Label("Bounty");
  timer.iconPK = &ui.Make("Icon").AddComponent<UIImage>();
  timer.colorLvl2 = Color32{200, 40, 40, 255};
  ui.player->level = 20;
  ui.player->pvpLvl = 2;
  SetPvpTimer(*ui.player, 3725);
  // The combat time is given as a moment on the network clock, 30 seconds ahead, whereas
  // SetPvpTimer above takes a remaining duration.
  ui.player->SetLastPvpHitAttack(ui.player->NetworkTime() + 30);
  ui.Frame();
  EXPECT_EQ(timer.bountyIndicator->text, "6000");
  EXPECT_EQ(timer.iconPK->color, (Color32{200, 40, 40, 255}));
  EXPECT_TRUE(timer.panelPk->activeSelf());
  EXPECT_EQ(timer.textPk->text, "01:02:05");
  EXPECT_TRUE(timer.panelPvpHit->activeSelf());
  // Only the minutes are compared, because the seconds depend on how much time the frame used up.
  EXPECT_EQ(timer.textPvpHit->text.substr(0, 3), "00:");

  ui.player->pvpLvl = 0;
  SetPvpTimer(*ui.player, 0);
  // A moment already past hides the combat panel, just as a zero timer hides the outlaw panel.
  ui.player->SetLastPvpHitAttack(ui.player->NetworkTime() - 1);
  ui.Frame();
  EXPECT_EQ(timer.bountyIndicator->text, "");
  EXPECT_FALSE(timer.panelPk->activeSelf());
  EXPECT_FALSE(timer.panelPvpHit->activeSelf());
}

// The table holds pictures for states 0 and 1. State 7 has none, so the button must keep the last
// good sprite instead of taking the null that the lookup returns.
TEST(PvpWidgets, TheStateButtonKeepsItsPictureForAStateWithoutOne) {
  SettingsFolder dir;
  PvpHud ui(dir.file());
  LogCapture log;
  const Sprite peaceful{}, war{};
  auto& button = ui.Add<UIPvpButton>("State");
  button.image = &ui.Make("Icon").AddComponent<UIImage>();
  button.sprites = {&peaceful, &war};
  ui.player->SetPvpState(1);
  ui.Frame();
  EXPECT_EQ(button.image->sprite, &war);
  ui.player->SetPvpState(7);
  ui.Frame();
  EXPECT_EQ(button.image->sprite, &war);
  EXPECT_TRUE(log.Has("UIPvpButton.sprites: no sprite for the value 7"));
}

TEST(PvpWidgets, TheArenaCallIsAcceptedOnlyWhileOneCalls) {
  SettingsFolder dir;
  PvpHud ui(dir.file());
  ArenaCalls& calls = ui.scene.Get<ArenaCalls>();
  auto& button = ui.Add<UIButtonArenaPvp>("Arena");
  button.notificationOk = &ui.Make("Notice");
  GameObject& panel = ui.Make("Call");
  // Inactive before the component is added: enabling the panel is what accepts a call, and that
  // must wait for the SetActive(true) below.
  panel.SetActive(false);
  panel.AddComponent<UICallArena>();
  ui.Frame();
  EXPECT_FALSE(button.notificationOk->activeSelf());

  calls.arenaIsCalling = true;
  ui.Frame();
  EXPECT_TRUE(button.notificationOk->activeSelf());
  panel.SetActive(true);
  EXPECT_FALSE(calls.arenaIsCalling) << "opening the panel accepts the call";
  ui.Frame();
  EXPECT_FALSE(button.notificationOk->activeSelf());

  // No frame runs between the signal and the check, so the panel must close inside the Emit
  // itself.
  calls.callFailed.Emit();
  EXPECT_FALSE(panel.activeSelf()) << "a failed call closes the panel";

  // The widget sits on a holder apart from the panel it switches, so the holder stays active while
  // the panel is hidden and can show it again.
  auto& queue = ui.Add<UIArenaButton>("QueueHolder");
  queue.panel = &ui.Make("Queue");
  queue.panel->SetActive(false);
  ui.player->SetInQueueForArena(true);
  ui.Frame();
  EXPECT_TRUE(queue.panel->activeSelf());
  ui.player->SetInQueueForArena(false);
  ui.Frame();
  EXPECT_FALSE(queue.panel->activeSelf());
}

TEST(PvpWidgets, TheBattleRoyalPanelOpensResetInTheZoneAndFeedsItsLines) {
  SettingsFolder dir;
  PvpHud ui(dir.file());
  auto& br = ui.Add<UIBattleRoyal>("BattleRoyal");
  br.panel = &ui.Make("Panel");
  br.panel->SetActive(false);
  br.textAlive = ui.Label("Alive");
  br.textKill = {ui.Label("Kill0"), ui.Label("Kill1"), ui.Label("Kill2")};
  ui.Frame();
  EXPECT_FALSE(br.panel->activeSelf());
  ui.player->_flagArea = eZoneType::BattleRoyal;  // as the zone hook keeps the server's set
  ui.Frame();
  ASSERT_TRUE(br.panel->activeSelf());
  EXPECT_EQ(br.textAlive->text, "Alive: -/-");
  // The label must change within this call; no frame follows before the check.
  ui.scene.Get<BattleRoyalViews>().updateAlive(7, 30);
  EXPECT_EQ(br.textAlive->text, "Alive: 7/30");
  br.AddKill("Ann", "Bob");
  br.AddKill("Cleo", "Ann");
  EXPECT_EQ(br.textKill[0]->text, "Cleo kill Ann");
  EXPECT_EQ(br.textKill[1]->text, "Ann kill Bob");
  EXPECT_EQ(br.textKill[2]->text, "");
  ui.player->_flagArea = eZoneType::None;
  ui.Frame();
  EXPECT_FALSE(br.panel->activeSelf());
}

TEST(PvpWidgets, TheSafeZoneShrinksInItsMaterialAndAResetEndsTheMove) {
  SettingsFolder dir;
  PvpHud ui(dir.file());
  GameObject& zone = ui.scene.CreateObject("SafeZone");
  zone.AddComponent<SpriteRenderer>();
  auto& visual = zone.AddComponent<VisualSafeArea>();
  visual.offset = {0.5f, 0.25f};
  ui.Frame();
  const float s = VisualSafeArea::kWorldScale;
  // The shown vector holds the centre in x and y, as offset plus scaled position, and the radius
  // in z. The idle radius of 2 is the exception that is not multiplied by the world scale.
  EXPECT_EQ(visual.shown(), Vec4(0.5f, 0.25f, 2, 0)) << "idle at radius 2, unscaled, on the offset";
  EXPECT_EQ(ui.scene.Get<BattleRoyalViews>().safeArea, &visual.circle());

  // The last argument acts as a speed in units per second: the centre covers 40 units in 4
  // seconds, while the radius shrinks by 50 in 5 seconds.
  visual.UpdateVisualWithTimer(100, {0, 0}, 50, {40, 0}, 10);
  EXPECT_EQ(visual.shown(), Vec4(0.5f, 0.25f, 100 * s, 0));
  for (int i = 0; i < 4 * 60 + 2; ++i) ui.Frame();  // a frame or two for rounding
  EXPECT_NEAR(visual.shown().x, 0.5f + 40 * s, 1e-6) << "the centre arrives after 4 s";
  // The two move independently: when the centre arrives, the radius is only down to about 60 of
  // its way to 50.
  EXPECT_GT(visual.shown().z, 50 * s);
  for (int i = 0; i < 60; ++i) ui.Frame();
  EXPECT_NEAR(visual.shown().z, 50 * s, 1e-6) << "the radius after 5 s";

  // A negative target radius is no move at all: the circle jumps to its fixed size at once and
  // reports that it is not moving.
  visual.UpdateVisualWithTimer(50, {0, 0}, -1, {0, 0}, 10);
  EXPECT_EQ(visual.shown(), Vec4(0.5f, 0.25f, 42 * s, 0)) << "a negative radius: 42 at the origin";
  EXPECT_FALSE(visual.circle().moving());

  // Shrinking from 80 to 10 at this speed takes 7 seconds, so the reset after one frame interrupts
  // a live move. The ten frames that follow would expose a move that kept writing to the material.
  visual.UpdateVisualWithTimer(80, {0, 0}, 10, {0, 0}, 10);
  ui.Frame();
  visual.ResetRedArea();
  for (int i = 0; i < 10; ++i) ui.Frame();
  EXPECT_EQ(visual.shown(), Vec4(0.5f, 0.25f, 2, 0)) << "the reset stays";
}

TEST(PvpWidgets, TheViewerLooksAwayUntilThePlayerWalksOffAndTheMinimapMayCloseFirstOrLast) {
  SettingsFolder dir;
  PvpHud ui(dir.file());
  GameObject& camera = ui.scene.CreateObject("MainCamera");
  auto& density = camera.AddComponent<PixelDensityCamera>();
  auto& follow = camera.AddComponent<CameraMMO2D>();
  density.pixelsToUnitsHorizontal = density.pixelsToUnitsVertical = 16;
  // The viewer and the minimap both override the same camera density, so both closing orders are
  // tried. Whichever closes last must bring back the original 16, which the second pass also
  // relies on as its starting value.
  for (bool minimapFirst : {true, false}) {
    GameObject& viewerObject = ui.Make("Viewer");
    // Kept inactive until its density and position are set, because the viewer acts on them as
    // soon as it is enabled.
    viewerObject.SetActive(false);
    auto& viewer = viewerObject.AddComponent<UICameraViewer>();
    viewer.pixelDensity = &density;
    viewer.position = {40, 12};
    GameObject& mapObject = ui.Make("Map");
    mapObject.SetActive(false);
    mapObject.AddComponent<UIMiniMap>().pixelDensity = &density;

    // The walking distance counts from where the player stands when the viewer opens, not from the
    // viewed point: x = 11.9 is 1.9 units away and keeps it open, x = 12.1 is 2.1 and closes it.
    ui.player->transform().SetPosition({10, 10, 0});
    viewerObject.SetActive(true);
    EXPECT_EQ(density.pixelsToUnitsHorizontal, UICameraViewer::kHorizontal);
    EXPECT_EQ(density.pixelsToUnitsVertical, UICameraViewer::kVertical);
    ASSERT_TRUE(follow.target);
    EXPECT_EQ(Vec2(follow.target->transform().position()), Vec2(40, 12)) << "the camera aims at the point";
    mapObject.SetActive(true);
    ui.player->transform().SetPosition({11.9f, 10, 0});
    ui.Frame();
    EXPECT_TRUE(viewerObject.activeSelf()) << "within 2 units";
    if (minimapFirst) mapObject.SetActive(false);
    ui.player->transform().SetPosition({12.1f, 10, 0});
    ui.Frame();
    EXPECT_FALSE(viewerObject.activeSelf()) << "just over 2 units away";
    // With the viewer gone first, the density must belong to the open minimap and not drop back to
    // 16 yet.
    if (!minimapFirst) {
      EXPECT_EQ(density.pixelsToUnitsHorizontal, UIMiniMap::kMapHorizontal) << "the minimap's, still open";
      mapObject.SetActive(false);
    }
    EXPECT_EQ(density.pixelsToUnitsHorizontal, 16);
    EXPECT_EQ(density.pixelsToUnitsVertical, 16);
    EXPECT_FALSE(follow.target) << "the camera follows the player again";
  }
}

}  // namespace
}  // namespace ambrel::testing
