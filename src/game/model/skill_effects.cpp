/*
 * Moves and ends the objects that show a skill in flight or lingering on an entity. The replicated
 * effects look up caster and target from synchronised references on each use, so every step first
 * copes with either being absent. Projectiles advance on the fixed step on both sides, while
 * turning and animator values are set per frame where a client is active. Only an active server
 * destroys the replicated effects or runs the arrival handler, which may keep a shot flying by
 * giving it a new target through Jump. The pet's shot and the animation overlay hold plain local
 * references and end themselves.
 */
#include "game/model/skill_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/map/grid_path.h"
#include "engine/map/tmx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/common/effects/effect_pool.h"
#include "game/common/geometry.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/skill_world.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"

namespace ambrel {
namespace {
/// Within this the projectile and the pet's shot stand on their aim.
constexpr float kOnAim = 0.00001f;

Vec2 Planar(const Transform& t) { return Vec2(t.position()); }

// Sets the rotation about z outright rather than adding to it, so calling this every frame does
// not make the turn build up. The aim goes in first and the object's own place second, the reverse
// of the member GetAngleWith.
void TurnTowards(Transform& t, Vec2 aim) {
  const float degrees = GetAngleWith(Vec3(aim, 0), Planar(t));
  t.SetRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
}

// Tests for an active server in the scene, not for the absence of a client: this and ClientHere
// are independent, and both can hold in one scene.
bool ServerHere(const Component& c) {
  const NetworkServer* server = c.scene().Find<NetworkServer>();
  return server && server->active();
}

bool ClientHere(const Component& c) {
  const NetworkClient* client = c.scene().Find<NetworkClient>();
  return client && client->active();
}
}  // namespace

// --- SkillEffect.

Entity* SkillEffect::Resolve(ObjectRef ref) const { return ResolveEntity(scene(), ref); }

// Looked up anew on each call and null when the entity is not present here, so callers keep the
// result in a local and test it before use.
Entity* SkillEffect::target() const { return Resolve(_target.get()); }
Entity* SkillEffect::caster() const { return Resolve(_caster.get()); }
// Writes a network reference instead of a pointer, so each side can resolve it in its own scene;
// null clears it to an empty reference.
void SkillEffect::SetTarget(Entity* value) { _target = value ? RefTo(value->identity()) : ObjectRef{}; }
void SkillEffect::SetCaster(Entity* value) { _caster = value ? RefTo(value->identity()) : ObjectRef{}; }

// One axis beyond the threshold is enough to make a point: (0, 3) is flown to as it stands, while
// (0, 0) falls back to the target. With no target either, the effect's own place is returned,
// which leaves it no distance to cover.
Vec2 SkillEffect::AimPoint() const {
  const Vec2 point = vector2Target.get();
  if (std::fabs(point.x) > kNoPoint || std::fabs(point.y) > kNoPoint) return point;
  Entity* aimed = target();
  return aimed ? aimed->position2() : Planar(transform());
}

// The pivot's distance from the middle, scaled by the sprite's size, leads from the transform to
// the centre. A pivot of (0.5, 0) on a sprite 2 wide and 3 high gives an offset of (0, 1.5).
Vec2 BoundsCentre(Entity& entity) {
  SpriteRenderer* sprite = entity.spritEntityRO();
  if (!sprite || !sprite->sprite) return entity.position2();
  const Vec2 offset = (Vec2(0.5f, 0.5f) - sprite->sprite->pivot) * sprite->sprite->WorldSize();
  return Planar(sprite->transform()) + offset;
}

// --- ProjectileSkillEffect.

void ProjectileSkillEffect::OnStartClient() {
  if (!dontSetInitialPos) SetInitialPosition();
  if (auto* skin = GetComponent<ProjectileSkin>()) skin->UpdateSkin();
}

void ProjectileSkillEffect::Start() {
  if (!animator) animator = GetComponent<Animator>();
  hasAnimator = static_cast<bool>(animator);
}

// Needs both ends of the shot; if one is missing the projectile stays where it is and the signal
// is not raised. The mount's z is dropped so the shot lies in the plane z = 0.
void ProjectileSkillEffect::SetInitialPosition() {
  Entity* from = caster();
  if (!target() || !from) return;
  const Vec3 mount = from->effectMount().position();
  transform().SetPosition(Vec3(mount.x, mount.y, 0));
  onSetInitialPosition.Emit();
}

// Movement has no side check, so client and server each step towards the same aim; arrival is
// decided by the server alone. Even a shot at a fixed point needs a living reference to its
// target, or it ends here.
void ProjectileSkillEffect::FixedUpdate() {
  Entity* aimed = target();
  entityTarget = aimed;
  if (!aimed || !caster()) {
    // The server ends a shot whose caster or target is gone; a client leaves it where it is.
    if (ServerHere(*this)) scene().Get<NetworkServer>().Destroy(gameObject());
    return;
  }
  const Vec2 aim = AimPoint();
  // Speed is in units per second: at 25 and a fixed step of 0.02 s, the shot covers up to 0.5
  // units per call.
  const Vec2 next = MoveTowards(Planar(transform()), aim, speed * scene().time().fixedDeltaTime);
  transform().SetPosition(Vec3(next, 0));
  if (!ServerHere(*this) || glm::distance(next, aim) > kOnAim) return;
  const bool pointShot =
      std::fabs(vector2Target.get().x) > kNoPoint || std::fabs(vector2Target.get().y) > kNoPoint;
  Entity* reached = pointShot ? nullptr : aimed;
  // Recorded before the handler runs, so a Jump made from the handler already passes over the
  // entity just reached. A point shot reaches nobody and records nothing.
  if (reached) listEntityHit.push_back(reached);
  const auto& arrive = scene().Get<ProjectileHits>().onArrive;
  const bool fliesOn = arrive && arrive(*this, reached);
  if (!fliesOn && !dontDestroyOnHit) scene().Get<NetworkServer>().Destroy(gameObject());
}

void ProjectileSkillEffect::Update() {
  if (!ClientHere(*this) || !target()) return;
  const Vec2 aim = AimPoint();
  // The animator's direction follows the target's position even for a point shot, whereas the
  // rotation below follows the aim point.
  if (hasAnimator && animator) {
    const Vec2 towards = target()->position2() - Planar(transform());
    animator->SetFloat("DirectionX", towards.x);
    animator->SetFloat("DirectionY", towards.y);
  }
  if (orientationDynamic) TurnTowards(transform(), aim);
}

// The search centres on the caster, not on the projectile or the entity passed in. A missing
// caster returns before the count drops, so it uses up no jump.
void ProjectileSkillEffect::Jump(Entity*, bool ally) {
  if (!ServerHere(*this)) return;
  Entity* from = caster();
  if (!from) return;
  --totalJump;
  // The count drops before it is tested: starting from 3, the first two calls search for a target
  // and the third stops at 0.
  if (totalJump <= 0) return;
  // Candidates by ring around the caster's cell, each ring in the order the entities came online; the
  // caster's own CanAttack decides, whatever kind it is.
  const Cell centre = TileMap::WorldToCell(from->position2());
  std::vector<std::pair<int, Entity*>> found;
  for (Entity* entity : scene().Get<Entities>().onlineEntity) {
    if (entity == from || entity->health() <= 0) continue;
    // An ally jump drops those the caster may attack, an enemy jump drops those it may not.
    if (from->CanAttack(entity) == ally) continue;
    const Cell at = TileMap::WorldToCell(entity->position2());
    // Rings are squares, since the larger axis distance counts: a cell 3 across and 5 down is in
    // ring 5.
    const int ring = std::max(std::abs(at.x - centre.x), std::abs(at.y - centre.y));
    if (ring <= kJumpCells) found.emplace_back(ring, entity);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [ring, entity] : found) {
    const bool hit = std::any_of(listEntityHit.begin(), listEntityHit.end(),
                                 [entity = entity](const Ref<Entity>& e) { return e.get() == entity; });
    // Line of sight is tested last and nearest first, so the search stops asking once one
    // candidate fits.
    if (hit || !from->isInlineOfSight(entity->position2(), true)) continue;
    SetTarget(entity);
    jump = true;
    return;
  }
}

float ProjectileSkillEffect::GetRadianWith(Vec2 point) const {
  return ambrel::GetRadianWith(transform().position(), point);
}
float ProjectileSkillEffect::GetAngleWith(Vec2 point) const {
  return ambrel::GetAngleWith(transform().position(), point);
}

// The sprite is left untouched when the shot, the renderer, the caster or the target is missing;
// init is set even then.
void ProjectileSkin::UpdateSkin() {
  init = true;
  ProjectileSkillEffect* shot =
      projectileSkill ? projectileSkill.get() : GetComponent<ProjectileSkillEffect>();
  SpriteRenderer* shown = spriteRenderer ? spriteRenderer.get() : GetComponent<SpriteRenderer>();
  if (!shot || !shown) return;
  Entity* from = shot->caster();
  Entity* to = shot->target();
  if (!from || !to) return;
  shown->sprite = from->CanAttack(to) ? spriteEnemy : spriteAlly;
}

// --- BuffSkillEffect.

void BuffSkillEffect::Update() {
  Entity* on = target();
  // The index stays -1 without a target, which keeps the code below from reading a buff of a null
  // entity.
  const int32_t index = on ? on->GetBuffIndexByName(buffName.get()) : -1;
  if (index >= 0) {
    const float remaining = on->buffs[static_cast<size_t>(index)].BuffTimeRemaining(on->NetworkTime());
    // Starts at infinity, so the first frame passes. Readings of 10 and then 9.9 seconds go on
    // following; a renewal to 30 fails the test, and the last value is kept.
    if (lastRemainingTime >= remaining) {
      transform().SetPosition(Vec3(BoundsCentre(*on), 0));
      lastRemainingTime = remaining;
      return;
    }
  }
  // Gone, or renewed (more time left than last frame): the server ends this visual, a client waits.
  if (ServerHere(*this)) scene().Get<NetworkServer>().Destroy(gameObject());
}

// --- OneTimeTargetSkillEffect.

void OneTimeTargetSkillEffect::Start() { endTime = scene().time().time + time; }

// Both sides follow the target, but the server alone ends the visual, either once the time is past
// or as soon as the target is gone.
void OneTimeTargetSkillEffect::Update() {
  Entity* on = target();
  if (on) transform().SetPosition(Vec3(BoundsCentre(*on), 0));
  if (ServerHere(*this) && (!on || scene().time().time > endTime))
    scene().Get<NetworkServer>().Destroy(gameObject());
}

// --- PetProjectileSkillEffect.

void PetProjectileSkillEffect::FixedUpdate() {
  // No target first: its health is read only once there is one.
  if (!target || !caster || target->health() <= 0) {
    // Destroyed without asking for a server, since this shot is a local object on whichever side
    // made it.
    scene().Destroy(gameObject());
    return;
  }
  const Vec2 aim = target->position2();
  const Vec2 next = MoveTowards(Planar(transform()), aim, speed * scene().time().fixedDeltaTime);
  transform().SetPosition(Vec3(next, 0));
  if (glm::distance(next, aim) <= kOnAim) scene().Destroy(gameObject());
}

void PetProjectileSkillEffect::Update() {
  if (!ClientHere(*this) || !target) return;
  const Vec2 towards = target->position2() - Planar(transform());
  if (animator) {
    animator->SetFloat("DirectionX", towards.x);
    animator->SetFloat("DirectionY", towards.y);
  }
  if (orientationDynamic) TurnTowards(transform(), target->position2());
}

float PetProjectileSkillEffect::GetRadianWith(Vec2 point) const {
  return ambrel::GetRadianWith(transform().position(), point);
}
float PetProjectileSkillEffect::GetAngleWith(Vec2 point) const {
  return ambrel::GetAngleWith(transform().position(), point);
}

// --- AnimationEffect.

void AnimationEffect::Start() {
  // The components are found before the first Follow, which does nothing without an animator.
  // Calling it here places the overlay before its first Update.
  if (!animator) animator = GetComponent<Animator>();
  if (!sortingGroup) sortingGroup = GetComponent<SortingGroup>();
  Follow();
}

void AnimationEffect::Update() { Follow(); }

void AnimationEffect::Follow() {
  if (!animator) return;
  if (!target || target->health() == 0) {
    scene().Destroy(gameObject());
    return;
  }
  const Vec2 direction = target->movementManager ? target->movementManager->direction() : Vec2(0, 0);
  // Only straight up counts: a direction of (0, 1) puts the overlay at -3, while a diagonal or
  // standing still leaves it at 0.
  if (sortingGroup) sortingGroup->orderInLayer = SamePoint(direction, Vec2(0, 1)) ? kBehindOrder : 0;
  transform().SetPosition(target->transform().position());
  animator->SetFloat("LookX", direction.x);
  animator->SetFloat("LookY", direction.y);
}

}  // namespace ambrel
