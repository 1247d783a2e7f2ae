// The client bodies of the entity's combat calls: numbers, blinks, attack triggers, projectiles,
// point and entity effects, rising texts and death effects. Reads the catalogues and the entity's own
// fields; changes no game state.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/prefabs.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/common/effects/effect_pool.h"
#include "game/common/geometry.h"
#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/entity/combat_presentation.h"
#include "game/model/entity/entity.h"
#include "game/model/entity/material_floats.h"
#include "game/model/skill_definition.h"
#include "replication/net/network_client.h"

namespace ambrel {
namespace {
constexpr float kPopupRise = 1;
constexpr float kEndRise = 0.25f;
constexpr float kNoDirection = 0.00001f;
constexpr float kUpPopupX = 0.5f;
constexpr float kUpPopupY = 1.5f;
/// The blink's and the shake's material values, and how long each lasts.
constexpr float kHitBlend = 100;
constexpr double kBlinkSeconds = 0.1;
constexpr float kBlinkShrink = 0.1f;
constexpr float kShakeScale = 0.9f;
constexpr double kShakeSeconds = 0.3;
constexpr double kAttackSeconds = 0.3;
constexpr double kSpriteRestSeconds = 0.1;
/// "OldDamage" on (the default) shows every number as a flying text.
constexpr std::string_view kOldDamageKey = "OldDamage";

bool OldDamageStyle(const Scene& scene) {
  // Without a settings store, or with the key unset, the flying-text style applies; only a stored
  // 0 turns it off.
  const SettingsStore* store = scene.Find<SettingsStore>();
  return !store || store->GetInt(kOldDamageKey, 1) != 0;
}

void PlayOnce(Entity& entity, const std::string& stem) {
  if (stem.empty() || !entity.audioSource) return;
  // Sound loading goes through a function held by Entities, which may be unset. In that case, or
  // when no clip comes back, the call stays silent.
  auto& load = entity.scene().Get<Entities>().loadSound;
  if (!load) return;
  if (auto clip = load(stem)) entity.audioSource->PlayOneShot(clip);
}
}  // namespace

Vec2 Entity::GetPointDamagePopup(Vec2 p0, Vec2 p1, Vec2 p2, float t) {
  // A quadratic Bézier curve built from three linear blends. For points (0,0), (1,2), (2,0) at t =
  // 0.5 the halves are (0.5,1) and (1.5,1), and the result is (1,1). t is not clamped, so values
  // outside 0 to 1 run past the ends.
  const Vec2 a = glm::mix(p0, p1, t);
  const Vec2 b = glm::mix(p1, p2, t);
  return glm::mix(a, b, t);
}

void Entity::OnDamageReceived(int32_t amount, DamageType damageType) {
  // Listeners hear of the damage even when m_AdminHide is set; the flag suppresses only the
  // pop-up.
  damageReceived.Emit(amount, damageType);
  if (!m_AdminHide.get()) ShowDamagePopup(amount, damageType);
}

void Entity::ShowDamagePopup(int32_t amount, DamageType damageType) {
  if (!ClientGuard("void Entity::ShowDamagePopup(int,DamageType)")) return;
  const Vec3 at = transform().position();
  const bool self = isLocalPlayer();

  // The number style needs both the setting off and a normal prefab named; otherwise the flying
  // text below is used. This branch returns on its own, so it starts no blink or shake and plays
  // no hit sound.
  if (!OldDamageStyle(scene()) && !damageNumberPopupPrefabNormal.empty()) {
    const std::string* chosen = nullptr;
    switch (damageType) {
      case DamageType::Normal:
        chosen = self && !damageNumberPopupPrefabNormalSelf.empty() ? &damageNumberPopupPrefabNormalSelf
                                                                    : &damageNumberPopupPrefabNormal;
        break;
      case DamageType::Crit:
        chosen = &damageNumberPopupPrefabCrit;
        break;
      case DamageType::Heal:
        chosen = &damageNumberPopupPrefabHeal;
        break;
      case DamageType::Experience:
        chosen = &damageNumberPopupPrefabExp;
        break;
      case DamageType::Mana:
        chosen = &damageNumberPopupPrefabMana;
        break;
      case DamageType::Stamina:
        chosen = &damageNumberPopupPrefaStamina;
        break;
      default:
        return;
    }
    GameObject* number = scene().Get<EffectPool>().InstantiateOrEnable(*chosen, Vec3(at.x, at.y, 0));
    if (number) {
      if (auto* shown = number->GetComponent<DamageNumber>()) shown->Show(static_cast<float>(amount));
    }
    return;
  }

  if ((damageType == DamageType::Normal || damageType == DamageType::Crit) && kind() == EntityKind::Monster &&
      spritEntityRO()) {
    // Started before the early return below, so a harvest monster still shakes although it gets no
    // text. Healing and the other damage types start neither effect.
    StartRoutine(isHarvest ? ResetShake() : ResetBlink());
  }
  if (damagePopupPrefab.empty() || isHarvest) return;

  const Vec3 place(at.x, at.y + kPopupRise, 0);
  // A spare pop-up is reused when there is one; a new one is instantiated only when Take gives
  // null.
  GameObject* popup = scene().Get<DamagePopups>().Take();
  if (popup) {
    popup->transform().SetPosition(place);
    popup->SetActive(true);
    // A spare flies again from where it is shown now, and its animation starts over.
    if (auto* curve = popup->GetComponent<CurveVelocity>()) curve->Restart(Vec2(place));
    if (auto* clip = popup->GetComponentInChildren<Animator>(true)) clip->SetController(clip->controller);
  } else {
    Prefabs* prefabs = scene().Find<Prefabs>();
    if (!prefabs) return;
    // Instantiate may throw. A missing pop-up is only a visual loss, so it is logged and the call
    // ends there.
    try {
      popup = &prefabs->Instantiate(damagePopupPrefab);
    } catch (const std::exception& e) {
      spdlog::warn("no damage pop-up: {}", e.what());
      return;
    }
    popup->transform().SetPosition(place);
  }

  const DamagePopupLook look = PopupLookOf(amount, damageType, self);
  if (TextRenderer* text = popup->GetComponentInChildren<TextRenderer>(true)) {
    text->text = look.text;
    text->settings.color = look.color;
    text->settings.size =
        static_cast<int>(std::lround(static_cast<float>(look.fontSize) * kPopupPixelsPerFontUnit));
  }
  if (look.hitSound) PlayOnce(*this, hitSound);

  Vec2 aim = scene().random().InsideUnitCircle();
  const float length = glm::length(aim);
  // A draw almost at the centre has no usable direction and becomes zero, which avoids dividing by
  // a tiny length. Other draws are stretched to length 1.
  aim = length <= kNoDirection ? Vec2(0, 0) : aim / length;
  // The absolute value keeps the end point at least 0.25 above the entity. An aim of (0.6, -0.8)
  // ends 0.6 to the right and 1.05 up.
  if (auto* curve = popup->GetComponent<CurveVelocity>())
    curve->endingPoint = Vec2(at.x + aim.x, at.y + kEndRise + std::fabs(aim.y));
}

Routine Entity::ResetBlink() {
  SpriteRenderer* sprite = spritEntityRO();
  if (!sprite) co_return;
  // The sprite may be gone after the wait, so the raw pointer is used only before it and this
  // reference is tested afterwards.
  Ref<SpriteRenderer> shown = sprite;
  if (!rescaleOnHit) {
    const Vec3 s = transform().localScale();
    transform().SetLocalScale(Vec3(s.x - kBlinkShrink, s.y - kBlinkShrink, s.z));
  }
  SetHitEffectBlend(*sprite, kHitBlend);
  co_await Seconds(kBlinkSeconds);
  if (!rescaleOnHit) {
    // Reads the scale afresh and adds back what was taken, where restoring a saved scale would go
    // wrong when blinks overlap: 1 goes to 0.9, 0.8, 0.9 and back to 1. The two halves cancel only
    // if rescaleOnHit is the same on both sides of the wait.
    const Vec3 s = transform().localScale();
    transform().SetLocalScale(Vec3(s.x + kBlinkShrink, s.y + kBlinkShrink, s.z));
  }
  if (shown) SetHitEffectBlend(*shown, 0);
}

Routine Entity::ResetShake() {
  SpriteRenderer* sprite = spritEntityRO();
  if (!sprite) co_return;
  Ref<SpriteRenderer> shown = sprite;
  // The shake grows as health falls: 0.9 at a HealthPercent of 1, 1.35 at 0.5 and 1.8 at 0.
  SetWaveStrength(*sprite, ((1.f - HealthPercent()) + 1.f) * kShakeScale);
  co_await Seconds(kShakeSeconds);
  if (shown) SetWaveStrength(*shown, 0);
}

Routine Entity::ResetInAttack() {
  // While this flag is set, FacingOf turns the figure toward its cached target instead of its
  // movement direction.
  inAttackingAnim = true;
  co_await Seconds(kAttackSeconds);
  inAttackingAnim = false;
}

Routine Entity::moveSpriteDamage() {
  co_await Seconds(kSpriteRestSeconds);
  // The quaternion constructor takes w first, so this is the identity: the rotation is cleared,
  // not put back to an earlier value.
  transform().SetLocalRotation(Quat(1, 0, 0, 0));
}

void Entity::SetSpriteColor(Color32 color) {
  for (SpriteRenderer* sprite : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
    sprite->color = color;
}

void Entity::OnShowUpPopup(const std::string& text, uint8_t r, uint8_t g, uint8_t b) {
  if (upPopupPrefab.empty()) return;
  Prefabs* prefabs = scene().Find<Prefabs>();
  if (!prefabs) return;
  GameObject* popup = nullptr;
  try {
    popup = &prefabs->Instantiate(upPopupPrefab);
  } catch (const std::exception& e) {
    spdlog::warn("no rising text: {}", e.what());
    return;
  }
  const Vec3 at = transform().position();
  popup->transform().SetPosition(Vec3(at.x + kUpPopupX, at.y + kUpPopupY, 0));
  if (TextRenderer* shown = popup->GetComponentInChildren<TextRenderer>(true)) {
    shown->text = text;
    shown->settings.color = Color32{r, g, b, 255};
  }
  // Only players sound here, and only once the text was created, since each failure above returns
  // first.
  if (kind() == EntityKind::Player) PlayOnce(*this, levelUpSound);
}

void Entity::OnTriggerAttack(const std::string& skillName) {
  const ScriptableSkill* skill = Catalogues::Get().FindSkill(GetStableHashCode(skillName));
  if (!skill) return;
  PlayOnce(*this, skill->castSound);
  if (!skill->speakText.empty() && kind() == EntityKind::Player) Speak(skill->speakText);
  // A controller without that trigger shows nothing for it, and says nothing either.
  if (HasAnimatorParameterNamed(skill->animationName)) animator->SetTrigger(skill->animationName);
  // Matches "Attack" anywhere in the name and with that capital, so "Attack2" counts and "attack"
  // does not. The flag is raised even if the animator lacks the trigger.
  if (skill->animationName.find("Attack") != std::string::npos) StartRoutine(ResetInAttack());
}

// Gives null when no prefab is cached, no sprite is passed or the pool yields nothing, so callers
// must test the result. The shot is placed at z 0 whatever the given z.
GameObject* Entity::SpawnEffectProjectile(Vec3 position, const Sprite* sprite) {
  const std::string& cached = scene().Get<Entities>().cachePrefabProjectile;
  if (cached.empty() || !sprite) return nullptr;
  GameObject* shot = scene().Get<EffectPool>().InstantiateOrEnable(cached, Vec3(position.x, position.y, 0));
  if (!shot) return nullptr;
  if (auto* renderer = shot->GetComponentInChildren<SpriteRenderer>(true)) renderer->sprite = sprite;
  return shot;
}

void Entity::OnSpawnProjectile(int32_t indexSpell, Vec2 position) {
  // A goal that is no number would never be reached, and the shot would never come back to the pool.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  // An unknown index and a skill of another type both end as null here, so one test covers them.
  const auto* skill = dynamic_cast<const TargetProjectileSkill*>(Catalogues::Get().FindSkill(indexSpell));
  if (!skill) return;
  auto& lookOf = scene().Get<Entities>().projectileLook;
  const Entities::ProjectileLook look = lookOf ? lookOf(skill->projectile) : Entities::ProjectileLook{};
  const Sprite* sprite = look.sprite;
  if (!sprite) return;
  if (skill->useWarriorWeapon && kind() == EntityKind::Player) {
    // A player without a melee weapon sprite keeps the projectile's own picture.
    if (const Sprite* weapon = MeleeWeaponSprite()) sprite = weapon;
  }
  const Vec3 from = transform().position();
  GameObject* shot = SpawnEffectProjectile(from, sprite);
  if (!shot) return;
  auto* flight = shot->GetComponent<ProjectileGeneric>();
  if (flight) flight->goal = position;
  if (look.orientationDynamic) {
    // The namespace is spelled out because the member GetAngleWith would otherwise hide the free
    // function, which takes both points.
    const float degrees = ambrel::GetAngleWith(Vec3(position, 0), Vec2(from));
    shot->transform().SetRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
  } else {
    // A pooled shot may still hold the rotation of its last flight, so it is set back even when no
    // turning is wanted.
    shot->transform().SetRotation(Quat(1, 0, 0, 0));
  }
}

void Entity::OnSpawnEffect(int32_t indexSpell, const std::vector<Vec2>& positions) {
  const ScriptableSkill* skill = Catalogues::Get().FindSkill(indexSpell);
  if (!skill) return;
  const size_t shown = std::min(positions.size(), kMaxEffectPositions);
  if (shown < positions.size())
    spdlog::warn("RpcSpawnEffect on {}: {} positions, the first {} shown", netId(), positions.size(), shown);
  for (size_t i = 0; i < shown; ++i) {
    // A bad position is skipped but still uses up one of the shown places, because the limit was
    // applied to the list beforehand.
    if (!std::isfinite(positions[i].x) || !std::isfinite(positions[i].y)) continue;
    skill->SpawnEffectTarget(scene(), positions[i], 0);
  }
  // The caster's effect plays once however many positions came, even with none.
  skill->SpawnEffectCaster(*this);
}

void Entity::OnPlayTriggerAnim(const std::string& nameAnim) {
  // The local player's own entity ignores this call entirely, so neither the trigger nor the
  // attack flag is set for it.
  if (isLocalPlayer()) return;
  if (HasAnimatorParameterNamed(nameAnim)) animator->SetTrigger(nameAnim);
  if (nameAnim.find("Attack") != std::string::npos) StartRoutine(ResetInAttack());
}

void Entity::OnSpawnEffectTarget(int32_t indexSpell, ObjectRef entityTarget) {
  Entity* target = Resolve(entityTarget);
  const ScriptableSkill* skill = Catalogues::Get().FindSkill(indexSpell);
  // If the target no longer resolves, the caster's effect is dropped along with the target's.
  if (!target || !skill) return;
  skill->SpawnEffectTargetEntity(*target, 0);
  skill->SpawnEffectCaster(*this);
}

void Entity::OnDeadObject(Vec2 position) {
  if (deadPrefab.empty() || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  scene().Get<EffectPool>().InstantiateOrEnable(deadPrefab, Vec3(position, 0));
}

}  // namespace ambrel
