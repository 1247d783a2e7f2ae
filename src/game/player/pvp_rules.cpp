/*
 * Decides who may attack whom, runs the PvP timer and prices the player-killer level. CanAttack
 * checks the guild crystal, then MayAttackPlayer for player targets, then the entity's own rule.
 * The server changes `_pvpTimer` and sends it, and the client counts its copy down between
 * messages. When the server's timer is set to 0 or less, EndPvpTimer adds the bounty to the gold
 * and clears the level. Prices wrap at 32 bits, while the bounty saturates at 64.
 */
#include "game/player/pvp_rules.h"

#include <spdlog/spdlog.h>
#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/scene.h"
#include "game/net/player_calls.h"
#include "game/player/guards.h"
#include "game/player/player.h"
#include "game/player/player_experience.h"
#include "game/player/player_zones.h"

namespace ambrel {
namespace {

/// 3^exponent modulo 2^32, by squaring: the price's wrap without a loop as long as the exponent.
uint32_t PowerOfThree(uint32_t exponent) {
  // For exponent 5 (binary 101) the result becomes 3, the base goes 9, then 81, and the result
  // ends at 3 x 81 = 243.
  uint32_t result = 1, base = 3;
  while (exponent > 0) {
    if (exponent & 1u) result *= base;
    base *= base;
    exponent >>= 1;
  }
  return result;
}

/// level x 150, wrapping at 32 bits.
uint32_t PriceBase(const Player& player) {
  return static_cast<uint32_t>(player.level.get()) * static_cast<uint32_t>(kPvpPricePerLevel);
}

// Unsigned, so that overflow wraps by definition. At level 10 the base is 1500, and a levelPvp of
// 2 gives 1500 x 9 = 13500.
uint32_t PriceBits(const Player& player, int32_t levelPvp) {
  const uint32_t a = PriceBase(player);
  return levelPvp <= 0 ? a : a * PowerOfThree(static_cast<uint32_t>(levelPvp));
}

int64_t SaturatingMultiply(int64_t a, int64_t b) {
  int64_t out;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  // Operands of different sign overflow downwards, equal signs upwards; neither can be 0 here.
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // A sum overflows only when both operands have the same sign, so the sign of `b` alone gives the
  // direction.
  return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// No guild reads as an empty string, so two players without one compare equal; test InGuild before
// comparing.
std::string GuildOf(const Player& player) { return player.guild.get().value_or(std::string()); }

/// Unicode's white space: the controls tab to carriage return, the spaces, and the line and paragraph
/// separators. A server's name of only these is no name.
bool WhiteSpace(uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

/// Empty or nothing but white space; text that is not UTF-8 counts as written.
bool Blank(const std::string& text) {
  auto it = text.begin();
  while (it != text.end()) {
    uint32_t c = 0;
    try {
      // Advances `it` past one whole character and throws on a malformed or cut-off sequence.
      c = utf8::next(it, text.end());
    } catch (const utf8::exception&) {
      return false;
    }
    if (!WhiteSpace(c)) return false;
  }
  return true;
}

bool HasAny(eZoneType flags, eZoneType mask) { return (flags & mask) != eZoneType::None; }

/// The player rules of the attack: whether `player` may attack the player `other`, before the
/// entity's own rule.
bool MayAttackPlayer(const Player& player, const Player& other) {
  if (isInTraining(other) || &other == &player) return false;
  const eZoneType theirs = ZonesOf(other), mine = ZonesOf(player);
  // A protected account in a plain PvP zone is safe unless it chose to fight.
  if (other.pvpProtected.get() && HasZone(theirs, eZoneType::Pvp) && other.pvpState() < kPvpStateDefensive)
    return false;
  // The target's zone decides here; the attacker's own zones matter only for the special-zone rule
  // below.
  if (!HasAny(theirs, kPvpZones)) return false;
  if (HasZone(theirs, eZoneType::PvpGuild) && InGuild(other) && GuildOf(other) == GuildOf(player))
    return false;
  if (InParty(player) && InParty(other) && PartyContains(player.party.get(), other.id.get())) return false;
  const uint8_t state = player.pvpState();
  // Tested before the special zones, so this state holds even there, while the peaceful state
  // below does not.
  if (state == kPvpStateNoPlayers) return false;
  // In a special PvP zone the attacker's state does not matter.
  if (HasAny(mine, kSpecialPvpZones)) return true;
  if (state == kPvpStatePeaceful) return false;
  // A defensive player may strike someone without a player-killer level only if that player is
  // among the recorded attackers.
  if (state == kPvpStateDefensive && other.pvpLvl.get() == 0 && !player.attackersPvp().Find(other.id.get()))
    return false;
  // The attacker stands outside the special zones by now, so a target inside one can't be attacked
  // from out here.
  return !HasAny(theirs, kSpecialPvpZones);
}

void OnTargetPvpTimer(Player& player, double timer) {
  // A NaN would fail every comparison in UpdatePvpTimer and stay forever, and an infinity would
  // never run down.
  if (!std::isfinite(timer)) {
    spdlog::warn("TargetPvpTimer for {} dropped: the time {} is no number", player.gameObject().name(),
                 timer);
    return;
  }
  SetPvpTimer(player, timer);
}

void OnTargetArenaCall(Player& player) { player.scene().Get<ArenaCalls>().arenaIsCalling = true; }

void OnTargetCallFailed(Player& player) {
  ArenaCalls& calls = player.scene().Get<ArenaCalls>();
  // Cleared before the signal, so listeners already find the call ended.
  calls.arenaIsCalling = false;
  calls.callFailed.Emit();
}

}  // namespace

// --- The timer.

double pvpTimer(const Player& player) { return player._pvpTimer; }

void SetPvpTimer(Player& player, double value) { player._pvpTimer = value; }

void UpdatePvpTimer(Player& player) {
  // On a host the local player's timer is the server's own value, so it is not counted down here.
  if (!player.isLocalPlayer() || player.isServer()) return;
  // The timer stands still while any flag of kPvpZones other than Pvp is set.
  if ((ZonesOf(player) & kPvpZones) != eZoneType::Pvp || player._pvpTimer <= 0) return;
  const double frame = player.scene().time().deltaTime;
  // With 0.01 left and a frame of 0.016 the timer stops at 0 instead of going negative.
  player._pvpTimer = player._pvpTimer < frame ? 0 : player._pvpTimer - frame;
}

void SetPvpTimerOnServer(Player& player, double value) {
  player._pvpTimer = value;
  if (value > 0) return;
  if (!ServerActive(player, "void SetPvpTimerOnServer(Player&, double)")) return;
  EndPvpTimer(player);
}

int64_t PvpTimerBounty(const Player& player) {
  if (player.pvpLvl.get() == 0) return 0;
  int64_t bounty = SaturatingMultiply(player.level.get(), kPvpPricePerLevel);
  // One tripling less than the level: character level 10 and pvpLvl 3 go 1500, 4500, 13500.
  for (int i = 1; i < player.pvpLvl.get(); ++i) bounty = SaturatingMultiply(bounty, 3);
  return bounty;
}

void EndPvpTimer(Player& player) {
  if (!ServerActive(player, "void EndPvpTimer(Player&)")) return;
  // Paid before the level is cleared, because the bounty is worked out from pvpLvl and would be 0
  // afterwards.
  if (player.pvpLvl.get() != 0) player.SetGold(SaturatingAdd(player.gold(), PvpTimerBounty(player)));
  player.pvpLvl = 0;
}

void ResetPvpTimer(Player& player) {
  if (!ServerActive(player, "void ResetPvpTimer(Player&)")) return;
  player._pvpTimer = kPvpTimerResetSeconds;
  player.Send(TargetPvpTimer, kPvpTimerResetSeconds);
}

void AddPvpTimerPK(Player& player, int32_t pkLvl) {
  if (!ServerActive(player, "void AddPvpTimerPK(Player&, int32_t)")) return;
  const double added = pkLvl == 1 ? kPvpTimerFirstKillSeconds : kPvpTimerPerLevelSeconds * pkLvl;
  SetPvpTimerOnServer(player, player._pvpTimer + added);
  // Capped before sending, so the client receives the same value the server keeps.
  if (player._pvpTimer > kPvpTimerMaxSeconds) player._pvpTimer = kPvpTimerMaxSeconds;
  player.Send(TargetPvpTimer, player._pvpTimer);
}

// --- Prices.

int32_t PricePVP(const Player& player, int32_t levelPvp) {
  return static_cast<int32_t>(PriceBits(player, levelPvp));
}

int32_t PricePVPDiff(const Player& player, int32_t levelPvp) {
  if (levelPvp <= 0) return static_cast<int32_t>(PriceBase(player));
  // The step from the level below: at character level 10, levelPvp 2 costs 13500 - 4500 = 9000.
  return static_cast<int32_t>(PriceBits(player, levelPvp) - PriceBits(player, levelPvp - 1));
}

// --- Attack, guild, party.

bool CanAttack(const Player& player, const Entity* entity) {
  if (!entity) return false;
  if (entity->isGuildCrystal) {
    if (!InGuild(player)) return false;
    // Find may return null; the test against the player's own guild is then skipped.
    const GuildArenaState* arena = player.scene().Find<GuildArenaState>();
    if (arena && arena->actualGuild == GuildOf(player)) return false;
  }
  if (const auto* other = dynamic_cast<const Player*>(entity); other && !MayAttackPlayer(player, *other))
    return false;
  // The `Entity::` prefix is essential: a plain virtual call would come back through
  // Player::CanAttack and recurse without end.
  if (!player.Entity::CanAttack(entity)) return false;
  return entity->kind() == EntityKind::Monster || entity->kind() == EntityKind::Player;
}

bool InGuild(const Player& player) { return !Blank(GuildOf(player)); }

bool InParty(const Player& player) { return player.party.get().partyId > 0; }

bool PartyContains(const Party& party, uint32_t playerId) {
  return std::find(party.members.begin(), party.members.end(), playerId) != party.members.end();
}

void AcceptArenaCall(Player& player) {
  player.scene().Get<ArenaCalls>().arenaIsCalling = false;
  player.Send(CmdArenaCallAccept);
}

// Binds the client's side of the calls: what ResetPvpTimer and AddPvpTimerPK send arrives in
// OnTargetPvpTimer.
void RegisterPvpCalls(CallRegistry& calls) {
  calls.Handle(TargetPvpTimer, &OnTargetPvpTimer);
  calls.Handle(TargetArenaCall, &OnTargetArenaCall);
  calls.Handle(TargetCallFailed, &OnTargetCallFailed);
}

// --- Player's overrides.

bool Player::CanAttack(const Entity* entity) const { return ambrel::CanAttack(*this, entity); }
bool Player::InParty() const { return ambrel::InParty(*this); }
int32_t Player::PartyId() const { return party.get().partyId; }

}  // namespace ambrel
