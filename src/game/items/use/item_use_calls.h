// The server's answers to the item-use commands: an inventory index from a client is checked, the
// item's rules are asked again, and the use is announced to every observer. Registered by whoever
// serves; the client's windows only send the commands.
#pragma once

#include <cstdint>
#include <string>

#include "replication/net/remote_call.h"

namespace ambrel {

class Player;

/// Server: uses or equips the item in inventory slot `index`, when its rules agree.
void UseInventoryItem(Player& player, int32_t index);
/// Server: the same for the first inventory slot holding an item of that definition name.
void UseInventoryItemByName(Player& player, std::string itemName);

/// Registers the bodies of CmdUseInventoryItem, CmdUseInventoryItemByName and RpcUsedItem.
void RegisterItemUseCalls(CallRegistry& calls);

}  // namespace ambrel
