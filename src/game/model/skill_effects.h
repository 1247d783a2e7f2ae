// The replicated objects that show skills travelling or lingering: a projectile flying from its caster
// to a target or a point, a buff's visual sitting on its target while the buff lasts, and a one-shot
// visual on a target; with the two local visuals of the same family (a pet's shot and an animation
// overlay that follows an entity). Clients only move, turn and animate them; the server chooses,
// hits and destroys. Nothing here changes an entity's state.
#pragma once

#include <boost/describe.hpp>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "engine/scene/signal.h"
#include "replication/net/network_behaviour.h"
#include "replication/sync/sync_var.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

class Animator;
class Entity;
class ScriptableSkill;
class SortingGroup;
class SpriteRenderer;

/// What a skill effect replicates: its caster, its target and an optional point (0, 0 for none).
class SkillEffect : public NetworkBehaviour {
 public:
  SyncVar<ObjectRef> _target{this, ObjectRef{}};
  SyncVar<Vec2> vector2Target{this, Vec2(0, 0)};
  SyncVar<ObjectRef> _caster{this, ObjectRef{}};

  /// The referenced entity present on this side, else null.
  Entity* target() const;
  Entity* caster() const;
  void SetTarget(Entity* value);
  void SetCaster(Entity* value);
  /// vector2Target, unless it is (0, 0) within 0.00001; then the target's position.
  Vec2 AimPoint() const;

  /// Within this of (0, 0) a point counts as none.
  static constexpr float kNoPoint = 0.00001f;

 protected:
  Entity* Resolve(ObjectRef ref) const;
};
BOOST_DESCRIBE_STRUCT(SkillEffect, (NetworkBehaviour), ())

/// The centre of what an entity shows: its main sprite's box, else its position.
Vec2 BoundsCentre(Entity& entity);

class ProjectileSkillEffect : public SkillEffect {
 public:
  Ref<Animator> animator;
  float speed = 25;
  float damage = 1;
  int32_t size = 1;
  const ScriptableSkill* scriptableSkill = nullptr;
  int32_t totalTarget = 1;
  bool orientationDynamic = false;
  bool dontDestroyOnHit = false;
  /// Raised when the projectile is placed at its caster's effect mount.
  Signal<> onSetInitialPosition;
  std::vector<Ref<Entity>> listEntityHit;
  int32_t totalJump = 0;
  bool dontSetInitialPos = false;
  bool hasAnimator = false;
  bool jump = false;
  Ref<Entity> entityTarget;

  void OnStartClient() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  /// Moves to the caster's effect mount when both caster and target are there.
  void SetInitialPosition();
  /// Server: picks the next target within 7 cells of the caster, in its sight and not hit yet; an
  /// ally jump picks among those the caster may not attack. Nothing without a caster or jumps left.
  void Jump(Entity* target, bool ally);

  float GetRadianWith(Vec2 point) const;
  float GetAngleWith(Vec2 point) const;

  static constexpr int kJumpCells = 7;

  BOOST_DESCRIBE_CLASS(ProjectileSkillEffect, (SkillEffect), (), (),
                       (speed, orientationDynamic, dontDestroyOnHit, dontSetInitialPos, totalJump))
};

/// Chooses a skill projectile's sprite as it starts on a client: the enemy's when its caster may attack
/// its target, else the ally's.
class ProjectileSkin : public Component {
 public:
  Ref<ProjectileSkillEffect> projectileSkill;
  /// Unset, the object's own.
  Ref<SpriteRenderer> spriteRenderer;
  const Sprite* spriteAlly = nullptr;
  const Sprite* spriteEnemy = nullptr;
  bool init = false;

  void UpdateSkin();

  BOOST_DESCRIBE_CLASS(ProjectileSkin, (Component), (), (), (spriteAlly, spriteEnemy))
};

/// Scene service of a server: what a projectile does on reaching its aim point. Without a handler it
/// is simply destroyed.
struct ProjectileHits {
  /// (projectile, the entity it reached, or null for a point) -> whether it flies on (a jump).
  std::function<bool(ProjectileSkillEffect&, Entity*)> onArrive;
};

class BuffSkillEffect : public SkillEffect {
 public:
  SyncVar<std::string> buffName{this, std::string()};
  float lastRemainingTime = std::numeric_limits<float>::infinity();

  void Update() override;
};
BOOST_DESCRIBE_STRUCT(BuffSkillEffect, (SkillEffect), ())

class OneTimeTargetSkillEffect : public SkillEffect {
 public:
  float time = 1;
  double endTime = 0;

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(OneTimeTargetSkillEffect, (SkillEffect), (), (), (time))
};

/// A pet's shot: a local visual that flies to its target and ends there; it deals nothing.
class PetProjectileSkillEffect : public Component {
 public:
  Ref<Animator> animator;
  float speed = 25;
  float damage = 1;
  std::string petName;
  int32_t totalTarget = 1;
  bool orientationDynamic = false;
  Ref<Entity> target;
  Ref<Entity> caster;

  void FixedUpdate() override;
  void Update() override;
  float GetRadianWith(Vec2 point) const;
  float GetAngleWith(Vec2 point) const;

  BOOST_DESCRIBE_CLASS(PetProjectileSkillEffect, (Component), (), (), (speed, orientationDynamic))
};

/// An animation laid over an entity: follows it, looks where it walks, and goes behind it walking up.
class AnimationEffect : public Component {
 public:
  Ref<Entity> target;
  Ref<SpriteRenderer> animRenderer;
  Ref<Animator> animator;
  Ref<SortingGroup> sortingGroup;

  void Start() override;
  void Update() override;

  /// The order behind the target while it walks up.
  static constexpr int kBehindOrder = -3;

  BOOST_DESCRIBE_CLASS(AnimationEffect, (Component), (), (), ())

 private:
  void Follow();
};

}  // namespace ambrel
