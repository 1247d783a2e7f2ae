/*
 * Applies and stores the player's options. A button changes the live state, in GameSwitches, Audio
 * or the scene's time, and writes the same value to the settings store through Store. UIConfig
 * sets its marks when enabled and after each click, while UISettings and UISoundConfig redraw
 * theirs in Update and so also follow changes made elsewhere. Nothing here loads GameSwitches from
 * the store; the marks of UIConfig are read from it, so both must be written together.
 */
#include "game/hud/options/ui_config.h"

#include "engine/audio/audio.h"
#include "engine/content/registry.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/windows.h"
#include "game/hud/actions/action_controls.h"
#include "game/hud/common/localized_text.h"
#include "game/hud/common/show.h"
#include "game/hud/login/startup_settings.h"
#include "game/model/entity/entity.h"
#include "game/player/player.h"

namespace ambrel {

SettingsStore* Settings(Scene& scene) { return scene.Find<SettingsStore>(); }

void Store(Scene& scene, std::string_view key, int value) {
  if (SettingsStore* s = Settings(scene)) s->SetInt(key, value);
}

namespace {

// Without a store every option reads as its fallback, so the windows still show sensible marks.
int Read(Scene& scene, std::string_view key, int fallback) {
  const SettingsStore* s = Settings(scene);
  return s ? s->GetInt(key, fallback) : fallback;
}

bool SoundPlays(Scene& scene) { return !scene.Get<Audio>().paused(); }

/// Every player's health-bar holders follow the option.
void ApplyHealthBars(Scene& scene, bool shown);

}  // namespace

// The pause state is what gets inverted, not the stored value; the store then follows it, 0 for
// paused and 1 for playing.
void ToggleSound(Scene& scene) {
  Audio& audio = scene.Get<Audio>();
  audio.SetPaused(!audio.paused());
  Store(scene, "Sound", audio.paused() ? 0 : 1);
}

// --- UIConfig

void UIConfig::OnEnable() {
  Scene& s = scene();
  // The fallback is the option's state before it was ever stored: 1 shows the mark, 0 hides it.
  // Only marks change here, no switch is applied.
  auto refresh = [&](Ref<GameObject>& indicator, std::string_view key, int fallback) {
    ambrel::Show(indicator, Read(s, key, fallback) > 0);
  };
  refresh(activeSound, "Sound", 1);
  refresh(activeJoystick, "Joystick", 1);
  // Taken from the live frame rate rather than from "FpsValue", so the mark tells what is in
  // force.
  ambrel::Show(active60Fps, s.time().targetFrameRate == kFrameRate);
  refresh(activeInfosPingFps, "ShowFps", 0);
  refresh(activeVertical, "Vertical", 0);
  refresh(activeLoot, "ShowLoot", 1);
  refresh(activeZoom, "Zoom", 1);
  refresh(activeOldDamage, "OldDamage", 1);
  refresh(activeShowHealthBar, "ShowHealthBar", 1);
  refresh(activeMageDirect, "mageDirect", 0);
  refresh(activeChat, "ShowChat", 1);
  refresh(activeGuildName, "GuildName", 1);
  // Refreshed like the others, so the mark never disagrees with the stored choice.
  refresh(activeFloatingChat, "FloatingChat", 1);
}

// The indicator's visibility is the current state, so OnEnable must have set it from the store
// first. A hidden mark gives on = true, stores 1 and becomes visible. Callers must copy the
// returned value into the live switch themselves.
bool UIConfig::Flip(Ref<GameObject>& indicator, std::string_view key) {
  const bool on = !Shown(indicator);
  Store(scene(), key, on ? 1 : 0);
  ambrel::Show(indicator, on);
  return on;
}

void UIConfig::Sound() {
  ToggleSound(scene());
  // Read back from Audio, as ToggleSound has already flipped it.
  ambrel::Show(activeSound, SoundPlays(scene()));
}

void UIConfig::Joystick() {
  const bool on = Flip(activeJoystick, "Joystick");
  scene().Get<GameSwitches>().joystickPanel = on;
  // The holder's panel is the joystick itself; a window of its own file finds the scene's holder.
  UIJoystick* holder = uiJoystick ? uiJoystick->GetComponent<UIJoystick>() : UIJoystick::Find(scene());
  if (holder) {
    ambrel::Show(holder->panel, on);
  } else {
    // No UIJoystick was found, so the referenced object itself is shown or hidden.
    ambrel::Show(uiJoystick, on);
  }
}

// Alternates between 60 and one other rate: 60, 120, 60 on a desktop and 60, 30, 60 elsewhere. Any
// rate other than 60 goes back to 60. A scene without a Platform counts as a desktop.
void UIConfig::FPS() {
  int& rate = scene().time().targetFrameRate;
  const Platform* platform = scene().Find<Platform>();
  const bool desktop = !platform || platform->kind() == BuildKind::kDesktop;
  rate = rate == kFrameRate ? (desktop ? kDesktopHighFrameRate : kPhoneLowFrameRate) : kFrameRate;
  Store(scene(), "FpsValue", rate);
  ambrel::Show(active60Fps, rate == kFrameRate);
}

void UIConfig::ShowFPS() {
  const bool on = Flip(activeInfosPingFps, "ShowFps");
  scene().Get<GameSwitches>().showFps = on;
  ambrel::Show(uiFps, on);
}

void UIConfig::ShowChat() {
  const bool on = Flip(activeChat, "ShowChat");
  scene().Get<GameSwitches>().showChat = on;
  ambrel::Show(uiChat, on);
}

void UIConfig::ShowGuildName() { scene().Get<GameSwitches>().guildName = Flip(activeGuildName, "GuildName"); }
void UIConfig::ActiveLoot() { scene().Get<GameSwitches>().showLoot = Flip(activeLoot, "ShowLoot"); }
void UIConfig::ActiveZoom() { scene().Get<GameSwitches>().zoom = Flip(activeZoom, "Zoom"); }
void UIConfig::ActiveOldDamage() {
  scene().Get<GameSwitches>().oldDamage = Flip(activeOldDamage, "OldDamage");
}
void UIConfig::ActiveFloatingChat() {
  scene().Get<GameSwitches>().floatingChat = Flip(activeFloatingChat, "FloatingChat");
}
// The key starts in lower case, unlike the others, and must match the one OnEnable reads.
void UIConfig::ActiveMageDirect() {
  scene().Get<GameSwitches>().mageDirect = Flip(activeMageDirect, "mageDirect");
}
void UIConfig::ActiveVertical() {
  scene().Get<GameSwitches>().allowPortrait = Flip(activeVertical, "Vertical");
}

void UIConfig::ActiveShowHealthBar() {
  const bool on = Flip(activeShowHealthBar, "ShowHealthBar");
  // Holders enabled later read this switch in UIOptionHideHealthBar::OnEnable; ApplyHealthBars
  // only reaches the players online now.
  scene().Get<GameSwitches>().showHealthBar = on;
  ApplyHealthBars(scene(), on);
}

namespace {

void ApplyHealthBars(Scene& scene, bool shown) {
  for (Entity* e : scene.Get<Entities>().onlineEntity) {
    // Other entities keep their bars: the option concerns players alone.
    if (e->kind() != EntityKind::Player) continue;
    if (auto* holder = e->gameObject().GetComponentInChildren<UIOptionHideHealthBar>(true)) {
      ambrel::Show(holder->panel, shown);
    }
  }
}

}  // namespace

// The number is cast unchecked, so it must be a valid Language value; the buttons pass 0 to 2. The
// first-run pop-up writes the same "Language" key.
void UIConfig::SelectLanguage(int language) {
  scene().Get<InterfaceLanguage>().language = static_cast<Language>(language);
  Store(scene(), "Language", language);
}

void UIWindowButton::Toggle() {
  if (!window.empty()) scene().Get<Windows>().Toggle(window);
}

// --- UISettings

void UISettings::Show() { ambrel::Show(panel, true); }
void UISettings::Mute() { ToggleSound(scene()); }

namespace {
// The flag refers to the live switch, so readers of GameSwitches see the change at once, even when
// no store exists to keep it.
void FlipStored(Scene& scene, bool& flag, std::string_view key) {
  flag = !flag;
  Store(scene, key, flag ? 1 : 0);
}
}  // namespace

// The monster toggles would refresh the monsters' labels here; the labels read the switches themselves.
void UISettings::ShowMonsterName() {
  FlipStored(scene(), scene().Get<GameSwitches>().showMonsterName, "ShowMonsterName");
}
void UISettings::ShowMonsterLevel() {
  FlipStored(scene(), scene().Get<GameSwitches>().showMonsterLevel, "ShowMonsterLevel");
}
void UISettings::ShowMonsterBuff() {
  FlipStored(scene(), scene().Get<GameSwitches>().showMonsterBuff, "ShowMonsterBuff");
}
void UISettings::ShowPlayerBuff() {
  FlipStored(scene(), scene().Get<GameSwitches>().showPlayerBuff, "ShowPlayerBuff");
}
// The stored key is "AutoAttack" although the switch is named showAutoAttack.
void UISettings::AutoAttack() {
  FlipStored(scene(), scene().Get<GameSwitches>().showAutoAttack, "AutoAttack");
}

// Closes the panel whenever there is no local player, and skips the marks while it is hidden. The
// toggles above therefore leave the marks alone: the next Update redraws them.
void UISettings::Update() {
  if (!scene().Get<Players>().localPlayer) {
    ambrel::Show(panel, false);
    return;
  }
  if (!Shown(panel)) return;
  const GameSwitches& g = scene().Get<GameSwitches>();
  // Exactly one mark of a pair is meant to show: flag true shows the first and hides the second.
  auto pair = [](Ref<GameObject>& on, Ref<GameObject>& off, bool flag) {
    ambrel::Show(on, flag);
    ambrel::Show(off, !flag);
  };
  pair(soundOn, soundOff, SoundPlays(scene()));
  pair(monsterNameOn, monsterNameOff, g.showMonsterName);
  pair(monsterLevelOn, monsterLevelOff, g.showMonsterLevel);
  // These two marks are optional, and the pair is skipped unless both are set.
  if (autoAttackOn && autoAttackOff) pair(autoAttackOn, autoAttackOff, g.showAutoAttack);
  pair(monsterBuffOn, monsterBuffOff, g.showMonsterBuff);
  pair(playerBuffOn, playerBuffOff, g.showPlayerBuff);
  pair(builderOn, builderOff, showBuilder);
}

// --- Sound

void UISoundButton::ButtonClick() {
  ToggleSound(scene());
  Refresh();
}

void UISoundButton::Refresh() {
  // Refreshed only on Start and on its own click, so a mute from another window does not change
  // this picture until then.
  if (soundImage) soundImage->sprite = SoundPlays(scene()) ? soundOn : SoundOff;
}

// Only stores the new level; Update reads it back and applies it to the mixer and the pips. From a
// missing level, one step down gives 5 - 1 = 4, and one step up gives 6, which is clamped to 5.
void UISoundConfig::Step(std::string_view key, int by) {
  // A missing level counts as full; a stored one outside 0..5 is brought back within it.
  const int level = ClampStep(Read(scene(), key, kMaxStep) + by);
  Store(scene(), key, level);
}

void UISoundConfig::Update() {
  // Ties each stored key to its mixer group and its row of pips; the names of the rows say nothing
  // of the sound they show.
  const struct {
    std::string_view key;
    MixerGroup group;
    Ref<GameObject>& pips;
  } rows[] = {{"soundLevel", MixerGroup::kMusic, transformHorizontal},
              {"sfxLevel", MixerGroup::kEffects, transformVertical},
              {"UILevel", MixerGroup::kInterface, transformInterface}};
  Audio& audio = scene().Get<Audio>();
  for (const auto& row : rows) {
    const int level = ClampStep(Read(scene(), row.key, kMaxStep));
    // Set before the pips are looked at, so a row without pips still gets its volume.
    audio.SetLevel(row.group, MixerDecibels(level));
    if (!row.pips) continue;
    const auto& pips = row.pips->transform().children();
    for (size_t i = 0; i < pips.size(); ++i) {
      const auto& fill = pips[i]->children();
      // A pip's first child is its fill. At level 3 the fills of pips 0, 1 and 2 are on and those
      // of 3 and 4 off. SetActive is called only on a difference, because this runs every frame.
      if (!fill.empty() && fill[0]->gameObject().activeSelf() != (int(i) < level)) {
        fill[0]->gameObject().SetActive(int(i) < level);
      }
    }
  }
}

// A missing step starts at 0, unlike the sound levels, which start full.
void UIZoom::Start() { zoomLvl = ClampStep(Read(scene(), "ZoomGUI", 0)); }

void UIZoom::Zoom() {
  // Counts 0, 1, 2, 3, 4, 5 and then 0 again; >= also brings a value above the range back to 0.
  zoomLvl = zoomLvl >= kMaxStep ? 0 : zoomLvl + 1;
  Store(scene(), "ZoomGUI", zoomLvl);
}

// Covers bars that are enabled after the option was changed, which ApplyHealthBars did not reach.
void UIOptionHideHealthBar::OnEnable() { ambrel::Show(panel, scene().Get<GameSwitches>().showHealthBar); }

void RegisterOptions(ContentRegistry& registry) {
  registry.RegisterComponent<UIConfig>("UIConfig");
  registry.RegisterComponent<UISettings>("UISettings");
  registry.RegisterComponent<UISoundButton>("UISoundButton");
  registry.RegisterComponent<UISoundConfig>("UISoundConfig");
  registry.RegisterComponent<UIZoom>("UIZoom");
  registry.RegisterComponent<UIOptionHideHealthBar>("UIOptionHideHealthBar");
  registry.RegisterComponent<UIWindowButton>("UIWindowButton");
}

}  // namespace ambrel
