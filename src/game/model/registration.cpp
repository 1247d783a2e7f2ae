/*
 * Fills the registry it is handed with what the model offers: definition kinds, components by
 * name, handlers for network calls and the templates to spawn from. Each component is tied to a
 * text name and each call to the member function that carries it out. All of this goes into the
 * caller's registry, except the chest's death hook, which goes into a registry shared by the whole
 * process and so is guarded to run once.
 */
#include "game/model/registration.h"

#include "game/common/effects/effect_pool.h"
#include "game/common/hooks.h"
#include "game/model/definition_kinds.h"
#include "game/model/entity/chest.h"
#include "game/model/entity/combat_presentation.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/entity.h"
#include "game/model/entity/item_drop.h"
#include "game/model/entity/monster.h"
#include "game/model/entity/npc.h"
#include "game/model/entity/status_visuals.h"
#include "game/model/item_definitions.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/movement/transform_sync.h"
#include "game/model/navigation/nav_mesh_agent_2d.h"
#include "game/model/navigation/network_nav_mesh_agent_2d.h"
#include "game/model/network_name.h"
#include "game/model/skill_definition.h"
#include "game/model/skill_effect_templates.h"
#include "game/model/skill_effects.h"
#include "replication/net/network_identity.h"

namespace ambrel {

void RegisterModel(GameRegistry& registry) {
  // The kinds and the components go into the same content registry, under the names that content
  // uses.
  RegisterDefinitionKinds(registry.content);
  // The text is the name by which templates refer to the component. Renaming the class is harmless
  // as long as the text stays; changing the text breaks the templates that use it.
  registry.content.RegisterComponent<NetworkIdentity>("NetworkIdentity");
  registry.content.RegisterComponent<TransformSync>("TransformSync");
  registry.content.RegisterComponent<MovementManager>("MovementManager");
  // A call is bound to a member function, so both must agree on the arguments. Names need not
  // match: RpcWrap runs WrapTo.
  registry.calls.Handle(RpcWrap, &MovementManager::WrapTo);
  registry.calls.Handle(RpcSetPath, &MovementManager::SetPath);
  // The calls of the entity classes are bound by their own function, so a new entity call belongs
  // there and not in this list.
  RegisterEntityCalls(registry.calls);
  registry.content.RegisterComponent<NavMeshAgent2D>("NavMeshAgent2D");
  registry.content.RegisterComponent<NavMeshObstacle2D>("NavMeshObstacle2D");
  registry.content.RegisterComponent<NavMeshPathfindingIterationsPerFrame>(
      "NavMeshPathfindingIterationsPerFrame");
  registry.content.RegisterComponent<NetworkNavMeshAgent2D>("NetworkNavMeshAgent2D");
  registry.content.RegisterComponent<NetworkNavMeshAgentRubberbanding2D>(
      "NetworkNavMeshAgentRubberbanding2D");
  // The plain agent and the rubberbanding one each have their own warp call, so one does not stand
  // in for the other.
  registry.calls.Handle(RpcNavAgentWarped, &NetworkNavMeshAgent2D::Warped);
  registry.calls.Handle(RpcRubberbandWarped, &NetworkNavMeshAgentRubberbanding2D::Warped);
  registry.calls.Handle(CmdMoved, &NetworkNavMeshAgentRubberbanding2D::Moved);
  registry.calls.Handle(TargetResetMovement, &NetworkNavMeshAgentRubberbanding2D::ResetMovementTo);
  // The effect pool's components (common) and the pieces of the flying numbers.
  registry.content.RegisterComponent<AnimationPooler>("AnimationPooler");
  registry.content.RegisterComponent<AnimationDestroy>("AnimationDestroy");
  registry.content.RegisterComponent<AnimationOnCase>("AnimationOnCase");
  registry.content.RegisterComponent<AnimationRemoveGob>("AnimationRemoveGob");
  registry.content.RegisterComponent<AnimationDisableGob>("AnimationDisableGob");
  registry.content.RegisterComponent<TemporaryGob>("TemporaryGob");
  registry.content.RegisterComponent<TextMeshScaleSize>("TextMeshScaleSize");
  registry.content.RegisterComponent<ProjectileGeneric>("ProjectileGeneric");
  registry.content.RegisterComponent<CurveVelocity>("CurveVelocity");
  registry.content.RegisterComponent<DamagePopupDestroy>("DamagePopupDestroy");
  registry.content.RegisterComponent<DamageNumber>("DamageNumber");
  registry.content.RegisterComponent<FollowEntity>("FollowEntity");
  registry.content.RegisterComponent<SlowVisualEffect>("SlowVisualEffect");
  registry.content.RegisterComponent<ProjectileSkillEffect>("ProjectileSkillEffect");
  registry.content.RegisterComponent<ProjectileSkin>("ProjectileSkin");
  registry.content.RegisterComponent<BuffSkillEffect>("BuffSkillEffect");
  registry.content.RegisterComponent<OneTimeTargetSkillEffect>("OneTimeTargetSkillEffect");
  registry.content.RegisterComponent<PetProjectileSkillEffect>("PetProjectileSkillEffect");
  registry.content.RegisterComponent<AnimationEffect>("AnimationEffect");
  // From here on come the pieces that creatures, chests and drops are built from.
  registry.content.RegisterComponent<NetworkName>("NetworkName");
  registry.content.RegisterComponent<Monster>("Monster");
  registry.content.RegisterComponent<Npc>("Npc");
  registry.content.RegisterComponent<Chest>("Chest");
  registry.content.RegisterComponent<ItemDrop>("ItemDrop");
  registry.content.RegisterComponent<AggroArea>("AggroArea");
  registry.content.RegisterComponent<SecondarySpell>("SecondarySpell");
  registry.content.RegisterComponent<SpawnOnDead>("SpawnOnDead");
  registry.content.RegisterComponent<Boss>("Boss");
  registry.content.RegisterComponent<BossManager>("BossManager");
  // An opened chest spreads its loot on the ground, reserved for whoever opened it. The hook registry
  // is the process's, and registering runs once per content: the hook goes in once.
  static const bool chestHook = [] {
    // The hook is filed under the Chest type and this text, which has to stay equal to the name
    // used when the hook is run. The plus sign turns the lambda, which captures nothing, into a
    // plain function pointer.
    HookRegistry::Instance().Register<Chest>(
        "OnDeath_ItemDrop", +[](Chest& chest) { SpreadDrops(chest, chest.killerNetID); });
    // The value has no meaning of its own; it lets a static variable hold the result, and the
    // language initializes that variable only once, even when threads race to it.
    return true;
  }();
  (void)chestHook;
  // Templates are appended without a check for duplicates, so a second call on the same registry
  // would list each of them twice. Unlike the hook above, they have to be added again for every
  // new registry.
  registry.templates.push_back({kItemDropTemplate, "@templates/network/item_drop"});
  for (const CreatureTemplate& t : kCreatureTemplates) registry.templates.push_back({t.id, t.reference});
  // The skill effects use the same id and reference pairs as the creatures, so a new one needs
  // only a row in its table.
  for (const CreatureTemplate& t : kSkillEffectTemplates) registry.templates.push_back({t.id, t.reference});
}

}  // namespace ambrel
