// The fighting and carrying rules of every entity: combat timers, buff and aura upkeep, the attack and
// cast checks, line of sight, death, and the inventory.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/common/hooks.h"
#include "game/model/catalogues.h"
#include "game/model/entity/entity.h"
#include "game/model/item_definitions.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/skill_definition.h"
#include "game/model/world/world_tile.h"
#include "game/model/world_map.h"

namespace ambrel {
namespace {

// Seconds added to a stored stamp by the timer methods below. The comparison is strict: with
// lastCombatTime at 100, InCombatTimer holds at 109.9 and has ended at 110.
constexpr double kCombatSeconds = 10;
constexpr double kHarvestSeconds = 15;
constexpr double kCombatLargeSeconds = 30;
constexpr double kRespawnSeconds = 10;
/// A monster this near that targets the entity keeps it "targeted", in world units.
constexpr float kTargetedDistance = 15;
/// The line-of-sight walk's step, in world units, and how near counts as arrived (squared).
constexpr float kSightStep = 0.35f;
// StepToward returns its goal itself on the last step, so the distance left on arrival is exactly
// 0. The tolerance, 1e-5 units before squaring, only has to be above that.
constexpr float kSightArrived = 1e-10f;
/// No walk takes more steps than this, whatever the distance: a far point is simply out of sight.
constexpr int kSightMaxSteps = 4096;
constexpr float kDegreesPerRadian = 57.29578f;

/// The point moved `step` toward `to`, never past it.
Vec2 StepToward(Vec2 from, Vec2 to, float step) {
  const Vec2 delta = to - from;
  const float distance = glm::length(delta);
  // Returning `to` here is what lets a walk end instead of stepping back and forth over the goal.
  // From 0 to 1 with step 0.35 the points are 0.35, 0.70, then 1, since 0.30 is less than a step.
  // The zero test also keeps the division below from a zero length.
  if (distance <= step || distance == 0.f) return to;
  return from + delta / distance * step;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Removes every entry that `drop` picks, in one pass that looks at the same index again after a removal.
template <typename List, typename Pred>
void RemoveWhere(List& list, Pred drop) {
  for (size_t i = 0; i < list.size();) {
    if (drop(list[i])) {
      list.RemoveAt(i);
    } else {
      ++i;
    }
  }
}

// The amount is tested first, so an empty slot never matches, whatever its item field still says.
bool HoldsItem(const ItemSlot& slot, const Item& item) { return slot.amount > 0 && slot.item.Equals(item); }

}  // namespace

// --- Timers.

bool Entity::InCombatTimer() const { return NetworkTime() < lastCombatTime + kCombatSeconds; }
bool Entity::InHarvestTimer() const { return NetworkTime() < lastHarvestTime + kHarvestSeconds; }
// Reads the same stamp as InCombatTimer, so from 10 up to 30 seconds after it this one is true
// while the short one is false.
bool Entity::InCombatTimerLarge() const { return NetworkTime() < lastCombatTime + kCombatLargeSeconds; }
bool Entity::InRespawnTimer() const { return NetworkTime() < lastRespawnTime + kRespawnSeconds; }

// --- Buffs and auras.

int32_t Entity::GetBuffIndexByName(const std::string& buffName) const {
  // Buffs are matched by the name in their skill definition, so one without a definition is passed
  // over. The first match wins, and -1 means none.
  for (size_t i = 0; i < buffs.size(); ++i) {
    const BuffSkill* data = FindBuffSkill(buffs[i]);
    if (data && data->name == buffName) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Entity::GetAuraIndexByName(const std::string& buffName) const {
  // Unlike buffs, auras carry the compared name themselves, so no definition is looked up.
  for (size_t i = 0; i < auras.size(); ++i)
    if (auras[i].name == buffName) return static_cast<int32_t>(i);
  return -1;
}

int32_t Entity::GetAuraIndexHat() const {
  // dynamic_cast of a null pointer gives null, so an aura with no definition simply does not
  // match.
  for (size_t i = 0; i < auras.size(); ++i)
    if (dynamic_cast<const HatAuraSkill*>(FindAuraSkill(auras[i]))) return static_cast<int32_t>(i);
  return -1;
}

int32_t Entity::GetAuraIndexBody() const {
  for (size_t i = 0; i < auras.size(); ++i)
    if (dynamic_cast<const BodyAuraSkill*>(FindAuraSkill(auras[i]))) return static_cast<int32_t>(i);
  return -1;
}

// Gives the coefficient of the first size aura in list order, not a sum: with 0.2 ahead of 0.3 the
// result is 0.2. Without a size aura it is 0.
float Entity::TotalAuraSizeMult() const {
  for (const Aura& aura : auras)
    if (const auto* size = dynamic_cast<const SizeAuraSkill*>(FindAuraSkill(aura))) return size->coeff;
  return 0;
}

void Entity::CleanupAuras() {
  if (!ServerGuard("void Entity::CleanupAuras()")) return;
  // The clock is read once, so the whole pass judges its entries against the same moment.
  const double now = NetworkTime();
  RemoveWhere(auras, [now](const Aura& aura) { return aura.AuraTimeRemaining(now) == 0; });
}

void Entity::CleanupBuffs() {
  if (!ServerGuard("void Entity::CleanupBuffs()")) return;
  const double now = NetworkTime();
  RemoveWhere(buffs, [now](const Buff& buff) { return buff.BuffTimeRemaining(now) == 0; });
}

void Entity::RemoveBuff(const std::string& name) {
  if (!ServerGuard("void Entity::RemoveBuff(std::string)")) return;
  // Takes out all buffs of that name, not just the first one GetBuffIndexByName would report. A
  // buff without a definition has no name to compare and stays.
  RemoveWhere(buffs, [&name](const Buff& buff) {
    const BuffSkill* data = FindBuffSkill(buff);
    return data && data->name == name;
  });
}

void Entity::AddOrRefreshAura(const Aura& aura) {
  if (!ServerGuard("void Entity::AddOrRefreshAura(Aura)")) return;
  // An aura of the same name is overwritten at its index, so adding it again renews it without a
  // second entry or a change of order.
  const int32_t index = GetAuraIndexByName(aura.name);
  if (index >= 0) {
    auras.Set(static_cast<size_t>(index), aura);
  } else {
    auras.Add(aura);
  }
}

bool Entity::isFreeze() const {
  return std::any_of(buffs.begin(), buffs.end(), [](const Buff& buff) {
    const BuffSkill* data = FindBuffSkill(buff);
    return data && data->freeze;
  });
}

bool Entity::IsTargeted() const {
  const Vec2 here = position2();
  for (const Entity* e : scene().Get<Entities>().onlineEntity) {
    if (e->kind() != EntityKind::Monster || e->state() == kDead || e->IsHidden() || e->health() <= 0)
      continue;
    // Compares the entity pointer, so a monster that is near but targets someone else does not
    // count. The distance test after it is strict: exactly 15 units away is not targeted.
    if (e->target() != this) continue;
    if (glm::distance(e->position2(), here) < kTargetedDistance) return true;
  }
  return false;
}

// --- Attack and cast.

bool Entity::CanAttack(const Entity* entity) const {
  // A caller with no entity gets a refusal, never a crash.
  if (!entity || entity == this) return false;
  // For the attacker only health matters; the target must also be out of the dead state, and a
  // chest is refused even with health left.
  return health() >= 1 && entity->state() != kDead && entity->health() >= 1 &&
         entity->kind() != EntityKind::Chest;
}

bool Entity::CastCheckSelf(const Skill& skill) {
  const ScriptableSkill* data = Catalogues::Get().FindSkill(skill.hash);
  // An unknown skill fails here before its readiness is asked. CastCheckTarget leaves readiness
  // out, so a caller needs both checks to know that a cast would go through.
  return data && skill.IsReady(NetworkTime()) && data->CheckSelf(*this);
}

bool Entity::CastCheckTarget(const Skill& skill) {
  const ScriptableSkill* data = Catalogues::Get().FindSkill(skill.hash);
  return data && data->CheckTarget(*this);
}

void Entity::CastSkill(const Skill& skill) {
  if (!ServerGuard("void Entity::CastSkill(Skill)")) return;
  const ScriptableSkill* data = Catalogues::Get().FindSkill(skill.hash);
  // Both checks run again on the server at the moment of the cast, so an earlier answer is not
  // relied on. The null test must stay first, as Apply is called through this pointer.
  if (!data || !CastCheckSelf(skill) || !CastCheckTarget(skill)) return;
  data->Apply(*this);
  Send(RpcSkillCast, skill);
  // The animation name only decides whether to send; the skill's own name is what travels, because
  // OnTriggerAttack hashes it to find the definition again.
  if (!data->animationName.empty()) Send(RpcTriggerAttack, data->name);
}

bool Entity::isInlineOfSight(Vec2 position, bool) const {
  // A point that is not a number is nowhere, and so out of sight.
  if (!Finite(position)) return false;
  const Vec2 here = position2();
  const WorldMap* world = scene().Find<WorldMap>();
  // The walk runs from the point toward the entity and starts one step in, so the point itself is
  // not sampled. From 1 unit away the map is read with 0.65 and 0.30 left, then the walk lands on
  // the entity and succeeds.
  Vec2 at = StepToward(position, here, kSightStep);
  for (int step = 0; step < kSightMaxSteps; ++step) {
    const Vec2 left = here - at;
    // Arrival is tested before the tile, so an obstacle in the cell the entity stands in cannot
    // block the view at the final point. With no world or no map nothing blocks at all.
    if (glm::dot(left, left) < kSightArrived) return true;
    if (world && world->map && world->map->TileAt(kObstacleLayer, TileMap::WorldToCell(at))) return false;
    at = StepToward(at, here, kSightStep);
  }
  // Reached when the steps run out: 4096 steps of 0.35 cover about 1433 units, and anything
  // farther counts as hidden.
  return false;
}

// --- Death.

void Entity::OnDeath() {
  if (!ServerGuard("void Entity::OnDeath()")) return;
  if (movementManager) movementManager->ResetMovement();
  SetTarget(nullptr);
  // The test is inverted: a buff survives only if its definition is found and says so, which means
  // a buff without a definition is dropped here.
  RemoveWhere(buffs, [](const Buff& buff) {
    const BuffSkill* data = FindBuffSkill(buff);
    return !(data && data->remainAfterDeath);
  });
  if (audioSource && audioOnDead) audioSource->PlayOneShot(audioOnDead);
  // Every observer shows the death effect where the entity fell, when its template names one.
  if (!deadPrefab.empty()) Send(RpcDeadObject, position2());
  // Hooks run last, so they see the entity with its target cleared and its buffs already filtered.
  HookRegistry::Instance().InvokeMany(*this, "OnDeath_");
}

// --- Inventory.

int32_t Entity::GetInventoryIndexByName(const std::string& itemName) const {
  for (size_t i = 0; i < inventory.size(); ++i) {
    const ItemSlot& slot = inventory[i];
    if (slot.amount <= 0) continue;
    const ScriptableItem* data = slot.item.FindData();
    if (data && data->name == itemName) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Entity::InventorySlotsFree() const {
  return static_cast<int32_t>(
      std::count_if(inventory.begin(), inventory.end(), [](const ItemSlot& s) { return s.amount == 0; }));
}

int32_t Entity::InventorySlotsOccupied() const {
  return static_cast<int32_t>(
      std::count_if(inventory.begin(), inventory.end(), [](const ItemSlot& s) { return s.amount > 0; }));
}

int32_t Entity::FirstInventorySpace() const {
  // Uses the same test as InventorySlotsFree, so -1 comes back exactly when that count is 0.
  for (size_t i = 0; i < inventory.size(); ++i)
    if (inventory[i].amount == 0) return static_cast<int32_t>(i);
  return -1;
}

bool Entity::InventoryCanAdd(const Item& item, int32_t amount) const {
  const ScriptableItem* data = item.FindData();
  if (!data) return false;
  // Counts down the units still without room, in 64 bits so the sums cannot overflow. With stacks
  // of 10 and 15 units to add, a slot holding 8 of the item leaves 13 and an empty slot leaves 3;
  // one more empty slot would make it fit. Slots with other items give nothing.
  int64_t rest = amount;
  for (const ItemSlot& slot : inventory) {
    if (slot.amount > 0 && slot.item.Equals(item)) {
      rest -= static_cast<int64_t>(data->maxStack) - slot.amount;
    } else if (slot.amount <= 0) {
      rest -= data->maxStack;
    }
    if (rest <= 0) return true;
  }
  return false;
}

bool Entity::InventoryAdd(const Item& item, int32_t amount) {
  if (!ServerGuard("bool Entity::InventoryAdd(Item,int)")) return false;
  // Asking first means a refusal changes no slot. It also proves the definition exists, which the
  // dereference on the next line depends on.
  if (!InventoryCanAdd(item, amount)) return false;
  const ScriptableItem& data = *item.FindData();
  int32_t rest = amount;
  for (size_t i = 0; i < inventory.size(); ++i) {
    if (!HoldsItem(inventory[i], item)) continue;
    // The slot is changed as a copy and handed back through Set, not edited inside the list.
    ItemSlot slot = inventory[i];
    rest -= slot.IncreaseAmount(rest, data);
    inventory.Set(i, slot);
    if (rest <= 0) return true;
  }
  // Empty slots are opened only after existing stacks were topped up. With stacks of 10, adding 5
  // to a slot of 8 and an empty one gives 10 and 3.
  for (size_t i = 0; i < inventory.size(); ++i) {
    if (inventory[i].amount > 0) continue;
    const int32_t placed = std::min(rest, data.maxStack);
    inventory.Set(i, ItemSlot{item, placed});
    rest -= placed;
    if (rest <= 0) return true;
  }
  // Reached only if the two passes placed less than InventoryCanAdd promised; what they did place
  // stays in the slots.
  spdlog::error("inventory add failed: {} {}", data.name, rest);
  return false;
}

int32_t Entity::InventoryCount(const Item& item) const {
  int64_t total = 0;
  for (const ItemSlot& slot : inventory)
    if (HoldsItem(slot, item)) total += slot.amount;
  // The sum is kept in 64 bits and capped on return, so a huge total reads as the largest int32_t
  // and not as a negative number.
  return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

int32_t Entity::InventoryAmmoCount() const {
  int64_t total = 0;
  for (const ItemSlot& slot : inventory) {
    if (slot.amount <= 0) continue;
    // Ammo is recognised by its definition's type, so different kinds of ammo add up to one total.
    if (dynamic_cast<const AmmoItem*>(slot.item.FindData())) total += slot.amount;
  }
  return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

bool Entity::InventoryRemove(const Item& item, int32_t amount) {
  if (!ServerGuard("bool Entity::InventoryRemove(Item,int)")) return false;
  // Counted first: a removal that falls short takes nothing, so no unit is lost to a refusal.
  if (amount < 0 || InventoryCount(item) < amount) return false;
  int32_t rest = amount;
  // One removal may draw on several slots in index order; the loop stops once nothing is left to
  // take. An amount of 0 touches no slot and still succeeds.
  for (size_t i = 0; i < inventory.size() && rest > 0; ++i) {
    if (!HoldsItem(inventory[i], item)) continue;
    ItemSlot slot = inventory[i];
    rest -= slot.DecreaseAmount(rest);
    inventory.Set(i, slot);
  }
  return true;
}

float Entity::GetRadianWith(Vec2 point) const {
  const Vec2 here = position2();
  return std::atan2(point.y - here.y, point.x - here.x);
}

float Entity::GetAngleWith(Vec2 point) const {
  float degrees = GetRadianWith(point) * kDegreesPerRadian;
  // Moves the result into the range above 0 up to 360. Straight down is -90 and becomes 270;
  // straight right is 0 and becomes 360, as does the entity's own position.
  if (degrees <= 0) degrees += 360;
  return degrees;
}

Entity* Entity::GetAttackableEntityInRange(uint32_t range) const {
  if (!currentWorldTile) return nullptr;
  // The tile search counts its steps in a byte: a wider range is the widest search, not a wrapped one.
  const auto steps = static_cast<uint8_t>(std::min<uint32_t>(range, std::numeric_limits<uint8_t>::max()));
  return currentWorldTile->GetAttackableEntityInRange(steps, this);
}

void Entity::SpawnGoldOnPosition(WorldTile* /*worldTile*/, int64_t /*gold*/, uint32_t /*killerId*/) {}

}  // namespace ambrel
