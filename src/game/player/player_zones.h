// The zones a player stands in, as the server last sent them: the flag hook that keeps the copy every
// test reads (and greets the local player entering a dungeon), the area tests and the bonus
// experience test. Reads only what the server sent; never works out zones from a position.
#pragma once

#include "game/common/zone_type.h"

namespace ambrel {

class Player;

/// The toast the local player gets on entering a dungeon that is no PvP zone.
inline constexpr const char* kDungeonAreaText = "Dungeon Area";

/// The flag hook's work: stores the new set, and for the local player greets a dungeon.
void OnFlagAreaChanged(Player& player, int32_t oldFlag, int32_t newFlag);

/// The player's zone set as the hook stored it.
eZoneType ZonesOf(const Player& player);

bool inPvpArea(const Player& player);
bool inTrainingArea(const Player& player);
bool inGuildPvp(const Player& player);
bool inDungeonArea(const Player& player);
bool inCantSaveHereArea(const Player& player);
bool inVillageArea(const Player& player);
bool inMerchantArea(const Player& player);
bool inBossArea(const Player& player);
bool inJailArea(const Player& player);
bool inRankedPvp(const Player& player);
bool inCrystalGuildArea(const Player& player);
bool inJailBotArea(const Player& player);
bool inTrainingAxArea(const Player& player);
bool inTrainingPickArea(const Player& player);
bool inDungeonEvent(const Player& player);
bool inBattleRoyal(const Player& player);
/// Friendly or ranked PvP.
bool inFriendlyPvp(const Player& player);

/// Online training with bonus experience: active, with bonus stamina and bonus seconds left.
bool bonusXP(const Player& player);

}  // namespace ambrel
