// A player's PvP standing and whom it may attack: the PvP timer (set by the server, counted down by
// the owner's client in plain PvP zones) with the server's timer rules and the bounty paid when it
// runs out, the PvP prices, the player's attack rule, the guild and party tests, and the arena call.
// The prices wrap at 32 bits in unsigned arithmetic, as the server's do; the bounty is paid in 64.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/signal.h"
#include "replication/net/remote_call.h"

namespace ambrel {

class Entity;
class Player;
struct Party;

/// The timer's rules, in seconds: a reset, a first kill, each further player-killer level, the cap.
inline constexpr double kPvpTimerResetSeconds = 60;
inline constexpr double kPvpTimerFirstKillSeconds = 300;
inline constexpr double kPvpTimerPerLevelSeconds = 900;
inline constexpr double kPvpTimerMaxSeconds = 3600;
/// Gold a character level is worth in the PvP prices.
inline constexpr int64_t kPvpPricePerLevel = 150;

/// The PvP state a player chose: 0 peaceful, 1 never attacks players, 2 only player-killers and its
/// attackers, 3 or more anyone in a plain PvP zone.
inline constexpr uint8_t kPvpStatePeaceful = 0;
inline constexpr uint8_t kPvpStateNoPlayers = 1;
inline constexpr uint8_t kPvpStateDefensive = 2;
inline constexpr uint8_t kPvpStateHighest = 3;

/// Scene service kept by the guild arena: the guild holding the crystal. Absent where no arena runs.
struct GuildArenaState {
  std::string actualGuild;
};

/// Scene service: whether an arena match is calling the local player, and the word that the call
/// failed (the arena button listens).
struct ArenaCalls {
  bool arenaIsCalling = false;
  Signal<> callFailed;
};

// --- The PvP timer.
double pvpTimer(const Player& player);
/// Stores the seconds left; nothing else (the client body of TargetPvpTimer).
void SetPvpTimer(Player& player, double value);
/// The owner's client countdown, once a frame, on a client that is not also the server: only in a
/// plain PvP zone (no special PvP flag) and while time is left, down to 0 and no further.
void UpdatePvpTimer(Player& player);
/// Server: stores the seconds left and, when they are over (0 or less), ends the timer.
void SetPvpTimerOnServer(Player& player, double value);
/// The gold a player-killer gets when its timer runs out: level x 150 x 3^(pvpLvl - 1), saturating at
/// the 64-bit range; 0 without a player-killer level.
int64_t PvpTimerBounty(const Player& player);
/// Server: pays the bounty (when there is a player-killer level) and clears pvpLvl.
void EndPvpTimer(Player& player);
/// Server: the timer restarts at 60 s and the owner is told.
void ResetPvpTimer(Player& player);
/// Server: a kill at player-killer level pkLvl adds 300 s (level 1) or 900 s a level, never past
/// 3600 s, and the owner is told.
void AddPvpTimerPK(Player& player, int32_t pkLvl);

// --- Prices, with a = level x 150 wrapping at 32 bits.
/// a x 3^L for L >= 1, a for L <= 0.
int32_t PricePVP(const Player& player, int32_t levelPvp);
/// a for L <= 0, else PricePVP(L) - PricePVP(L - 1).
int32_t PricePVPDiff(const Player& player, int32_t levelPvp);

// --- Attack, guild and party.
/// Whether `player` may attack `entity`: the crystal rule, the player rules, then the entity's rule;
/// only monsters and players can be attacked.
bool CanAttack(const Player& player, const Entity* entity);
/// The guild's name is neither empty nor white space.
bool InGuild(const Player& player);
/// In a party: its id is above 0.
bool InParty(const Player& player);
bool PartyContains(const Party& party, uint32_t playerId);

/// What the arena call panel does as it opens: the call is no longer pending, and the server hears
/// that the player accepts.
void AcceptArenaCall(Player& player);

/// Registers the client bodies of the PvP timer's and the arena's owner calls.
void RegisterPvpCalls(CallRegistry& calls);

}  // namespace ambrel
