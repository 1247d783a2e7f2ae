// The small enumerations that the game's records, calls and rules share. Their numbers travel on the
// wire as their backing type, so a value is never renumbered; nothing here has behaviour.
#pragma once

#include <cstdint>

namespace ambrel {

/// An entity's state as a number; the twin of the replicated state texts "IDLE", "MOVING", "DEAD" and
/// "TRADING".
enum class StateType : uint8_t { IDLE = 0, MOVING = 1, DEAD = 2, TRADING = 3 };

/// How a number shown over an entity reads.
enum class DamageType : uint8_t {
  Normal = 0,
  Crit = 1,
  Miss = 2,
  Heal = 3,
  HealCrit = 4,
  Experience = 5,
  Mana = 6,
  Stamina = 7,
  BonusDef = 8,
  BonusAtk = 9,
  BonusSpeed = 10,
};

enum class Element : uint8_t { None = 0, Fire = 1, Plant = 2, Water = 3 };

/// The kinds of experience a character gathers; also the index into its experience list.
enum class ExperienceType : uint8_t {
  Normal = 0,
  Warrior = 1,
  Archer = 2,
  Mage = 3,
  Defense = 4,
  Priest = 5,
  Mine = 6,
  Tree = 7,
};

/// What a harvest node gives; None for a monster that fights.
enum class HarvestType : uint8_t { None = 0, Mine = 1, Tree = 2, MAX = 3 };

enum class TradeStatus : uint8_t { Free = 0, Locked = 1, Accepted = 2 };

/// The chat channels; travels as a var-int.
enum class ChatType : int32_t {
  generalChanel = 0,
  serverChanel = 1,
  privateChanel = 2,
  guildChanel = 3,
  partyChanel = 4,
};

/// The crafting horns: ordinary items, rarity upgrades and dungeon items.
enum class CraftType : uint8_t { Normal = 0, Rarity = 1, Dungeon = 2, MAX = 3 };

enum class GuildRank : uint8_t { Member = 0, Vice = 1, Master = 2 };

}  // namespace ambrel
