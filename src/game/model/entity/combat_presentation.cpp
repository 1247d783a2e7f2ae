/*
 * Chooses how combat numbers look and moves them until they can be reused. Text pop-ups fly along
 * a curve and return to a queue shared through the scene; one taken from it again needs Restart
 * before its curve will run a second time. DamageNumber rises in a straight line instead and, once
 * its lifetime is over, goes to its pooler or is destroyed.
 */
#include "game/model/entity/combat_presentation.h"

#include <algorithm>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/common/effects/effect_pool.h"
#include "game/model/entity/entity.h"

namespace ambrel {
namespace {
constexpr int kFontSize = 4;
constexpr int kCritFontSize = 6;
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kYellow{255, 255, 0, 255};
constexpr Color32 kStamina{46, 197, 91, 255};
constexpr Color32 kBonusDef{31, 141, 226, 255};
constexpr Color32 kBonusAtk{227, 31, 31, 255};
constexpr Color32 kBonusSpeed{226, 220, 31, 255};
/// The curve's middle is this much above the line from start to end.
constexpr float kCurveRise = 2;
}  // namespace

DamagePopupLook PopupLookOf(int32_t amount, DamageType type, bool self) {
  // The look starts in the damage colour without sound, and cases override only what differs. A
  // Crit on another entity thus keeps that colour and stays silent, but still gets the larger
  // size.
  DamagePopupLook look;
  const std::string number = std::to_string(amount);
  switch (type) {
    case DamageType::Normal:
      look.text = number;
      look.hitSound = self;
      if (self) look.color = kWhite;
      break;
    case DamageType::Crit:
      look.text = number;
      look.fontSize = kCritFontSize;
      look.hitSound = self;
      if (self) look.color = kYellow;
      break;
    case DamageType::Miss:
      look.text = number + "<i>Miss</i>";
      break;
    case DamageType::Heal:
      look.text = number;
      look.color = kColorHealBase;
      break;
    case DamageType::HealCrit:
      look.text = number;
      break;
    case DamageType::Experience:
      look.text = number + "xp";
      look.color = kColorExperienceBase;
      break;
    case DamageType::Mana:
      look.text = number;
      look.color = kColorManaBase;
      break;
    case DamageType::Stamina:
      look.text = "+" + number;
      look.color = kStamina;
      break;
    case DamageType::BonusDef:
      look.text = "+Def";
      look.color = kBonusDef;
      break;
    case DamageType::BonusAtk:
      look.text = "+Atk";
      look.color = kBonusAtk;
      break;
    case DamageType::BonusSpeed:
      look.text = "+Speed";
      look.color = kBonusSpeed;
      break;
  }
  if (type != DamageType::Crit) look.fontSize = kFontSize;
  return look;
}

// Entries whose object has since been destroyed read as null and are dropped on the way.
// DestroyAnim switched the object off, so the caller has to activate it again.
GameObject* DamagePopups::Take() {
  while (!poolOLDDamages.empty()) {
    GameObject* spare = poolOLDDamages.front().get();
    poolOLDDamages.pop_front();
    if (spare) return spare;
  }
  return nullptr;
}

// --- CurveVelocity.

void CurveVelocity::Start() {
  // If Restart ran first, its starting point stands and is not replaced by the object's current
  // position.
  if (started_) return;
  started_ = true;
  startingPoint = Vec2(transform().position());
}

void CurveVelocity::Restart(Vec2 from) {
  started_ = true;
  startingPoint = from;
  // Without this reset, a finished count of 1 or more would make Update return before moving
  // anything.
  count = 0;
}

void CurveVelocity::Update() {
  const Vec2 at = Vec2(transform().position());
  if (SamePoint(at, endingPoint)) return;
  // Worked out anew on each update, so a changed endingPoint bends the rest of the flight. From
  // (0, 0) to (4, 0) the control point is (2, 2).
  controlPoint = (startingPoint + endingPoint) * 0.5f + Vec2(0, kCurveRise);
  if (count >= 1) return;
  // The last step may overshoot: at speed 2 and 0.3 seconds a frame, count goes from 0.6 to 1.2.
  // The clamp below turns that into 1, the curve's end.
  count += speed * scene().time().deltaTime;
  const Vec2 point =
      Entity::GetPointDamagePopup(startingPoint, controlPoint, endingPoint, std::clamp(count, 0.f, 1.f));
  transform().SetPosition(Vec3(point, 0));
}

// Call once per flight, since a second call would queue the same object twice.
void DamagePopupDestroy::DestroyAnim() {
  scene().Get<DamagePopups>().poolOLDDamages.push_back(&gameObject());
  gameObject().SetActive(false);
}

// --- DamageNumber.

void DamageNumber::OnEnable() {
  from_ = transform().position();
  startTime_ = scene().time().time;
}

void DamageNumber::Show(float shown) {
  value = shown;
  from_ = transform().position();
  startTime_ = scene().time().time;
  // The cast drops the fraction, so 12.9 is shown as 12 while `value` keeps it.
  if (TextRenderer* text = gameObject().GetComponentInChildren<TextRenderer>(true))
    text->text = std::to_string(static_cast<int64_t>(shown));
}

void DamageNumber::Update() {
  const float age = static_cast<float>(scene().time().time - startTime_);
  // A lifetime of zero or less counts as finished, which avoids the division and ends the number
  // on its first update. Halfway through, 0.4 of 0.8 seconds, a rise of 1 puts it 0.5 above from_.
  const float share = lifetime > 0 ? std::clamp(age / lifetime, 0.f, 1.f) : 1.f;
  transform().SetPosition(from_ + Vec3(0, rise * share, 0));
  if (share < 1) return;
  if (auto* pooler = GetComponent<AnimationPooler>()) {
    pooler->DestroyAnim();
  } else {
    scene().Destroy(gameObject());
  }
}

}  // namespace ambrel
