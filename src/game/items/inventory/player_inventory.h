// The player's inventory and equipment operations that the item rules and the commands share: item
// cooldowns by category, counting and taking items by name, compacting the inventory, and the worn
// slots. Rules only, no window; the ones that change state run only where a server is active.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/model/enums.h"
#include "game/player/player_stats.h"

namespace ambrel {

class Player;

/// Server: the category's cooldown ends `cooldown` seconds from now.
void SetItemCooldown(Player& player, const std::string& cooldownCategory, float cooldown);
/// The seconds left for the category; 0 when it has none or it is over.
float GetItemCooldown(const Player& player, const std::string& cooldownCategory);

/// The units of the inventory whose item's definition has that name.
int32_t GetItemAmountInInventory(const Player& player, std::string_view itemName);
/// Server: takes `amount` units of that name, first slots first, and compacts the inventory when a
/// slot emptied. True when all were taken; what was found is taken even when it falls short, so a
/// caller that must not lose anything counts first.
bool DecreaseItemSlotInInventory(Player& player, std::string_view itemName, int32_t amount);
/// Server: moves the stacks forward into the empty slots before them.
void UpdateInventorySlots(Player& player);
/// Server: exchanges an inventory slot with an equipment slot; false for an index out of either list.
bool SwapInventoryEquip(Player& player, int32_t inventoryIndex, int32_t equipmentIndex);

/// The first worn slot holding a weapon, else -1.
int32_t GetEquippedWeaponIndex(const Player& player);
/// The first worn slot holding an item of that name, else -1.
int32_t GetEquipmentIndexByName(const Player& player, std::string_view itemName);
/// The inventory slots the player may use: the bag sizes of the worn equipment (inventorySize).
int32_t InventorySize(const Player& player);

}  // namespace ambrel
