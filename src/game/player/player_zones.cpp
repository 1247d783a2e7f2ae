/*
 * Keeps a player's zone set in `_flagArea` and answers the area tests from that copy. A flag
 * change enters through Player::OnFlagAreaChanged, which stores the set first and then tells the
 * listeners. The tests only read the stored set, so they are as current as the last change
 * received.
 */
#include "game/player/player_zones.h"

#include "game/player/player.h"
#include "game/player/soft_popup.h"

namespace ambrel {
namespace {
bool In(const Player& player, eZoneType zone) { return HasZone(player._flagArea, zone); }
}  // namespace

void OnFlagAreaChanged(Player& player, int32_t, int32_t newFlag) {
  // Going through uint32_t keeps the bit pattern, so the sign bit is handled as a plain flag.
  player._flagArea = static_cast<eZoneType>(static_cast<uint32_t>(newFlag));
  // The set is stored above for other players too, because the attack rules read the target's
  // zones as well.
  if (!player.isLocalPlayer()) return;
  // Equal only when Dungeon is the sole flag set among those in the mask; flags outside the mask
  // don't matter.
  if ((player._flagArea & kDungeonToastZones) == eZoneType::Dungeon)
    ShowSoftPopup(player, kRefusalColor, kDungeonAreaText);
}

eZoneType ZonesOf(const Player& player) { return player._flagArea; }

bool inPvpArea(const Player& player) { return In(player, eZoneType::Pvp); }
bool inTrainingArea(const Player& player) { return In(player, eZoneType::Training); }
bool inGuildPvp(const Player& player) { return In(player, eZoneType::PvpGuild); }
bool inDungeonArea(const Player& player) { return In(player, eZoneType::Dungeon); }
bool inCantSaveHereArea(const Player& player) { return In(player, eZoneType::CantSaveHere); }
bool inVillageArea(const Player& player) { return In(player, eZoneType::Village); }
bool inMerchantArea(const Player& player) { return In(player, eZoneType::Merchant); }
bool inBossArea(const Player& player) { return In(player, eZoneType::Boss); }
bool inJailArea(const Player& player) { return In(player, eZoneType::Prison); }
bool inRankedPvp(const Player& player) { return In(player, eZoneType::RankedPVP); }
bool inCrystalGuildArea(const Player& player) { return In(player, eZoneType::GuildCrystal); }
bool inJailBotArea(const Player& player) { return In(player, eZoneType::PrisonBot); }
bool inTrainingAxArea(const Player& player) { return In(player, eZoneType::TrainingAx); }
bool inTrainingPickArea(const Player& player) { return In(player, eZoneType::TrainingPick); }
bool inDungeonEvent(const Player& player) { return In(player, eZoneType::DungeonEvent); }
bool inBattleRoyal(const Player& player) { return In(player, eZoneType::BattleRoyal); }
bool inFriendlyPvp(const Player& player) { return In(player, eZoneType::FriendlyPvp | eZoneType::RankedPVP); }

bool bonusXP(const Player& player) {
  return player.onlineTrainingActive() && player.staminaBonusSeconds() > 0 &&
         player.totalSecondsBonusXp() > 0;
}

void Player::OnFlagAreaChanged(int32_t oldValue, int32_t newValue) {
  ambrel::OnFlagAreaChanged(*this, oldValue, newValue);
  // Emitted after the store, so a listener that calls ZonesOf or an area test sees the new set.
  hooks.flagAreaChanged.Emit(oldValue, newValue);
}

}  // namespace ambrel
