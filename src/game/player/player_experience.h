// A character's progress: the experience of each kind toward its next level as the owner-only list
// holds it, the progress fractions the bars show, the training and PvP-hit timers, and the server's
// experience rules (party shares, balanced rewards, the level-down, the level window for monsters).
// Single precision as the server computes it; the guards below stand where the arithmetic would
// divide by zero or wrap.
#pragma once

#include <cstdint>
#include <string>

#include "game/model/enums.h"

namespace ambrel {

class Entity;
class Monster;
class Player;

/// Experience gathered within the current level of `type`; 0 before the list holds that kind.
int64_t GetExperience(const Player& player, ExperienceType type);
/// The experience the current level of `type` takes.
int64_t GetExperienceMax(const Player& player, ExperienceType type);
/// Experience / maximum, in single precision; 0 when the maximum is 0.
float GetExperiencePercent(const Player& player, ExperienceType type);
/// The same for the character level, 0 when the experience or the maximum is 0.
float ExperiencePercent(const Player& player);
/// Progress of the pet following the player, on the Warrior table with the pet's own level; 0
/// without a pet, for a pet missing from the list, and when its experience or maximum is 0.
float ExperiencePetPercent(const Player& player);
/// Offline training runs until timeEndTraining; false from that very instant on.
bool isInTraining(const Player& player);
/// Hit in PvP recently: the owner-only lastPvpHitAttack is still ahead.
bool InPvpTimer(const Player& player);

/// A party member's share of `total`: total / members rounded up, plus (members - 1) x the bonus per
/// member x that share, rounded half to even. The last four arguments do not enter it. A count below
/// one is taken as a party of one.
int64_t CalculatePartyExperienceShare(int64_t total, int32_t memberCount, float bonusPercentagePerMember,
                                      int32_t memberLevel, int32_t killedLevel, int32_t maxLevelDifference,
                                      int32_t lvlDiffStop);
/// Server: the level of `type` falls by nb, never below 1 (a level of 0 or 1 stays), and its
/// experience becomes 0.
void SetDownLevel(Player& player, int32_t nb, ExperienceType type);
/// A kill's reward by level gap: none past lvlDiffStop either way, all of it against a higher victim,
/// and falling linearly to none as the attacker's lead grows to maxLevelDifference (rounded half to
/// even). Without a positive maxLevelDifference any lead gives none.
int64_t BalanceExpReward(int64_t reward, int32_t attackerLevel, int32_t victimLevel,
                         int32_t maxLevelDifference, int32_t lvlDiffStop);
/// Whether the monster's level, as it scales to the player, is within the player's window.
bool hasLevelOkForMonster(const Player& player, const Monster& monster);

/// Server hooks of a player's damage; they do nothing (without a server they log the guard warning).
void OnDamageDealtToMonster(Player& player, Monster& monster, int32_t damageDeal);
void OnDamageDealtToPlayer(Player& player, Player& other);

}  // namespace ambrel
