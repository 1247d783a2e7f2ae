/*
 * Answers the skill rules' questions about a caster's surroundings and inventory, and passes
 * effect requests on to whoever makes the objects. The range search measures in map cells and
 * returns plain pointers to entities the scene keeps. Jump targets are stored as a component on
 * the caster's own object, so each caster has its own pair.
 */
#include "game/model/skill_world.h"

#include <algorithm>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "engine/map/grid_path.h"
#include "engine/map/tmx.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"
#include "game/model/item_definitions.h"
#include "game/model/skill_definition.h"

namespace ambrel {

namespace {
// Distance in square rings, where a diagonal step counts as one: from (2, 3) to (5, 1) is 3.
int Ring(Cell a, Cell b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
}  // namespace

// Summed in 64 bits and capped at the end, so two stacks of 2,000,000,000 give 2,147,483,647
// instead of overflowing. Slots whose item has no definition are passed over.
int32_t InventoryAmountByName(const Entity& entity, std::string_view itemName) {
  int64_t total = 0;
  for (const ItemSlot& slot : entity.inventory) {
    if (slot.amount <= 0) continue;
    const ScriptableItem* data = slot.item.FindData();
    if (data && data->name == itemName) total += slot.amount;
  }
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

std::vector<Entity*> AttackableInRange(const Entity& caster, int cells) {
  std::vector<std::pair<int, Entity*>> found;
  if (cells <= 0) return {};
  const Cell from = TileMap::WorldToCell(caster.position2());
  for (Entity* entity : caster.scene().Get<Entities>().onlineEntity) {
    if (entity == &caster || entity->health() <= 0 || !caster.CanAttack(entity)) continue;
    const int ring = Ring(from, TileMap::WorldToCell(entity->position2()));
    // One cell out reaches only the neighbours; from two up the walk comes back over the caster's cell.
    if (ring > cells || (ring == 0 && cells < 2)) continue;
    found.emplace_back(ring, entity);
  }
  // The sort must be stable: it compares rings alone, and equal rings have to keep their online
  // order.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Entity*> out;
  for (const auto& [ring, entity] : found) out.push_back(entity);
  return out;
}

std::vector<Entity*> NotAttackableInRange(const Entity&, int) {
  // Allies are fellow party members, and no player is in a party until parties are served.
  return {};
}

// Adds the component on the first call and returns the same one afterwards, so picks stored in it
// last between casts.
JumpTargets& JumpTargets::Of(Entity& caster) {
  GameObject& object = caster.gameObject();
  if (JumpTargets* targets = object.GetComponent<JumpTargets>()) return *targets;
  return object.AddComponent<JumpTargets>();
}

// With no maker set, the request is only logged; a missing skill is logged as "?" so the warning
// itself never reads a null pointer.
void SkillEffects::FireProjectile(const ProjectileShot& shot) {
  if (fireProjectile) return fireProjectile(shot);
  spdlog::warn("{}: no one makes projectiles in this scene", shot.skill ? shot.skill->name : "?");
}

void SkillEffects::SpawnBuffEffect(const BuffEffectSpawn& spawn) {
  if (spawnBuffEffect) return spawnBuffEffect(spawn);
  spdlog::warn("{}: no one makes buff effects in this scene", spawn.skill ? spawn.skill->name : "?");
}

}  // namespace ambrel
