/*
 * Counts, takes, moves and exchanges the item slots of a player's inventory and equipment.
 * Functions that change state first pass ServerActive; those that touch slots then work on copies
 * and write them back with Set. An amount of zero marks a slot as empty, whatever item data it
 * still holds, so searches test the amount first.
 */
#include "game/items/inventory/player_inventory.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/common/name_key.h"
#include "game/model/item_definitions.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/player/player.h"
#include "game/player/player_actions.h"

namespace ambrel {

namespace {
bool ServerActive(const Player& player, std::string_view signature) {
  if (player.isServer()) return true;
  spdlog::warn("[Server] function '{}' called when server was not active", signature);
  return false;
}

bool NamedSlot(const ItemSlot& slot, std::string_view itemName) {
  if (slot.amount <= 0) return false;
  const ScriptableItem* data = slot.item.FindData();
  return data && data->name == itemName;
}

bool InList(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }
}  // namespace

void SetItemCooldown(Player& player, const std::string& cooldownCategory, float cooldown) {
  if (!ServerActive(player, "void Player::SetItemCooldown(std::string,float)")) return;
  // Stores the end time, so nothing has to count down: 5 seconds set at network time 100 is kept
  // as 105.
  player.itemCooldowns.Set(GetStableHashCode(cooldownCategory), player.NetworkTime() + cooldown);
}

float GetItemCooldown(const Player& player, const std::string& cooldownCategory) {
  return ItemCooldownLeft(player, cooldownCategory);
}

int32_t GetItemAmountInInventory(const Player& player, std::string_view itemName) {
  // Summed in 64 bits and capped on return, so large stacks can't wrap to a negative count.
  int64_t total = 0;
  for (const ItemSlot& slot : player.inventory)
    if (NamedSlot(slot, itemName)) total += slot.amount;
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

bool DecreaseItemSlotInInventory(Player& player, std::string_view itemName, int32_t amount) {
  if (!ServerActive(player, "bool Player::DecreaseItemSlotInInventory(std::string,int)")) return false;
  bool emptied = false;
  for (size_t i = 0; i < player.inventory.size() && amount > 0; ++i) {
    ItemSlot slot = player.inventory[i];
    if (!NamedSlot(slot, itemName)) continue;
    // Taking 5 from stacks of 3 and 4 removes 3, then 2, leaving 0 and 2. An amount of zero or
    // less never enters the loop and returns true.
    amount -= slot.DecreaseAmount(amount);
    player.inventory.Set(i, slot);
    emptied = emptied || slot.amount == 0;
  }
  // Waits for the loop to end, since compacting shifts stacks to other indexes during the walk.
  if (emptied) UpdateInventorySlots(player);
  return amount <= 0;
}

void UpdateInventorySlots(Player& player) {
  if (!ServerActive(player, "void Player::UpdateInventorySlots()")) return;
  // Each move starts the walk again from the second slot, as the stacks shift one place at a time.
  std::optional<size_t> empty;
  for (size_t i = 0; i < player.inventory.size(); ++i) {
    ItemSlot slot = player.inventory[i];
    if (slot.amount == 0) {
      empty = i;
      continue;
    }
    if (!empty) continue;
    // With A, empty, B, C the walk moves B to slot 1 and empties slot 2, then restarts and moves C
    // to slot 2, which keeps the stacks in order.
    player.inventory.Set(*empty, slot);
    slot.amount = 0;
    player.inventory.Set(i, slot);
    empty.reset();
    i = 0;
  }
}

bool SwapInventoryEquip(Player& player, int32_t inventoryIndex, int32_t equipmentIndex) {
  if (!ServerActive(player, "void Player::SwapInventoryEquip(int,int)")) return false;
  if (!InList(inventoryIndex, player.inventory.size()) || !InList(equipmentIndex, player.equipment.size())) {
    spdlog::warn("SwapInventoryEquip: no slot {} / {}", inventoryIndex, equipmentIndex);
    return false;
  }
  // Both slots are copied first because the first Set overwrites one of them. Either may be empty,
  // so one exchange equips or unequips.
  const ItemSlot carried = player.inventory[static_cast<size_t>(inventoryIndex)];
  const ItemSlot worn = player.equipment[static_cast<size_t>(equipmentIndex)];
  player.inventory.Set(static_cast<size_t>(inventoryIndex), worn);
  player.equipment.Set(static_cast<size_t>(equipmentIndex), carried);
  return true;
}

int32_t GetEquippedWeaponIndex(const Player& player) {
  for (size_t i = 0; i < player.equipment.size(); ++i) {
    const ItemSlot& slot = player.equipment[i];
    // A null definition stays null through the cast, so that slot is skipped.
    if (slot.amount > 0 && dynamic_cast<const WeaponItem*>(slot.item.FindData()))
      return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t GetEquipmentIndexByName(const Player& player, std::string_view itemName) {
  for (size_t i = 0; i < player.equipment.size(); ++i)
    if (NamedSlot(player.equipment[i], itemName)) return static_cast<int32_t>(i);
  return -1;
}

int32_t InventorySize(const Player& player) { return inventorySize(player); }

}  // namespace ambrel
