// What only the player's own client may know: currencies, bank, social lists, quests, pets, mounts,
// recipes, crafts, skills and timers. The server writes it into its owner's spawn and deltas alone;
// every other client keeps the defaults below for the object's whole life. No change hooks: the
// windows read the values every frame. Read it through Player's properties, never directly.
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "game/model/record_lists.h"
#include "replication/net/network_behaviour.h"
#include "replication/sync/sync_var.h"

namespace ambrel {

class PlayerSyncToOwner : public NetworkBehaviour {
 public:
  bool ownerOnly() const override { return true; }

  // Replicated lists, in this order: the index is the list's bit.
  SyncList<uint8_t> spellExtra{this};
  /// Player id of each PvP attacker -> network time of the attack.
  SyncDictionaryUIntDouble attackersPvp{this};
  /// Names of the outfits owned.
  SyncList<std::string> bankVisuals{this};
  SyncListItemSlot inventoryBank{this};
  SyncListSkillExperiences experienceSkillList{this};
  SyncListFriends friendList{this};
  SyncListTitles titleList{this};
  SyncListGuildMember guildMemberList{this};
  SyncListQuest questsList{this};
  SyncListBoard listTop{this};
  SyncListPet listPet{this};
  SyncListMount listMount{this};
  /// Names of the recipes known; a list of texts like the mounts'.
  SyncListMount listRecipes{this};
  SyncListCraft craftItems{this};
  SyncListSkill skills{this};

  // Replicated variables; declaration order is the dirty bit (0..40). Times are network times in
  // seconds; -1 means the timer is not running.
  SyncVar<int32_t> inventoryBankSize{this, 10};
  SyncVar<double> timerRespawn{this, 0.0};
  SyncVar<std::string> partyInviteFromName{this, std::string()};
  SyncVar<std::string> partyTradeFromName{this, std::string()};
  /// Experience lost by the last death.
  SyncVar<int64_t> looseXp{this, 0};
  SyncVar<uint8_t> pvpState{this, 0};
  SyncVar<double> lastPvpHitAttack{this, 0.0};
  SyncVar<uint8_t> respawnStack{this, 0};
  /// Gems still tradable today.
  SyncVar<int32_t> dailycoins{this, 0};
  /// Seconds of stamina, and of bonus stamina.
  SyncVar<int32_t> stamina{this, 0};
  SyncVar<int32_t> staminaBonus{this, 0};
  SyncVar<double> VIPTimer{this, 0.0};
  SyncVar<int64_t> goldBank{this, 0};
  SyncVar<int64_t> tickets{this, 0};
  /// Whole seconds of network time of the next advert reward; 0 for none.
  SyncVar<uint32_t> nextTimeAds{this, 0u};
  SyncVar<double> timeStartMerchant{this, -1.0};
  SyncVar<double> timeStartTraining{this, -1.0};
  SyncVar<bool> rated{this, false};
  SyncVar<bool> onlineTrainingActive{this, false};
  /// Whole seconds of network time of the next daily reward and daily tickets; 0 for none.
  SyncVar<uint32_t> nextTimeDaily{this, 0u};
  SyncVar<uint32_t> nextTimeDailyTickets{this, 0u};
  SyncVar<bool> inQueueForArena{this, false};
  SyncVar<int32_t> dailyMission{this, 0};
  /// Daily reward stamps collected.
  SyncVar<uint32_t> dailyUnlock{this, 0u};
  SyncVar<bool> follow{this, false};
  SyncVar<int32_t> totalSecondsOffTraining{this, 0};
  SyncVar<int32_t> totalSecondsBonusXp{this, 0};
  SyncVar<int32_t> friendMaxNb{this, 15};
  SyncVar<int32_t> potionHealth{this, 0};
  SyncVar<int32_t> potionMana{this, 0};
  SyncVar<uint32_t> guildPoints{this, 0u};
  SyncVar<uint32_t> guildCapacity{this, 0u};
  /// The class whose two special spells are active.
  SyncVar<uint8_t> currentSpecialSpellClass{this, 0};
  SyncVar<bool> isGuest{this, false};
  SyncVar<double> recipeTimeCraftEnd{this, -1.0};
  SyncVar<double> recipeTimeCraftBegin{this, -1.0};
  /// Before this network time invitations and trade requests are refused.
  SyncVar<double> nextRiskyActionTime{this, 0.0};
  /// Gems, the premium currency.
  SyncVar<int64_t> coins{this, 0};
  /// Ids of the players inviting to a party and to a guild; 0 for none.
  SyncVar<uint32_t> partyInviteFrom{this, 0u};
  SyncVar<uint32_t> guildInviteFrom{this, 0u};
  SyncVar<int32_t> currentPetLevel{this, 0};
};
BOOST_DESCRIBE_STRUCT(PlayerSyncToOwner, (NetworkBehaviour), ())

}  // namespace ambrel
