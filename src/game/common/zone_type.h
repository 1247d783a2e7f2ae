// The zone flags: one 32-bit set shared by a tile's flags, a zone's flag, a music area and the
// player's replicated area flags. Values only; nothing here knows where a zone lies.
#pragma once

#include <cstdint>

namespace ambrel {

enum class eZoneType : uint32_t {
  None = 0,
  Pvp = 1,
  Training = 2,
  PvpGuild = 4,
  Dungeon = 8,
  CantSaveHere = 16,
  FriendlyPvp = 32,
  Village = 64,
  Stamina = 128,
  Merchant = 256,
  Boss = 512,
  Prison = 1024,
  RankedPVP = 2048,
  GuildCrystal = 4096,
  PrisonBot = 8192,
  TrainingAx = 16384,
  TrainingPick = 32768,
  DungeonEvent = 65536,
  BattleRoyal = 131072,
};

constexpr eZoneType operator|(eZoneType a, eZoneType b) {
  return static_cast<eZoneType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr eZoneType operator&(eZoneType a, eZoneType b) {
  return static_cast<eZoneType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr eZoneType operator~(eZoneType a) { return static_cast<eZoneType>(~static_cast<uint32_t>(a)); }
constexpr eZoneType& operator|=(eZoneType& a, eZoneType b) { return a = a | b; }

/// The PvP zones, and the special ones among them (guild, friendly and ranked PvP), where a player's
/// PvP state does not decide whom it may attack.
inline constexpr eZoneType kPvpZones =
    eZoneType::Pvp | eZoneType::PvpGuild | eZoneType::FriendlyPvp | eZoneType::RankedPVP;
inline constexpr eZoneType kSpecialPvpZones =
    eZoneType::PvpGuild | eZoneType::FriendlyPvp | eZoneType::RankedPVP;
/// A dungeon is announced unless it is also a PvP or friendly PvP zone: of these, Dungeon alone.
inline constexpr eZoneType kDungeonToastZones = eZoneType::Pvp | eZoneType::Dungeon | eZoneType::FriendlyPvp;

/// Whether any bit of `bit` is in `flags` (the single-bit tests: Pvp, Boss, Merchant...).
constexpr bool HasZone(eZoneType flags, eZoneType bit) { return (flags & bit) != eZoneType::None; }
/// Whether every bit of `area` is in `flags`; an empty area is contained in every set.
constexpr bool ContainsZones(eZoneType flags, eZoneType area) { return (area & ~flags) == eZoneType::None; }

}  // namespace ambrel
