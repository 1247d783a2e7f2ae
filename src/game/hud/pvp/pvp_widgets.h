// The HUD controls that follow the local player's PvP standing and the timed PvP events: the PvP state
// button with its confirmation panel, the button that turns PvP on, the outlaw and combat timers with
// the bounty, the arena queue mark, the arena call notice and panel, the battle-royal panel, the safe
// zone's circle and the viewer camera some NPCs open. They read the local player and send its commands;
// the server decides every change.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/player/battle_royal.h"

namespace ambrel {

class Player;
class PixelDensityCamera;

/// The sprite of a table for a value the server sent: null (with one log line) when out of range.
const Sprite* SpriteFor(const std::vector<const Sprite*>& sprites, int64_t index, const char* table);

/// The bounty a player-killer of `pvpLvl` shows for a character of `level`: level x 150 for level 1,
/// then each level's step up of the price (level x 150 x (3^L - 3^(L-1))), in 64 bits, saturating; 0
/// without a player-killer level.
int64_t PvpBountyLabelValue(int32_t level, int32_t pvpLvl);
/// The bounty label: the value in decimal, or "" without a player-killer level.
std::string PvpBountyText(int32_t level, int32_t pvpLvl);
/// A PvP countdown: "mm:ss", or "hh:mm:ss" once an hour or more is left.
std::string PvpCountdownText(double seconds);

class UIPvpButton : public Component {
 public:
  Ref<UIImage> image;
  std::vector<const Sprite*> sprites;
  Ref<GameObject> panelPopupPvp;
  Ref<GameObject> checkDisablePvpPanel;
  int32_t cachePvpState = -1;

  void Update() override;
  void ChangePvpState();
  void ChangePvpStateValue(int32_t value);
  /// The confirmation's opt-out box: flips whether to ask and stores it as "PvpPanel".
  void DisablePvpPanel();
};
BOOST_DESCRIBE_STRUCT(UIPvpButton, (),
                      (image, sprites, panelPopupPvp, checkDisablePvpPanel, ChangePvpState,
                       ChangePvpStateValue, DisablePvpPanel))

/// A control of the PvP confirmation panel: a state's button (asks for `value` and closes the panel) or
/// the opt-out box.
class UIPvpStateChoice : public Component {
 public:
  Ref<UIPvpButton> button;
  int32_t value = 0;
  void Choose();
  void DisablePvpPanel();
};
BOOST_DESCRIBE_STRUCT(UIPvpStateChoice, (), (button, value, Choose, DisablePvpPanel))

class UIActivePvp : public Component {
 public:
  void Active();
};
BOOST_DESCRIBE_STRUCT(UIActivePvp, (), (Active))

class UIPvpTimer : public Component {
 public:
  Ref<GameObject> panelPk;
  Ref<Text> textPk;
  Ref<UIImage> iconPK;
  Ref<GameObject> panelPvpHit;
  Ref<Text> textPvpHit;
  Ref<Text> bountyIndicator;
  Ref<GameObject> contentBounty;
  Color32 colorLvl0{255, 255, 255, 255}, colorLvl1{255, 255, 255, 255}, colorLvl2{255, 255, 255, 255},
      colorLvl3{255, 255, 255, 255}, colorLvl4{255, 255, 255, 255}, colorLvl5{255, 255, 255, 255};
  int32_t cachePvpLevel = -1;
  bool cachePvpTimer = false, cacheHitPvpTimer = false;

  void Update() override;
  /// The icon's colour for a player-killer level: its own colour up to 5, level 5's beyond.
  Color32 ColorForLevel(int32_t pvpLvl) const;
};
BOOST_DESCRIBE_STRUCT(UIPvpTimer, (),
                      (panelPk, textPk, iconPK, panelPvpHit, textPvpHit, bountyIndicator, contentBounty,
                       colorLvl0, colorLvl1, colorLvl2, colorLvl3, colorLvl4, colorLvl5))

/// Shows `panel` while the local player waits in the arena's queue.
class UIArenaButton : public Component {
 public:
  Ref<GameObject> panel;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIArenaButton, (), (panel))

/// The arena PvP button: its notice shows while a match calls.
class UIButtonArenaPvp : public Component {
 public:
  Ref<GameObject> notificationOk;
  void OnEnable() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIButtonArenaPvp, (), (notificationOk))

/// The arena-call panel: opening it accepts the match that calls, and only while one does.
class UICallArena : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(UICallArena, (), ())

/// The battle royal's players alive and its kill lines, shown while the player is in one.
class UIBattleRoyal : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Text> textAlive;
  std::vector<Ref<Text>> textKill;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void UpdateAlive(int32_t alive, int32_t total);
  /// Pushes the lines down one and puts "killer kill killed" on top.
  void AddKill(const std::string& killer, const std::string& killed);
};
BOOST_DESCRIBE_STRUCT(UIBattleRoyal, (), (panel, textAlive, textKill))

/// The safe zone's circle, drawn by a material whose first two values are the centre and the third the
/// radius, in the material's own units: world units times 0.0125, moved by `offset`.
class VisualSafeArea : public Component {
 public:
  /// World units to the material's.
  static constexpr float kWorldScale = 0.0125f;
  Ref<SpriteRenderer> safeZoneMaterial;
  Vec2 offset{0, 0};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void UpdateVisualWithTimer(float oldRadius, Vec2 oldPoint, float newRadius, Vec2 newPoint, float newSpeed);
  void ResetRedArea();
  /// The circle the material shows now: centre (x, y) and radius, in the material's units.
  Vec4 shown() const;
  const SafeAreaCircle& circle() const { return circle_; }

 private:
  void Apply();
  SafeAreaCircle circle_;
};
BOOST_DESCRIBE_STRUCT(VisualSafeArea, (), (safeZoneMaterial, offset))

/// The viewer some NPCs open: the camera looks at `position` at a wider density until the player walks
/// more than 2 units away.
class UICameraViewer : public Component {
 public:
  static constexpr float kHorizontal = 70, kVertical = 150;
  static constexpr float kLeaveDistance = 2;
  Vec2 position{0, 0};
  Ref<GameObject> camera;
  Ref<PixelDensityCamera> pixelDensity;
  Vec3 positionCache{0, 0, 0};

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int overrideToken_ = 0;
  bool applied_ = false;
  Ref<GameObject> aim_;
  Ref<GameObject> followedBefore_;
};
BOOST_DESCRIBE_STRUCT(UICameraViewer, (), (position, camera, pixelDensity))

class ContentRegistry;
void RegisterPvpWidgets(ContentRegistry& registry);

}  // namespace ambrel
