// The network templates of the world's creatures, chests and harvest nodes: one fixed id each, the
// same on the server and every client.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ambrel {

// A row joins the id constant to the path of its template. The reference is a string_view and owns
// nothing, so it must view text that outlives the row; the string literals below last for the
// whole program.
struct CreatureTemplate {
  uint32_t id;
  std::string_view reference;
};

// The numbers are written out instead of counted, so inserting a creature shifts no other id.
// Nothing here checks that two constants differ, so a new one has to be compared with the whole
// list.
inline constexpr uint32_t kSlimeTemplate = 30;
inline constexpr uint32_t kWolfTemplate = 31;
inline constexpr uint32_t kSkeletonTemplate = 32;
inline constexpr uint32_t kSlimeKingTemplate = 33;
inline constexpr uint32_t kOreTemplate = 34;
inline constexpr uint32_t kTreeTemplate = 35;
inline constexpr uint32_t kBogSlimeTemplate = 36;
inline constexpr uint32_t kFrostWolfTemplate = 37;
inline constexpr uint32_t kCaveSlimeTemplate = 38;
inline constexpr uint32_t kEmberSkeletonTemplate = 39;
/// Past the run of 30 to 39: the dungeon's boss and the later creatures.
inline constexpr uint32_t kCryptLordTemplate = 70;
inline constexpr uint32_t kDireWolfTemplate = 71;
inline constexpr uint32_t kMerchantTemplate = 40;
inline constexpr uint32_t kElderTemplate = 41;
inline constexpr uint32_t kGuardTemplate = 42;
inline constexpr uint32_t kSmithTemplate = 43;
inline constexpr uint32_t kHealerTemplate = 44;
inline constexpr uint32_t kChestTemplate = 50;

// The array takes its length from its rows, so a new row needs no count. A position is not an id:
// id 30 sits at index 0. Nor are the rows sorted by id, since 70 and 71 stand before 40, so a
// lookup has to compare ids rather than index or bisect. A constant without a row still compiles.
inline constexpr std::array kCreatureTemplates{
    CreatureTemplate{kSlimeTemplate, "@templates/network/monsters/slime"},
    CreatureTemplate{kWolfTemplate, "@templates/network/monsters/wolf"},
    CreatureTemplate{kSkeletonTemplate, "@templates/network/monsters/skeleton"},
    CreatureTemplate{kSlimeKingTemplate, "@templates/network/monsters/slime_king"},
    CreatureTemplate{kOreTemplate, "@templates/network/monsters/ore"},
    CreatureTemplate{kTreeTemplate, "@templates/network/monsters/tree"},
    CreatureTemplate{kBogSlimeTemplate, "@templates/network/monsters/bog_slime"},
    CreatureTemplate{kFrostWolfTemplate, "@templates/network/monsters/frost_wolf"},
    CreatureTemplate{kCaveSlimeTemplate, "@templates/network/monsters/cave_slime"},
    CreatureTemplate{kEmberSkeletonTemplate, "@templates/network/monsters/ember_skeleton"},
    CreatureTemplate{kCryptLordTemplate, "@templates/network/monsters/crypt_lord"},
    CreatureTemplate{kDireWolfTemplate, "@templates/network/monsters/dire_wolf"},
    CreatureTemplate{kMerchantTemplate, "@templates/network/npcs/merchant"},
    CreatureTemplate{kElderTemplate, "@templates/network/npcs/elder"},
    CreatureTemplate{kGuardTemplate, "@templates/network/npcs/guard"},
    CreatureTemplate{kSmithTemplate, "@templates/network/npcs/smith"},
    CreatureTemplate{kHealerTemplate, "@templates/network/npcs/healer"},
    CreatureTemplate{kChestTemplate, "@templates/network/chest"},
};

}  // namespace ambrel
