// What a name plate says and in which colour, as plain functions: the admin prefix, the name and level,
// a player's grade colour and a monster's difficulty against the local player. Player names are escaped
// before they join the plate's rich text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ambrel {

/// "[Designer]", "[MOD]", "[Tester]" or "" for admin levels 3, 2, 1 and anything else.
std::string_view AdminPrefix(uint8_t adminLevel);

/// The plate's text. Without `showName`, the level scaled for the local player; with it, the prefix and
/// then: a name holding '#' gives " Lv." and the own level alone; an admin of level 3 or more the name
/// alone; anyone else the name, " Lv." and the own level ("[Tester]Ann Lv.12").
std::string NamePlateText(bool showName, std::string_view name, uint8_t adminLevel, int32_t ownLevel,
                          int32_t scaledLevel);

/// The grade colour (0..4) of a player's plate: grades 1 to 3 their own, anything else 0.
int PlayerGradeColour(uint8_t grade);
/// The colour (0..4) of a monster's plate: far below the player 1, below 2, far above 3, above 4, else 0.
int MonsterDifficultyColour(int32_t playerLevel, int32_t monsterLevel);

}  // namespace ambrel
