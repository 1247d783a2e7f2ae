#include "sandbox/sandbox_play.h"

#include <array>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/common/name_key.h"
#include "game/items/inventory/player_inventory.h"
#include "game/items/use/item_use_calls.h"
#include "game/items/use/item_use_rules.h"
#include "game/model/catalogues.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/skill_definition.h"
#include "game/model/skill_effects.h"
#include "game/model/skill_world.h"
#include "game/model/spawn_objects.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/net/player_chat.h"
#include "game/player/player.h"
#include "game/player/player_actions.h"
#include "game/player/soft_popup.h"
#include "game/registration/game_content.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"
#include "sandbox/battle_royal_standin.h"
#include "sandbox/grid_walker.h"

namespace ambrel {

namespace {
// A new player is a level-1 character of level 5 in every kind of experience (its class skills, the
// gathering), and arrives tired from the road, with this share of its health.
constexpr uint32_t kStartLevel = 5;
constexpr float kArrivalHealth = 0.6f;
constexpr int kExperienceKinds = 8;
constexpr int kClasses = 4;
// A shot at a point looks this many cells around its caster for whom it strikes.
constexpr int kPointShotCells = 12;

// Every class's four slots in class order, then the harvesting skills at 15 + their harvest type.
constexpr std::array<const char*, 18> kSkills{
    "Warrior Attack", "Whirlwind",  "War Cry",     "Iron Skin", "Hunter Attack", "Volley",
    "Piercing Shot",  "Swift Feet", "Mage Attack", "Fireball",  "Frost Nova",    "Mana Shield",
    "Priest Attack",  "Heal",       "Chain Light", "Priest3",   "Mine",          "Tree"};

struct Carried {
  const char* item;
  int32_t amount;
};
// The potion for level 10 shows how a refusal reads; the runes, last, fill the action bar's rune slot.
constexpr std::array<Carried, 8> kFirstItems{{{"Small Health Potion", 5},
                                              {"Small Mana Potion", 3},
                                              {"Wooden Sword", 1},
                                              {"Leather Backpack", 1},
                                              {"Iron Ore", 5},
                                              {"Smelting Kit", 1},
                                              {"Health Potion", 2},
                                              {"Fire Rune", 10}}};

ItemSlot SlotOf(const std::string& name, int32_t amount) {
  const ScriptableItem* data = Catalogues::Get().FindItem(GetStableHashCode(name));
  if (!data) return {};
  Item item = Item::From(*data);
  item.SetLevel(1, *data);
  return ItemSlot{item, amount};
}

/// Where no one else answers a cast, the sandbox deals the skill's damage or heal itself.
void Hit(Entity& caster, Entity* target, float damage) {
  if (!target || damage <= 0) return;
  const int32_t amount = SaturateToInt(damage);
  const bool wasAlive = target->health() > 0;
  target->SetHealth(target->health() - amount);
  target->Send(RpcOnDamageReceived, amount, DamageType::Normal);
  caster.lastCombatTime = caster.NetworkTime();
  if (target->health() > 0) return;
  // A monster's death is told where it dies, whoever dealt the blow.
  if (target->kind() == EntityKind::Player && wasAlive) AnnounceKill(caster, *target);
  if (caster.target() == target) caster.SetTarget(nullptr);
}

void Heal(Entity& target, float amount) {
  const int32_t heal = SaturateToInt(amount);
  if (heal <= 0) return;
  target.SetHealth(target.health() + heal);
  target.Send(RpcOnDamageReceived, heal, DamageType::Heal);
}

void SpawnNetworkObject(Scene& scene, const std::string& reference, Vec2 at) {
  const SpawnTemplates& templates = scene.Get<SpawnTemplates>();
  if (const std::optional<uint32_t> id = templates.IdOf(reference)) {
    GameObject& object = (*templates.Find(*id))(scene);
    object.transform().SetPosition(Vec3(at, 0));
    scene.Get<NetworkServer>().Spawn(object, *id);
    return;
  }
  spdlog::warn("the sandbox cannot spawn '{}': not a network template", reference);
}

/// A skill effect object of that template at the point, set up by `prepare` before all clients see it.
template <typename Effect>
Effect* SpawnEffect(Scene& scene, const std::string& reference, Vec2 at,
                    const std::function<void(Effect&)>& prepare) {
  const SpawnTemplates& templates = scene.Get<SpawnTemplates>();
  const std::optional<uint32_t> id = templates.IdOf(reference);
  if (!id) {
    spdlog::warn("the sandbox cannot spawn '{}': not a network template", reference);
    return nullptr;
  }
  GameObject& object = (*templates.Find(*id))(scene);
  object.transform().SetPosition(Vec3(at, 0));
  Effect* effect = object.GetComponent<Effect>();
  if (!effect) {
    spdlog::warn("'{}' is no skill effect of the kind asked for", reference);
    scene.Destroy(object);
    return nullptr;
  }
  prepare(*effect);
  scene.Get<NetworkServer>().Spawn(object, *id);
  return effect;
}

/// Seconds a player counts as in PvP combat after shooting another player.
constexpr double kPvpHitSeconds = 30;

void FireProjectile(const ProjectileShot& shot) {
  if (!shot.caster || !shot.skill) return;
  Entity& caster = *shot.caster;
  const Vec3 mount = caster.effectMount().position();
  SpawnEffect<ProjectileSkillEffect>(caster.scene(), shot.skill->projectile, Vec2(mount),
                                     [&](ProjectileSkillEffect& projectile) {
                                       projectile.SetTarget(shot.target);
                                       projectile.SetCaster(&caster);
                                       projectile.vector2Target = shot.aim;
                                       projectile.damage = shot.skill->damage;
                                       projectile.size = shot.skill->size;
                                       projectile.scriptableSkill = shot.skill;
                                       projectile.totalTarget = shot.totalTarget;
                                     });
  // A player shooting another player is in PvP combat for a while.
  if (shot.target && shot.target->kind() == EntityKind::Player && caster.kind() == EntityKind::Player) {
    auto& shooter = static_cast<Player&>(caster);
    shooter.SetLastPvpHitAttack(caster.NetworkTime() + kPvpHitSeconds);
  }
}

/// Within this of a shot's point, an attackable entity is struck by it.
constexpr float kPointShotReach = 0.75f;

bool LandProjectile(ProjectileSkillEffect& projectile, Entity* reached) {
  Entity* caster = projectile.caster();
  if (!caster) return false;
  if (reached) {
    Hit(*caster, reached, projectile.damage);
    return false;
  }
  const Vec2 point = projectile.vector2Target.get();
  for (Entity* entity : AttackableInRange(*caster, kPointShotCells)) {
    if (glm::distance(entity->position2(), point) <= kPointShotReach) Hit(*caster, entity, projectile.damage);
  }
  return false;
}

void SpawnBuffVisual(const BuffEffectSpawn& spawn) {
  if (!spawn.skill || !spawn.caster || !spawn.target) return;
  Entity& target = *spawn.target;
  SpawnEffect<BuffSkillEffect>(target.scene(), spawn.skill->effect, target.position2(),
                               [&](BuffSkillEffect& visual) {
                                 visual.SetCaster(spawn.caster);
                                 visual.SetTarget(&target);
                                 visual.buffName = spawn.skill->name;
                               });
}
void UseSpell(Player& player, int32_t indexOffset) {
  if (const ScriptableSkill* cast = UseSpellRule(player, indexOffset)) ResolveCast(player, *cast);
}

// The potions the quick keys drink, and the counts of them the owner is told.
constexpr const char* kHealthPotion = "Small Health Potion";
constexpr const char* kManaPotion = "Small Mana Potion";

int32_t CarriedCount(const Player& player, const char* name) {
  const ItemSlot slot = SlotOf(name, 1);
  return slot.amount > 0 ? player.InventoryCount(slot.item) : 0;
}

void CountPotions(Player& player) {
  player.SetPotionHealth(CarriedCount(player, kHealthPotion));
  player.SetPotionMana(CarriedCount(player, kManaPotion));
}

void UseHealthPotion(Player& player) { UseInventoryItemByName(player, kHealthPotion); }

void UseManaPotion(Player& player) { UseInventoryItemByName(player, kManaPotion); }

/// The rune slot's press: one rune of that name leaves the bag and the runes' cooldown starts; the tap
/// that follows chooses its cell. A rune not carried, cooling down, above the player's level or short
/// of its share of mana does nothing.
void UseRune(Player& player, const std::string& name) {
  const auto* rune = dynamic_cast<const RuneItem*>(Catalogues::Get().FindItem(GetStableHashCode(name)));
  const int32_t index = rune ? player.GetInventoryIndexByName(name) : -1;
  if (index < 0) {
    spdlog::warn("CmdUseRune from {} ignored: no rune '{}' carried", player.gameObject().name(), name);
    return;
  }
  if (!CanUse(*rune, player, index) || player.ManaPercent() < rune->manaPct) return;
  UseOutside(*rune, player, index);
  const Item carried = player.inventory[static_cast<size_t>(index)].item;
  player.InventoryRemove(carried, 1);
}

void SetClass(Player& player, uint8_t chooseClass) {
  if (chooseClass >= kClasses) {
    spdlog::warn("CmdSetClass from {} ignored: no class {}", player.gameObject().name(), chooseClass);
    return;
  }
  player.currentClass = chooseClass;
}

void ChangeSpellClassToCurrent(Player& player) { player.SetCurrentSpecialSpellClass(player.currentClass); }

void NpcTeleport(Player& player) {
  const std::optional<Vec2> to = NpcTeleportRule(player);
  auto* walker = player.GetComponent<GridWalker>();
  if (!to || !walker) return;
  const Cell cell = TileMap::WorldToCell(*to);
  walker->Place(cell);
  // The clients jump there too, instead of walking the whole way from where they saw the player.
  if (player.movementManager) {
    player.movementManager->ResetDestination();
    player.movementManager->Send(RpcWrap, TileMap::CellCenter(cell));
  }
}

}  // namespace

void OutfitNewPlayer(Player& player) {
  if (auto* owner = player.GetComponent<PlayerSyncToOwner>()) {
    for (int i = 0; i < kExperienceKinds; ++i) owner->experienceSkillList.Add(Experience{kStartLevel, 0});
    for (int i = 0; i < kClasses; ++i) owner->spellExtra.Add(0);
    for (const char* name : kSkills)
      owner->skills.Add(Skill::From(Catalogues::Get().FindSkill(GetStableHashCode(name))));
  }
  player.currentClass = 0;
  for (size_t i = 0; i < player.equipmentInfo.size(); ++i) {
    const bool bagSlot = player.equipmentInfo[i].requiredCategory == "Bag";
    player.equipment.Add(bagSlot ? SlotOf("Small Bag", 1) : ItemSlot{});
  }
  const int32_t size = InventorySize(player);
  for (int32_t i = 0; i < size; ++i) player.inventory.Add(ItemSlot{});
  for (const Carried& carried : kFirstItems) {
    const ItemSlot slot = SlotOf(carried.item, carried.amount);
    if (slot.amount > 0) player.InventoryAdd(slot.item, slot.amount);
  }
  player.SetMana(player.manaMax());
  player.SetHealth(SaturateToInt(static_cast<float>(player.healthMax()) * kArrivalHealth));
  // The quick keys' counts follow the inventory, however it changes.
  CountPotions(player);
  player.inventory.OnChange(
      &player, [&player](SyncListOp, size_t, const ItemSlot&, const ItemSlot&) { CountPotions(player); });
}

void UseSkill(Player& player, int32_t skillIndex) {
  if (const ScriptableSkill* cast = UseSkillRule(player, skillIndex)) ResolveCast(player, *cast);
}

void ResolveCast(Entity& caster, const ScriptableSkill& skill) {
  Entity* target = caster.target();
  if (const auto* shot = dynamic_cast<const TargetProjectileSkill*>(&skill)) {
    shot->ApplyOnTarget(caster, target);
  } else if (const auto* heal = dynamic_cast<const TargetHealSkill*>(&skill)) {
    Entity* healed = target && !caster.CanAttack(target) && target->health() > 0 ? target : &caster;
    Heal(*healed, heal->damage);
  } else if (const auto* area = dynamic_cast<const AOEDamageSkill*>(&skill)) {
    for (Entity* entity : AttackableInRange(caster, area->size)) Hit(caster, entity, area->damage);
  } else if (const auto* damage = dynamic_cast<const TargetDamageSkill*>(&skill)) {
    Hit(caster, target, damage->damage);
  } else if (const auto* buff = dynamic_cast<const BuffSkill*>(&skill)) {
    buff->SpawnEffect(caster, caster);
  }
}

void ServeSpawns(Scene& scene) {
  scene.Get<ObjectSpawner>().spawn = [&scene](const std::string& reference, Vec2 at) {
    SpawnNetworkObject(scene, reference, at);
  };
  scene.Get<SkillEffects>().fireProjectile = &FireProjectile;
  scene.Get<SkillEffects>().spawnBuffEffect = &SpawnBuffVisual;
  scene.Get<ProjectileHits>().onArrive = &LandProjectile;
}

void RegisterPlayCalls(CallRegistry& calls) {
  calls.Handle(CmdUseSkill, &UseSkill);
  calls.Handle(CmdUseSpell, &UseSpell);
  calls.Handle(CmdSetUntarget, &SetUntargetRule);
  calls.Handle(CmdSetClass, &SetClass);
  calls.Handle(CmdChangeSpellClassToCurrent, &ChangeSpellClassToCurrent);
  calls.Handle(CmdNpcTeleport, &NpcTeleport);
  calls.Handle(CmdUseHealthPotion, &UseHealthPotion);
  calls.Handle(CmdUseManaPotion, &UseManaPotion);
  calls.Handle(CmdUseRune, &UseRune);
}

}  // namespace ambrel
