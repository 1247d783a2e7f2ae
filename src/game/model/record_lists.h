// The replicated lists of the value records, one name per record type, as the replicated classes
// declare them. Aliases only: the lists' behaviour is the replication layer's.
#pragma once

#include <cstdint>

#include "game/model/records.h"
#include "replication/sync/sync_dictionary.h"
#include "replication/sync/sync_list.h"

namespace ambrel {

using SyncListItemSlot = SyncList<ItemSlot>;
using SyncListBuff = SyncList<Buff>;
using SyncListAura = SyncList<Aura>;
using SyncListSkill = SyncList<Skill>;
using SyncListItemVisuals = SyncList<ItemVisual>;
using SyncListItemMerchant = SyncList<ItemMerchant>;
/// Item cooldowns: the name key of a cooldown category -> the network time at which it ends.
using SyncDictionaryIntDouble = SyncDictionary<int32_t, double>;

}  // namespace ambrel
