// What is drawn in the world over figures: the name plate, the health and mana bars, the pieces that
// hide on death or at full health, the pet's level, the monster's dungeon and element marks, the
// markers that follow the player's orders, and the login view's camera switch. Each reads its entity
// once a frame and changes only its own object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class Entity;
class Player;
class Monster;
class CameraMMO2D;

class UIInGameName : public Component {
 public:
  Ref<TextRenderer> text;
  /// Where the plate goes while a player walks or fights.
  Vec3 positionNormal{0, 0, 0};
  bool showName = true;
  Ref<GameObject> guildName;
  bool sidePos = false;
  int countPlayer = 0;
  Color32 colorGrade0{255, 255, 255, 255}, colorGrade1{120, 200, 255, 255}, colorGrade2{120, 230, 120, 255},
      colorGrade3{255, 200, 80, 255}, colorGrade4{255, 120, 90, 255};
  /// The VIP plates' four-corner gradients over white text.
  VertexGradient colorVIP{
      {255, 235, 150, 255}, {255, 235, 150, 255}, {235, 150, 40, 255}, {235, 150, 40, 255}},
      colorSuperVIP{{255, 190, 245, 255}, {255, 190, 245, 255}, {170, 90, 255, 255}, {170, 90, 255, 255}};

  void Start() override;
  void LateUpdate() override;
  const std::string& shown() const { return cacheName_; }

 private:
  void Rebuild();
  Ref<Entity> entity_;
  bool first_ = true, notActive_ = false;
  std::string cacheName_;
  int32_t cacheLevel_ = -1, cacheCountPlayer_ = -1, cacheLevelPlayer_ = -1;
  uint8_t cacheGrade_ = 0, cacheVIP_ = 0;
};
BOOST_DESCRIBE_STRUCT(UIInGameName, (),
                      (text, positionNormal, showName, guildName, sidePos, countPlayer, colorGrade0,
                       colorGrade1, colorGrade2, colorGrade3, colorGrade4, colorVIP, colorSuperVIP))

/// The bar over a figure: its health fill (two on players), a player's mana, a monster's hostility.
class UIInGameHealthBar : public Component {
 public:
  Ref<GameObject> scale, scale2, scaleMana;
  Ref<SpriteRenderer> imageBar;
  Color32 colorGreen{90, 200, 90, 255}, colorRed{220, 60, 50, 255};
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Entity> entity_;
  int cacheHealth_ = -1, cacheMana_ = -1;
};
BOOST_DESCRIBE_STRUCT(UIInGameHealthBar, (), (scale, scale2, scaleMana, imageBar, colorGreen, colorRed))

/// A bar that hides at no health: its fills scale to the health and (optionally) mana percent.
class HealthIndicator : public Component {
 public:
  Ref<Entity> m_Entity;
  Ref<GameObject> m_FillBar, m_FillBarMana, m_Panel;
  void Start() override;
  void LateUpdate() override;

 private:
  int CacheHealthPct_ = -1, CacheManaPct_ = -1;
};
BOOST_DESCRIBE_STRUCT(HealthIndicator, (), (m_Entity, m_FillBar, m_FillBarMana, m_Panel))

/// The pet's level, as its owner's client knows it.
class PetLevel : public Component {
 public:
  Ref<TextRenderer> text;
  /// The player who owns the pet; unset, the first player in the parents.
  Ref<Player> owner;
  void Start() override;
  void LateUpdate() override;

 private:
  int32_t lvlCache_ = -1;
};
BOOST_DESCRIBE_STRUCT(PetLevel, (), (text, owner))

/// Keeps its object upright and unmirrored in the world whatever its parents do: a figure turns by
/// mirroring its object, and a name plate or bar over it must still read left to right.
class KeepUpright : public Component {
 public:
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(KeepUpright, (), ())

/// Draws a world text eight times in the outline colour around itself, `pixelSize` screen pixels out.
class TextOutline : public Component {
 public:
  float pixelSize = 1;
  Color32 outlineColor{0, 0, 0, 255};
  bool doubleOnLargeScreens = false;
  int largeScreen = 1024;
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<TextRenderer> text_;
  std::vector<Ref<TextRenderer>> copies_;
  // What the copies were last given: while text, settings and offset stay, they are left alone.
  std::string givenText_;
  TextSettings givenSettings_;
  float givenOffset_ = -1;
};
BOOST_DESCRIBE_STRUCT(TextOutline, (), (pixelSize, outlineColor, doubleOnLargeScreens, largeScreen))

/// Hides `panel` while its entity is dead (and, as asked, at full health or in a battle royal).
class HideOnDeath : public Component {
 public:
  Ref<GameObject> panel;
  bool alsoFullHeath = false;
  bool hideInBattleRoyal = false;
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Entity> entity_;
};
BOOST_DESCRIBE_STRUCT(HideOnDeath, (), (panel, alsoFullHeath, hideInBattleRoyal))

class UIHideOnFullLife : public Component {
 public:
  Ref<GameObject> hideGob;
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Entity> entity_;
  int32_t cacheHealth_ = -1;
};
BOOST_DESCRIBE_STRUCT(UIHideOnFullLife, (), (hideGob))

/// A monster's dungeon mode, one picture per mode from 1.
class UIDungeonIndicator : public Component {
 public:
  Ref<SpriteRenderer> rendererSprite;
  std::vector<const Sprite*> sprite;
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Monster> monster_;
  int32_t cacheDungeon_ = 0;
};
BOOST_DESCRIBE_STRUCT(UIDungeonIndicator, (), (rendererSprite, sprite))

/// A monster's element: one picture per element, None first.
class UIElem : public Component {
 public:
  std::vector<const Sprite*> spriteElem;
  Ref<SpriteRenderer> rendererS;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UIElem, (), (spriteElem, rendererS))

/// Follows the local player's target while it can be attacked; gone otherwise.
class IndicatorEnemy : public Component {
 public:
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(IndicatorEnemy, (), ())

/// The move point: gone once reached; next to a targeted NPC it opens the NPC's dialogue first.
class IndicatorPoint : public Component {
 public:
  static constexpr float kNpcReach = 1.5f;
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(IndicatorPoint, (), ())

/// The login view: without a local player the camera looks at `pointCamera` from afar.
class UIHideWhenNoPlayer : public Component {
 public:
  static constexpr float kLoginDensity = 80, kWorldDensity = 108;
  Ref<CameraMMO2D> cameraMMO2D;
  Ref<GameObject> pointCamera;
  bool cache = true;
  void Update() override;

 private:
  bool first_ = true;
};
BOOST_DESCRIBE_STRUCT(UIHideWhenNoPlayer, (), (cameraMMO2D, pointCamera))

/// Scene service: opens an NPC's dialogue when the move point reaches it (set by the NPC hub).
struct NpcDialogueOpener {
  std::function<void(Entity&)> open;
};

class ContentRegistry;
void RegisterWorldIndicators(ContentRegistry& registry);

}  // namespace ambrel
