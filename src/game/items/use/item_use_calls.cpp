/*
 * Carries out the use commands on the server. The by-name body resolves its name to an index and
 * hands over to the by-index body, so both pass the same bounds, amount, kind and rule checks
 * before Use runs. The use is announced after Use has returned.
 */
#include "game/items/use/item_use_calls.h"

#include <spdlog/spdlog.h>

#include "game/items/use/item_use_rules.h"
#include "game/model/item_definitions.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"

namespace ambrel {

namespace {
/// Client body of the use announcement: no kind reacts to it yet.
void UsedItem(Player&, Item) {}
}  // namespace

void UseInventoryItem(Player& player, int32_t index) {
  // The negative test comes first, because a negative index cast to size_t would become a huge
  // number.
  if (index < 0 || static_cast<size_t>(index) >= player.inventory.size()) {
    spdlog::warn("CmdUseInventoryItem from {} ignored: no inventory slot {}", player.gameObject().name(),
                 index);
    return;
  }
  // Taken as a copy: Use may lower or compact this slot, and the announcement below still needs
  // the item that was used.
  const ItemSlot slot = player.inventory[static_cast<size_t>(index)];
  if (slot.amount <= 0) return;
  const auto* usable = dynamic_cast<const UsableItem*>(slot.item.FindData());
  if (!usable) {
    spdlog::warn("CmdUseInventoryItem from {} ignored: slot {} holds nothing usable",
                 player.gameObject().name(), index);
    return;
  }
  if (!CanUse(*usable, player, index)) return;
  Use(*usable, player, index);
  player.Send(RpcUsedItem, slot.item);
}

void UseInventoryItemByName(Player& player, std::string itemName) {
  for (size_t i = 0; i < player.inventory.size(); ++i) {
    const ItemSlot& slot = player.inventory[i];
    const ScriptableItem* data = slot.amount > 0 ? slot.item.FindData() : nullptr;
    // The first match decides: with the name in slots 2 and 5, slot 2 is asked, and a refusal
    // there does not lead on to slot 5.
    if (data && data->name == itemName) return UseInventoryItem(player, static_cast<int32_t>(i));
  }
  spdlog::warn("CmdUseInventoryItemByName from {} ignored: no '{}' in the inventory",
               player.gameObject().name(), itemName);
}

void RegisterItemUseCalls(CallRegistry& calls) {
  calls.Handle(CmdUseInventoryItem, &UseInventoryItem);
  calls.Handle(CmdUseInventoryItemByName, &UseInventoryItemByName);
  calls.Handle(RpcUsedItem, &UsedItem);
}

}  // namespace ambrel
