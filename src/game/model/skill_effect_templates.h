// The network templates of the skill effects the server spawns (projectiles and buff visuals): one
// fixed id each, the same on the server and every client.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/model/entity/creature_templates.h"

namespace ambrel {

// 90 and up: the world objects hold 60 to 64.
inline constexpr std::array kSkillEffectTemplates{
    CreatureTemplate{90, "@templates/network/effects/arrow"},
    CreatureTemplate{91, "@templates/network/effects/bolt"},
    CreatureTemplate{92, "@templates/network/effects/goo"},
    CreatureTemplate{93, "@templates/network/effects/buff_heal"},
    CreatureTemplate{94, "@templates/network/effects/buff_shield"},
    CreatureTemplate{95, "@templates/network/effects/buff_wind"},
};

}  // namespace ambrel
