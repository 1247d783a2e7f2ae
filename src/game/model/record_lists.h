// The replicated lists of the value records, one name per record type, as the replicated classes
// declare them. Aliases only: the lists' behaviour is the replication layer's.
#pragma once

#include <cstdint>

#include <string>

#include "game/model/feature_records.h"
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
using SyncListItemTrade = SyncList<ItemTrade>;
using SyncListAchievement = SyncList<Achievement>;
using SyncListQuest = SyncList<Quest>;
using SyncListSkillExperiences = SyncList<Experience>;
using SyncListFriends = SyncList<Friend>;
using SyncListTitles = SyncList<Title>;
using SyncListGuildMember = SyncList<SoftGuildMember>;
using SyncListBoard = SyncList<TopBoard>;
using SyncListPet = SyncList<PetData>;
using SyncListCraft = SyncList<CraftItemNetworkInfo>;
/// Names of mounts (and of recipes): plain texts.
using SyncListMount = SyncList<std::string>;
/// Item cooldowns: the name key of a cooldown category -> the network time at which it ends.
using SyncDictionaryIntDouble = SyncDictionary<int32_t, double>;
/// Timers by a player's id -> the network time at which they end.
using SyncDictionaryUIntDouble = SyncDictionary<uint32_t, double>;

}  // namespace ambrel
