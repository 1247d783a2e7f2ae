// How combat reads on a client: the pieces of the flying numbers (their curve, their return to the
// shared queue of spare pop-ups, the floating-number style), and the table of what each kind of number
// looks like. Shows only what the server reported; never changes game state.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/model/enums.h"

namespace ambrel {

class GameObject;

/// The base colours of the numbers: damage, heal, mana and experience.
inline constexpr Color32 kColorDamageBase{185, 11, 11, 255};
inline constexpr Color32 kColorHealBase{58, 241, 75, 255};
inline constexpr Color32 kColorManaBase{58, 90, 241, 255};
inline constexpr Color32 kColorExperienceBase{217, 214, 26, 255};

/// What one number shows in the pooled text style.
struct DamagePopupLook {
  std::string text;
  Color32 color = kColorDamageBase;
  /// In the pop-up's font units: 4, or 6 for a crit.
  int fontSize = 4;
  /// Whether the hit sound plays (a Normal or Crit on the local player's own entity).
  bool hitSound = false;
};

/// The look of `amount` of `type`, `self` being the local player's own entity. A HealCrit shows its
/// amount (in the damage colour at size 4, as the older look that left its text unset did).
DamagePopupLook PopupLookOf(int32_t amount, DamageType type, bool self);

/// Text pixels per font unit of a pop-up: the world's text is laid out in pixels at 16 a unit.
inline constexpr float kPopupPixelsPerFontUnit = 2.5f;

/// Scene service: the spare text pop-ups of every entity, first returned first reused.
struct DamagePopups {
  std::deque<Ref<GameObject>> poolOLDDamages;
  /// The oldest spare still alive, taken out of the queue; null when none is left.
  GameObject* Take();
};

/// Flies its object along a quadratic curve from where it first stood to `endingPoint`, raised by 2
/// at the middle; `count` runs from 0 to 1 at `speed` a second.
class CurveVelocity : public Component {
 public:
  Vec2 endingPoint{0, 0};
  Vec2 startingPoint{0, 0};
  Vec2 controlPoint{0, 0};
  float count = 0;
  float speed = 2;

  void Start() override;
  void Update() override;
  /// A pop-up taken again from the queue flies again, from `from`.
  void Restart(Vec2 from);

  BOOST_DESCRIBE_CLASS(CurveVelocity, (Component), (), (), (speed))

 private:
  bool started_ = false;
};

/// On the text pop-up: its animation's end hands it back to the spare queue.
class DamagePopupDestroy : public Component {
 public:
  void DestroyAnim();
  BOOST_DESCRIBE_CLASS(DamagePopupDestroy, (Component), (DestroyAnim), (), ())
};

/// The floating-number style: shows `value` on its child text, rises `rise` units over `lifetime`
/// seconds and goes back to the effect pool (or away).
class DamageNumber : public Component {
 public:
  float value = 0;
  float rise = 1;
  float lifetime = 0.8f;

  void OnEnable() override;
  void Update() override;
  /// Starts the number over at the object's place.
  void Show(float shown);

  BOOST_DESCRIBE_CLASS(DamageNumber, (Component), (), (), (rise, lifetime))

 private:
  Vec3 from_{0, 0, 0};
  double startTime_ = 0;
};

}  // namespace ambrel
