// The always-visible HUD: the local player's health, mana and experience frame, its buff row, the
// target frame and target health, the death panel, the potion counters, gold, position, frame-rate and
// latency readouts, the minimap's camera switch and a few small HUD parts. Each polls the local player
// once a frame and redraws only what changed. They read state and send commands; they keep none.
#pragma once

#include <string>

#include <boost/describe.hpp>

#include "engine/content/document.h"
#include "engine/render/camera_component.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/world/camera_mmo.h"

namespace ambrel {

class Player;
class Entity;

/// The local player, or null.
Player* LocalPlayer(Scene& scene);

class UIHealthMana : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Slider> healthSlider;
  Ref<Text> healthStatus;
  Ref<Slider> manaSlider, xpSlider;
  Ref<GameObject> panelPetXP;
  Ref<Slider> xpPetSlider;
  Ref<Text> serverName;
  bool setServer = false;
  int32_t healthCache = -1, healthCacheMax = -1, manaCache = -1;
  int64_t xpCache = -1;
  float xpPetPctCache = -1;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIHealthMana, (),
                      (panel, healthSlider, healthStatus, manaSlider, xpSlider, panelPetXP, xpPetSlider,
                       serverName))

/// A buff's icon and its time.
class UIBuffSlot : public Component {
 public:
  Ref<UIImage> image;
  Ref<Slider> slider;
};
BOOST_DESCRIBE_STRUCT(UIBuffSlot, (), (image, slider))

class UIBuffs : public Component {
 public:
  Ref<GameObject> panel;
  const ContentTemplate* slotPrefab = nullptr;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIBuffs, (), (panel, slotPrefab))

class UITarget : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Slider> healthSlider;
  Ref<Text> nameText;
  Ref<GameObject> buffsPanel;
  const ContentTemplate* slotPrefab = nullptr;
  Ref<Button> tradeButton, partyInviteButton;
  void Update() override;
  void Trade();
  void InviteToParty();
};
BOOST_DESCRIBE_STRUCT(UITarget, (),
                      (panel, healthSlider, nameText, buffsPanel, slotPrefab, tradeButton, partyInviteButton,
                       Trade, InviteToParty))

class UITargetHealth : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Slider> healthTarget;
  Ref<Text> textLevel;
  uint8_t cacheHealth = 0;
  int32_t levelCache = -1;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UITargetHealth, (), (panel, healthTarget, textLevel))

class UIRespawn : public Component {
 public:
  Ref<GameObject> panel, respawnButton;
  Ref<Slider> slider;
  double timeTotal = -1;
  Ref<Text> xpLoose;
  void Update() override;
  void Revive();
  void Respawn();
};
BOOST_DESCRIBE_STRUCT(UIRespawn, (), (panel, respawnButton, slider, xpLoose, Revive, Respawn))

/// The health (or, with `mana`, the mana) potion count over the most a player may carry.
class UIPotionCount : public Component {
 public:
  Ref<Text> count;
  int32_t cache = -1;
  bool mana = false;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIPotionCount, (), (count, mana))

class UIGold : public Component {
 public:
  Ref<Text> Value;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIGold, (), (Value))

class UIGps : public Component {
 public:
  Ref<Text> text;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIGps, (), (text))

/// Shows its panel while a local player exists (UIPortrait and UIDisablePanel).
class UIPortrait : public Component {
 public:
  Ref<GameObject> panel;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIPortrait, (), (panel))

class UISwitchButton : public Component {
 public:
  Ref<GameObject> m_Panel;
  void EnableDisable();
};
BOOST_DESCRIBE_STRUCT(UISwitchButton, (), (m_Panel, EnableDisable))

class UIFps : public Component {
 public:
  static constexpr int kFramesPerRefresh = 100;
  static constexpr float kSmoothing = 0.1f;
  Ref<GameObject> m_Panel;
  Ref<Text> text;
  float m_DeltaTime = 0;
  int fpsCounter = 0;
  void Update() override;

 private:
  Ref<Player> m_Player;
};
BOOST_DESCRIBE_STRUCT(UIFps, (), (m_Panel, text))

class UILatency : public Component {
 public:
  Ref<Text> latencyText;
  float goodThreshold = 0.3f;
  float okayThreshold = 2;
  Ref<GameObject> gobGood, gobOkay, gobBad;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UILatency, (), (latencyText, goodThreshold, okayThreshold, gobGood, gobOkay, gobBad))

/// The minimap: while shown, the map camera draws only the map layers at the map's density.
class UIMiniMap : public Component {
 public:
  /// Layers 6 (the map's ground) and 17 (the marks).
  static constexpr uint32_t kMapLayers = 0x20040;
  static constexpr float kMapHorizontal = 25, kMapVertical = 80;
  Ref<CameraComponent> camera;
  Ref<PixelDensityCamera> pixelDensity;
  uint32_t cullingMaskCache = 0;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int overrideToken_ = 0;
  bool applied_ = false;
};
BOOST_DESCRIBE_STRUCT(UIMiniMap, (), (camera, pixelDensity))

/// Until the daily missions come round again: "hh:mm:ss" on a world text.
class DailyMissionTimer : public Component {
 public:
  Ref<Text> text;
  bool cache = true;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(DailyMissionTimer, (), (text))

/// Locks a button behind a level.
class EnableLevelMin : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Button> button;
  int32_t lvlMin = 0;
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(EnableLevelMin, (), (panel, button, lvlMin))

/// Opens a web address in the browser.
class ExternalLink : public Component {
 public:
  std::string link;
  bool haveLinkiOS = false;
  std::string linkiOS;
  std::string linkDesktopStore;
  void OnButtonClick();
};
BOOST_DESCRIBE_STRUCT(ExternalLink, (), (link, haveLinkiOS, linkiOS, linkDesktopStore, OnButtonClick))

/// Tints an image while the pointer is over it.
class UIImageMouseoverColor : public Component, public PointerHoverHandler {
 public:
  Ref<UIImage> image;
  Color32 highlightColor{255, 255, 255, 255};
  Color32 defaultColor;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
};
BOOST_DESCRIBE_STRUCT(UIImageMouseoverColor, (), (image, highlightColor))

/// Shows its panel only while a local player exists, touching it only on a change.
class UIDisablePanel : public Component {
 public:
  Ref<GameObject> Panel;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIDisablePanel, (), (Panel))

class UIDelivery : public Component {
 public:
  int page = 0;
  void Show() { page = 0; }
  void ArrowLeft() { page = page > 0 ? page - 1 : 0; }
};
BOOST_DESCRIBE_STRUCT(UIDelivery, (), (page, Show, ArrowLeft))

class ContentRegistry;
void RegisterStatusWidgets(ContentRegistry& registry);

}  // namespace ambrel
