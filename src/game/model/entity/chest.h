// A lootable entity that never fights: a player opens it, which kills it; the server then rolls its
// loot, spreads it on the ground as item drops and brings the chest back after a delay. The state
// machine, the roll and the dead timer are server rules and run only where a server is active.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "game/model/entity/entity.h"
#include "game/model/other_definitions.h"

namespace ambrel {

class Chest : public Entity {
 public:
  float moveProbability = 0.1f;
  float moveDistance = 3;
  float followDistance = 5;
  float attackToMoveRangeRatio = 0.8f;
  int64_t rewardExperience = 10;
  int64_t rewardSkillExperience = 2;
  int32_t lootGoldMin = 0;
  /// Exclusive: the gold rolled lies in [lootGoldMin, lootGoldMax).
  int32_t lootGoldMax = 10;
  std::vector<ItemDropChance> dropChances;
  /// A loot table of the content whose rows the server takes when `dropChances` is empty.
  std::string lootTable;
  /// Seconds an opened chest stays shown.
  float deathTime = 30;
  double deathTimeEnd = 0;
  bool respawn = true;
  /// Seconds it stays away after it is hidden.
  float respawnTime = 10;
  double respawnTimeEnd = 0;
  /// Seconds after the server start at which the chest opens by itself; -1 never.
  float deadInTimer = -1;
  bool needCast = false;
  std::string ownerName;
  Vec2 startPosition{0, 0};
  uint8_t levelMinJeweler = 0;
  bool onlyOneLoot = false;
  int32_t lastSkill = -1;

  EntityKind kind() const override { return EntityKind::Chest; }
  void OnStartServer() override;
  void Awake() override;
  void Start() override;
  std::string UpdateServer() override;
  void UpdateClient() override;
  bool CanAttack(const Entity*) const override { return false; }
  void OnDeath() override;
  void LateUpdate() override { IsWorthUpdating(); }
  void OnDestroy() override;

  /// Server: the loot roll, without the death handling around it.
  void RollLoot();
  /// Never run: no part of the game runs the client update hooks.
  void UpdateClient_ItemDrop() {}

  /// Whether `player` may open this chest: alive, within reach, and the chest shown and idle.
  bool CanBeOpenedBy(const Entity& player) const;
  /// How near a player must stand to open a chest, in world units.
  static constexpr float kOpenReach = 4;
};
BOOST_DESCRIBE_STRUCT(Chest, (Entity),
                      (moveProbability, moveDistance, followDistance, attackToMoveRangeRatio,
                       rewardExperience, rewardSkillExperience, lootGoldMin, lootGoldMax, dropChances,
                       lootTable, deathTime, respawn, respawnTime, deadInTimer, needCast, ownerName,
                       levelMinJeweler, onlyOneLoot))

/// The chests present, in start order.
struct Chests {
  std::vector<Chest*> onlineChests;
};

/// Server body of CmdChestOpen: a living player within reach of a shown, idle chest opens it.
void ChestOpen(Entity& player, Entity* chest);

}  // namespace ambrel
