// The options windows: the display and play switches (UIConfig), the in-game settings panel
// (UISettings), the mute button, the three sound levels, the interface zoom step and the players'
// health-bar switch. Each button flips its option, stores it at once, shows it on its indicator and
// applies it through the scene's services. They never keep a setting anywhere but the settings store
// and GameSwitches.
#pragma once

#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"

namespace ambrel {

class Scene;
class SettingsStore;

/// The store, or null in a scene that has none (then nothing is kept).
SettingsStore* Settings(Scene& scene);
/// Stores the value when the scene has a store.
void Store(Scene& scene, std::string_view key, int value);

/// Frame rates the FPS button alternates between.
inline constexpr int kFrameRate = 60;
inline constexpr int kDesktopHighFrameRate = 120;
inline constexpr int kPhoneLowFrameRate = 30;

/// Flips the audio pause and stores "Sound" = 1 while sound plays.
void ToggleSound(Scene& scene);

class UIConfig : public Component {
 public:
  Ref<GameObject> activeSound, activeJoystick, active60Fps, activeInfosPingFps, activeChat, activeGuildName,
      activeVertical, activeLoot, activeOldDamage, activeMageDirect, activeShowHealthBar, activeFloatingChat,
      activeZoom;
  /// The joystick holder, the frame-rate readout and the chat window.
  Ref<GameObject> uiJoystick, uiFps, uiChat;

  void OnEnable() override;

  void Sound();
  void Joystick();
  void FPS();
  void ShowFPS();
  void ShowChat();
  void ShowGuildName();
  void ActiveLoot();
  void ActiveZoom();
  void ActiveOldDamage();
  void ActiveFloatingChat();
  void ActiveMageDirect();
  void ActiveVertical();
  void ActiveShowHealthBar();
  /// The interface language, stored at once.
  void SelectEnglish() { SelectLanguage(0); }
  void SelectEspanol() { SelectLanguage(1); }
  void SelectPortuguese() { SelectLanguage(2); }

 private:
  void SelectLanguage(int language);
  /// Stores the indicator's flipped state under `key`, flips it and returns the new state.
  bool Flip(Ref<GameObject>& indicator, std::string_view key);
};
BOOST_DESCRIBE_STRUCT(UIConfig, (),
                      (activeSound, activeJoystick, active60Fps, activeInfosPingFps, activeChat,
                       activeGuildName, activeVertical, activeLoot, activeOldDamage, activeMageDirect,
                       activeShowHealthBar, activeFloatingChat, activeZoom, uiJoystick, uiFps, uiChat, Sound,
                       Joystick, FPS, ShowFPS, ShowChat, ShowGuildName, ActiveLoot, ActiveZoom,
                       ActiveOldDamage, ActiveFloatingChat, ActiveMageDirect, ActiveVertical,
                       ActiveShowHealthBar, SelectEnglish, SelectEspanol, SelectPortuguese))

/// The in-game settings panel: pairs of on and off marks for each switch.
class UISettings : public Component {
 public:
  Ref<GameObject> panel;
  Ref<GameObject> soundOn, soundOff, monsterNameOn, monsterNameOff, monsterLevelOn, monsterLevelOff,
      autoAttackOn, autoAttackOff, monsterBuffOn, monsterBuffOff, playerBuffOn, playerBuffOff, builderOn,
      builderOff;
  /// Never stored.
  bool showBuilder = false;

  void Update() override;
  void Show();
  void Mute();
  void ShowMonsterName();
  void ShowMonsterLevel();
  void ShowMonsterBuff();
  void ShowPlayerBuff();
  void AutoAttack();
  void ShowBuilder() { showBuilder = !showBuilder; }
};
BOOST_DESCRIBE_STRUCT(UISettings, (),
                      (panel, soundOn, soundOff, monsterNameOn, monsterNameOff, monsterLevelOn,
                       monsterLevelOff, autoAttackOn, autoAttackOff, monsterBuffOn, monsterBuffOff,
                       playerBuffOn, playerBuffOff, builderOn, builderOff, Show, Mute, ShowMonsterName,
                       ShowMonsterLevel, ShowMonsterBuff, ShowPlayerBuff, AutoAttack, ShowBuilder))

/// The mute button: its picture says whether sound plays.
class UISoundButton : public Component {
 public:
  Ref<UIImage> soundImage;
  const Sprite* soundOn = nullptr;
  const Sprite* SoundOff = nullptr;
  void Start() override { Refresh(); }
  void ButtonClick();

 private:
  void Refresh();
};
BOOST_DESCRIBE_STRUCT(UISoundButton, (), (soundImage, soundOn, SoundOff, ButtonClick))

/// The sound levels window: music, effects and interface, each a row of five pips.
class UISoundConfig : public Component {
 public:
  Ref<GameObject> transformHorizontal, transformVertical, transformInterface;

  void Update() override;
  void HorizontalMore() { Step("soundLevel", 1); }
  void HorizontalLess() { Step("soundLevel", -1); }
  void VerticalMore() { Step("sfxLevel", 1); }
  void VerticalLess() { Step("sfxLevel", -1); }
  void InterfaceMore() { Step("UILevel", 1); }
  void InterfaceLess() { Step("UILevel", -1); }

 private:
  void Step(std::string_view key, int by);
};
BOOST_DESCRIBE_STRUCT(UISoundConfig, (),
                      (transformHorizontal, transformVertical, transformInterface, HorizontalMore,
                       HorizontalLess, VerticalMore, VerticalLess, InterfaceMore, InterfaceLess))

/// The interface zoom button: a step 0..5 that wraps around.
class UIZoom : public Component {
 public:
  int zoomLvl = 0;
  void Start() override;
  void Zoom();
};
BOOST_DESCRIBE_STRUCT(UIZoom, (), (zoomLvl, Zoom))

/// On a player's health bar holder: shows the bar while the option is on.
class UIOptionHideHealthBar : public Component {
 public:
  Ref<GameObject> panel;
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(UIOptionHideHealthBar, (), (panel))

/// A HUD button that opens or closes a window file ("@windows/options/options").
class UIWindowButton : public Component {
 public:
  std::string window;
  void Toggle();
};
BOOST_DESCRIBE_STRUCT(UIWindowButton, (), (window, Toggle))

class ContentRegistry;
void RegisterOptions(ContentRegistry& registry);

}  // namespace ambrel
