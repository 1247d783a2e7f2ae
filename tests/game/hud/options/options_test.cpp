// The options windows as a player uses them: the fresh store's defaults, each box through the hit test,
// the game settings, the sound levels, the frame rate, the language, and a key rebound that survives a
// restart.
#include <gtest/gtest.h>

#include "engine/input/actions.h"
#include "engine/time/time.h"
#include "game/hud/actions/action_controls.h"
#include "game/hud/common/localized_text.h"
#include "game/hud/login/startup_settings.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/game/hud/hud_stage.h"
#include "tests/support/bare_player.h"

namespace ambrel::testing {
namespace {

TEST(Options, AFreshStoreGivesEveryReaderItsDefault) {
  SettingsFolder dir;
  HudStage ui(dir.file());
  ApplyStartupSettings(ui.scene, ui.settings());
  Audio& audio = ui.scene.Get<Audio>();
  for (MixerGroup g : {MixerGroup::kMusic, MixerGroup::kEffects, MixerGroup::kInterface}) {
    EXPECT_EQ(audio.level(g), 20.f);
  }
  EXPECT_FALSE(audio.paused());
  EXPECT_EQ(ui.scene.time().targetFrameRate, 60);
  const GameSwitches& g = ui.scene.Get<GameSwitches>();
  EXPECT_TRUE(g.zoom);
  EXPECT_TRUE(g.guildName);
  EXPECT_TRUE(g.joystickPanel);
  EXPECT_EQ(KeyBinds(ui.scene).KeyOf("PickUp"), KeyCode::Space);

  ui.windows().Open("@windows/options/options");
  ui.Frame();
  const struct {
    const char* row;
    bool on;
  } marks[] = {{"Left/Sound", true},        {"Left/Joystick", true},    {"Left/Fps", true},
               {"Left/Readout", false},     {"Left/GuildNames", true},  {"Left/Portrait", false},
               {"Right/Loot", true},        {"Right/Zoom", true},       {"Right/OldDamage", true},
               {"Right/MageDirect", false}, {"Right/HealthBars", true}, {"Right/FloatingChat", true}};
  for (const auto& m : marks) {
    EXPECT_EQ(ui.ShownAt(std::string("Options/Body/") + m.row + "/Box/On"), m.on) << m.row;
  }
}

TEST(Options, MixerStepsAndStoredValuesOutOfRangeAreClamped) {
  const std::pair<int, float> steps[] = {{0, -80}, {1, -4}, {2, 2}, {3, 8}, {4, 14}, {5, 20}};
  // Single precision, as the mixer takes it: step 5 is 20 within a float step.
  for (auto [step, db] : steps) EXPECT_FLOAT_EQ(MixerDecibels(step), db) << step;

  SettingsFolder dir;
  HudStage ui(dir.file());
  SettingsStore& s = ui.settings();
  s.SetInt("soundLevel", 9);
  s.SetInt("sfxLevel", -3);
  s.SetInt("Language", 7);
  s.SetInt("Sound", 0);
  s.SetInt("Joystick", 0);
  ApplyStartupSettings(ui.scene, s);
  Audio& audio = ui.scene.Get<Audio>();
  EXPECT_EQ(audio.level(MixerGroup::kMusic), 20.f);
  EXPECT_EQ(audio.level(MixerGroup::kEffects), -80.f);
  EXPECT_EQ(ui.scene.Get<InterfaceLanguage>().language, Language::Portuguese);
  // The stored sound and joystick choices hold from the start.
  EXPECT_TRUE(audio.paused());
  EXPECT_FALSE(ui.scene.Get<GameSwitches>().joystickPanel);
  s.SetInt("Language", -1);
  ApplyStartupSettings(ui.scene, s);
  EXPECT_EQ(ui.scene.Get<InterfaceLanguage>().language, Language::English);
}

// The on-screen joystick follows the stored choice from the start, and its box shows and hides it.
TEST(Options, TheJoystickFollowsTheStoredChoiceAndItsBox) {
  SettingsFolder dir;
  HudStage ui(dir.file(), BuildKind::kAndroid);
  ui.settings().SetInt("Joystick", 0);
  ApplyStartupSettings(ui.scene, ui.settings());
  GameObject& stick = ui.Make("Joystick");
  ui.Make("Holder").AddComponent<UIJoystick>().panel = &stick;
  ui.Frame();
  EXPECT_FALSE(stick.activeSelf());
  ui.windows().Open("@windows/options/options");
  ui.Frame();
  EXPECT_FALSE(ui.ShownAt("Options/Body/Left/Joystick/Box/On"));
  ui.Click("Options/Body/Left/Joystick/Box");
  EXPECT_TRUE(stick.activeSelf());
  EXPECT_EQ(ui.settings().GetInt("Joystick", -1), 1);
  ui.Click("Options/Body/Left/Joystick/Box");
  EXPECT_FALSE(stick.activeSelf());
}

// The zoom box brings the world's camera closer or takes it back out, with no restart.
TEST(Options, TheZoomBoxMovesTheWorldsCamera) {
  SettingsFolder dir;
  HudStage ui(dir.file());
  ApplyStartupSettings(ui.scene, ui.settings());
  GameObject& eye = ui.Make("MainCamera");
  auto& camera = eye.AddComponent<CameraComponent>();
  auto& density = eye.AddComponent<PixelDensityCamera>();
  density.pixelsToUnitsHorizontal = density.pixelsToUnitsVertical = 16;
  ui.scene.Get<Players>().camera = &camera;
  ui.scene.Find<Prefabs>()->Instantiate("@windows/hud/status", &ui.root->transform());
  ui.Frame();
  ui.Frame();
  const float close = camera.camera.orthographicSize;
  ui.windows().Open("@windows/options/options");
  ui.Frame();
  // The box sets the switch after the camera has sized itself this frame: the next one shows it.
  ui.Click("Options/Body/Right/Zoom/Box");
  ui.Frame();
  ui.Frame();
  EXPECT_FLOAT_EQ(camera.camera.orthographicSize, close * 16 / 6);
  ui.Click("Options/Body/Right/Zoom/Box");
  ui.Frame();
  ui.Frame();
  EXPECT_FLOAT_EQ(camera.camera.orthographicSize, close);
}

TEST(Options, EachBoxFlipsStoresAndAppliesItsOption) {
  SettingsFolder dir;
  HudStage ui(dir.file());
  ApplyStartupSettings(ui.scene, ui.settings());
  ui.windows().Open("@windows/options/options");
  ui.Frame();
  GameSwitches& g = ui.scene.Get<GameSwitches>();
  const struct {
    const char* row;
    const char* key;
    bool* flag;
  } boxes[] = {{"Left/GuildNames", "GuildName", &g.guildName},
               {"Right/Loot", "ShowLoot", &g.showLoot},
               {"Right/Zoom", "Zoom", &g.zoom},
               {"Right/OldDamage", "OldDamage", &g.oldDamage},
               {"Right/MageDirect", "mageDirect", &g.mageDirect},
               {"Left/Readout", "ShowFps", &g.showFps},
               {"Right/HealthBars", "ShowHealthBar", &g.showHealthBar},
               {"Left/Portrait", "Vertical", &g.allowPortrait}};
  for (const auto& b : boxes) {
    const std::string box = std::string("Options/Body/") + b.row + "/Box";
    const bool before = ui.ShownAt(box + "/On");
    ui.Click(box);
    EXPECT_EQ(ui.ShownAt(box + "/On"), !before) << b.row;
    EXPECT_EQ(ui.settings().GetInt(b.key, -1), before ? 0 : 1) << b.row;
    EXPECT_EQ(*b.flag, !before) << b.row;
  }
  // Sound pauses the mixer and says so.
  ui.Click("Options/Body/Left/Sound/Box");
  EXPECT_TRUE(ui.scene.Get<Audio>().paused());
  EXPECT_EQ(ui.settings().GetInt("Sound", -1), 0);
  EXPECT_FALSE(ui.ShownAt("Options/Body/Left/Sound/Box/On"));
  // The language buttons switch every label at once and keep the choice.
  ui.Click("Options/Language/Espanol");
  ui.Frame();
  EXPECT_EQ(ui.TextAt("Options/Body/Right/Loot/Label"), "Botín recogido");
  EXPECT_EQ(ui.settings().GetInt("Language", -1), 1);
}

TEST(Options, TheGameSettingsOpenFromTheOptionsAndEachBoxStoresAtOnce) {
  SettingsFolder dir;
  HudStage ui(dir.file());
  ApplyStartupSettings(ui.scene, ui.settings());
  Player& ann = MakeBarePlayer(ui.scene, "Ann");
  ui.scene.Get<Players>().localPlayer = &ann;
  ui.windows().Open("@windows/options/options");
  ui.Frame();
  ui.Click("Options/More/Game");
  ui.Frame();
  ASSERT_TRUE(ui.windows().IsOpen("@windows/options/settings"));
  GameSwitches& g = ui.scene.Get<GameSwitches>();
  const struct {
    const char* row;
    const char* key;
    bool* flag;
  } boxes[] = {{"MonsterNames", "ShowMonsterName", &g.showMonsterName},
               {"MonsterLevels", "ShowMonsterLevel", &g.showMonsterLevel},
               {"MonsterBuffs", "ShowMonsterBuff", &g.showMonsterBuff},
               {"PlayerBuffs", "ShowPlayerBuff", &g.showPlayerBuff},
               {"AutoAttack", "AutoAttack", &g.showAutoAttack}};
  for (const auto& b : boxes) {
    const std::string box = std::string("Settings/Rows/") + b.row + "/Box";
    ASSERT_TRUE(ui.ShownAt(box + "/On")) << b.row;  // on in a fresh store
    ui.Click(box);
    ui.Frame();
    EXPECT_FALSE(*b.flag) << b.row;
    EXPECT_EQ(ui.settings().GetInt(b.key, -1), 0) << b.row;
    EXPECT_FALSE(ui.ShownAt(box + "/On")) << b.row;
    EXPECT_TRUE(ui.ShownAt(box + "/Off")) << b.row;
  }
  ui.Click("Settings/Rows/Sound/Box");
  ui.Frame();
  EXPECT_TRUE(ui.scene.Get<Audio>().paused());
  EXPECT_TRUE(ui.ShownAt("Settings/Rows/Sound/Box/Off"));
  // It closes once the player has left the world.
  ui.scene.Get<Players>().localPlayer = nullptr;
  ui.Frame();
  EXPECT_FALSE(ui.ShownAt("Settings"));
}

TEST(Options, TheFrameRateAlternatesByBuild) {
  for (auto [kind, other] : {std::pair{BuildKind::kDesktop, 120}, std::pair{BuildKind::kAndroid, 30}}) {
    SettingsFolder dir;
    HudStage ui(dir.file(), kind);
    ui.windows().Open("@windows/options/options");
    ui.Frame();
    ui.Click("Options/Body/Left/Fps/Box");
    EXPECT_EQ(ui.scene.time().targetFrameRate, other);
    EXPECT_EQ(ui.settings().GetInt("FpsValue", 0), other);
    EXPECT_FALSE(ui.ShownAt("Options/Body/Left/Fps/Box/On"));
    ui.Click("Options/Body/Left/Fps/Box");
    EXPECT_EQ(ui.scene.time().targetFrameRate, 60);
    EXPECT_TRUE(ui.ShownAt("Options/Body/Left/Fps/Box/On"));
  }
}

TEST(Options, SoundLevelsStepWithinZeroToFive) {
  SettingsFolder dir;
  HudStage ui(dir.file());
  ui.windows().Open("@windows/options/sound");
  ui.Frame();
  auto pips = [&](const std::string& row) {
    int shown = 0;
    for (int i = 0; i < 5; ++i)
      shown += ui.ShownAt("SoundLevels/Body/" + row + "/Pips/Pip" + std::to_string(i) + "/Fill");
    return shown;
  };
  EXPECT_EQ(pips("Music"), 5);
  ui.Click("SoundLevels/Body/Music/More");  // a fresh store is already at the top
  EXPECT_EQ(ui.settings().GetInt("soundLevel", -1), 5);
  ui.Click("SoundLevels/Body/Music/Less");
  EXPECT_EQ(ui.settings().GetInt("soundLevel", -1), 4);
  for (int i = 0; i < 6; ++i) ui.Click("SoundLevels/Body/Effects/Less");
  ui.Frame();
  EXPECT_EQ(ui.settings().GetInt("sfxLevel", -1), 0);
  EXPECT_EQ(pips("Music"), 4);
  EXPECT_EQ(pips("Effects"), 0);
  Audio& audio = ui.scene.Get<Audio>();
  EXPECT_EQ(audio.level(MixerGroup::kMusic), 14.f);
  EXPECT_EQ(audio.level(MixerGroup::kEffects), -80.f);
  EXPECT_EQ(audio.level(MixerGroup::kInterface), 20.f);
}

TEST(KeyBindings, AKeyReboundThroughTheWindowWalksAndSurvivesARestart) {
  SettingsFolder dir;
  {
    HudStage ui(dir.file());
    ui.windows().Open("@windows/options/keys");
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(ui.TextAt("KeyBindings/Body/Left/Up/Key/Label"), "Up");
    ui.Click("KeyBindings/Body/Left/Up/Key");
    EXPECT_TRUE(ui.ShownAt("KeyBindings/Waiting"));
    ui.PressKey(KeyCode::W);
    EXPECT_FALSE(ui.ShownAt("KeyBindings/Waiting"));
    ui.Frame();
    EXPECT_EQ(ui.TextAt("KeyBindings/Body/Left/Up/Key/Label"), "W");
    EXPECT_EQ(ui.settings().GetInt("KeyUp", 0), static_cast<int>(KeyCode::W));
    // Walking up now answers to W, no longer to the arrow.
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.key = KeyCode::W;
    ui.scene.Get<Input>().Inject(down);
    ui.Frame();
    EXPECT_TRUE(KeyBinds(ui.scene).Held("Up"));
    // Other keys pressed later change nothing more.
    ui.PressKey(KeyCode::Q);
    EXPECT_EQ(KeyBinds(ui.scene).KeyOf("Up"), KeyCode::W);
  }
  HudStage again(dir.file());
  EXPECT_EQ(KeyBinds(again.scene).KeyOf("Up"), KeyCode::W);
  EXPECT_EQ(KeyBinds(again.scene).KeyOf("Down"), KeyCode::Down);
}

/// A shortcut on the map key that opens the sound levels window.
UIOpenOnShortCut& MapShortcutToTheSoundWindow(HudStage& ui) {
  auto& shortcut = ui.Make("Shortcut").AddComponent<UIOpenOnShortCut>();
  shortcut.keyBind = static_cast<int>(KeyBind::Map);
  shortcut.window = "@windows/options/sound";
  return shortcut;
}

// The key being bound is the capture's alone: pressed while the window waits, it neither opens the
// window its old binding opens nor reaches any other action; closing the window ends the capture.
TEST(KeyBindings, TheKeyBeingBoundFiresNothingElse) {
  SettingsFolder dir;
  HudStage ui(dir.file());
  MapShortcutToTheSoundWindow(ui);
  ui.windows().Open("@windows/options/keys");
  ui.Frame();
  ui.Click("KeyBindings/Body/Left/Up/Key");
  ui.PressKey(KeyCode::Tab);
  EXPECT_EQ(KeyBinds(ui.scene).KeyOf("Up"), KeyCode::Tab);
  EXPECT_FALSE(ui.windows().IsOpen("@windows/options/sound"));
  // Once bound, the keys speak to the game again.
  ui.PressKey(KeyCode::Tab);
  EXPECT_TRUE(ui.windows().IsOpen("@windows/options/sound"));
  ui.windows().Close("@windows/options/sound");
  ui.Frame();

  ui.Click("KeyBindings/Body/Left/Down/Key");
  ui.windows().Close("@windows/options/keys");
  ui.Frame();
  ui.PressKey(KeyCode::Tab);
  EXPECT_EQ(KeyBinds(ui.scene).KeyOf("Down"), KeyCode::Down);
  EXPECT_TRUE(ui.windows().IsOpen("@windows/options/sound"));
}

TEST(KeyBindings, AShortcutTogglesItsWindowUnlessThePlayerTypes) {
  SettingsFolder dir;
  HudStage ui(dir.file());
  UIOpenOnShortCut& shortcut = MapShortcutToTheSoundWindow(ui);
  ui.PressKey(KeyCode::Tab);
  EXPECT_TRUE(ui.windows().IsOpen("@windows/options/sound"));
  ui.PressKey(KeyCode::Tab);
  EXPECT_FALSE(ui.windows().IsOpen("@windows/options/sound"));
  shortcut.keyBind = 0;  // no binding: nothing
  ui.PressKey(KeyCode::Tab);
  EXPECT_FALSE(ui.windows().IsOpen("@windows/options/sound"));
}

}  // namespace
}  // namespace ambrel::testing
