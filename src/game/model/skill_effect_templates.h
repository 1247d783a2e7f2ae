// The network templates of the skill effects the server spawns (projectiles and buff visuals): one
// fixed id each, the same on the server and every client.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/model/entity/creature_templates.h"

namespace ambrel {

inline constexpr std::array kSkillEffectTemplates{
    CreatureTemplate{60, "@templates/network/effects/arrow"},
    CreatureTemplate{61, "@templates/network/effects/bolt"},
    CreatureTemplate{62, "@templates/network/effects/goo"},
    CreatureTemplate{63, "@templates/network/effects/buff_heal"},
    CreatureTemplate{64, "@templates/network/effects/buff_shield"},
    CreatureTemplate{65, "@templates/network/effects/buff_wind"},
};

}  // namespace ambrel
