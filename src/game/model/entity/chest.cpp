/*
 * Runs a chest on the server between two states, idle and dead. Opening it, or its timer running
 * out, only sets its health to zero; UpdateServer then notices this, calls OnDeath to set the
 * deadlines and roll the loot, and returns the dead state. A dead chest is later hidden and
 * revived, or destroyed if it does not respawn.
 */
#include "game/model/entity/chest.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/common/hooks.h"
#include "game/model/entity/item_drop.h"
#include "game/model/item_definitions.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"

namespace ambrel {

void Chest::OnStartServer() {
  Entity::OnStartServer();
  if (dropChances.empty() && !lootTable.empty()) dropChances = LootTableRows(lootTable);
  SetHealth(healthMax());
  SetMana(manaMax());
  HookRegistry::Instance().InvokeMany(*this, "OnStartServer_");
  if (deadInTimer > 0) Invoke([this] { SetHealth(0); }, deadInTimer);
}

void Chest::Awake() {
  Entity::Awake();
  HookRegistry::Instance().InvokeMany(*this, "Awake_");
}

void Chest::Start() {
  Entity::Start();
  startPosition = position2();
  HookRegistry::Instance().InvokeMany(*this, "Start_");
  scene().Get<Chests>().onlineChests.push_back(this);
}

void Chest::OnDestroy() {
  Entity::OnDestroy();
  std::erase(scene().Get<Chests>().onlineChests, this);
}

void Chest::UpdateClient() { ClientGuard("void Chest::UpdateClient()"); }

std::string Chest::UpdateServer() {
  if (!ServerGuard("std::string Chest::UpdateServer()")) return {};
  const double now = NetworkTime();
  if (state() == kIdle) {
    if (health() <= 0) {
      OnDeath();
      return std::string(kDead);
    }
    if (Entity* t = target(); t && t->health() <= 0) SetTarget(nullptr);
    return std::string(kIdle);
  }
  if (state() == kDead) {
    // This test must come before the hiding one: by now deathTimeEnd has passed too, so the later
    // branch would match on every update and the chest would never return.
    if (respawn && now >= respawnTimeEnd) {
      // Clears what nobody took, so the next roll does not add to old loot. Slots are emptied but
      // stay in the inventory.
      SetGold(0);
      for (size_t i = 0; i < inventory.size(); ++i)
        if (inventory[i].amount > 0) inventory.Set(i, ItemSlot{});
      Show();
      Revive(1);
      killerNetID = 0;
      return std::string(kIdle);
    }
    if (now >= deathTimeEnd) {
      if (respawn) {
        if (!IsHidden()) Hide();
      } else if (NetworkServer* server = scene().Find<NetworkServer>()) {
        server->Destroy(gameObject());
      }
    }
    return std::string(kDead);
  }
  spdlog::error("invalid state:{}", state());
  return std::string(kIdle);
}

void Chest::OnDeath() {
  if (!ServerGuard("void Chest::OnDeath()")) return;
  Entity::OnDeath();
  const double now = NetworkTime();
  deathTimeEnd = now + deathTime;
  // With the defaults, a chest opened at 100 stays shown until 130, is hidden, and returns at 140.
  respawnTimeEnd = now + deathTime + respawnTime;
  RollLoot();
  HookRegistry::Instance().InvokeMany(*this, "OnDeath_");
}

void Chest::RollLoot() {
  Random& random = scene().Get<Random>();
  SetGold(random.Range(lootGoldMin, lootGoldMax));
  const auto add = [this](const ItemDropChance& row) {
    if (!row.item) return;
    // A chest holds what it rolls: a full or empty inventory grows by a slot.
    const Item item = Item::From(*row.item);
    if (!InventoryAdd(item, 1)) inventory.Add(ItemSlot{item, 1});
  };
  // Picks one row with equal chance and ignores the probabilities: four rows give an index from 0
  // to 3. The empty check keeps the index valid.
  if (onlyOneLoot) {
    if (!dropChances.empty())
      add(dropChances[static_cast<size_t>(random.Range(0, static_cast<int>(dropChances.size())))]);
    return;
  }
  // Each row draws its own number, so several rows or none may drop; a row of 0.25 drops on a draw
  // of 0.25 or less.
  for (const ItemDropChance& row : dropChances)
    if (row.probability >= random.Value()) add(row);
}

bool Chest::CanBeOpenedBy(const Entity& player) const {
  if (player.kind() != EntityKind::Player || player.health() <= 0 || player.state() == kDead) return false;
  if (IsHidden() || state() != kIdle || health() <= 0) return false;
  return glm::distance(player.position2(), position2()) <= kOpenReach;
}

void ChestOpen(Entity& player, Entity* entity) {
  // Null and entities of other kinds both end up null here and are ignored without a log entry.
  auto* chest = dynamic_cast<Chest*>(entity);
  if (!chest) return;
  // The client checks the same, but only the server's check counts.
  if (!chest->CanBeOpenedBy(player)) {
    spdlog::warn("{} may not open {}: dead, too far, or the chest is not there", player.gameObject().name(),
                 chest->gameObject().name());
    return;
  }
  // The opener is recorded before the health falls, so it is known when the death is handled. From
  // then on CanBeOpenedBy refuses a second player, even before the state changes.
  chest->killerNetID = player.netId();
  chest->SetHealth(0);
}

}  // namespace ambrel
