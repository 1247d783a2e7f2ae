// The player folder's start-up registration. Registration only.
#pragma once

#include "game/common/registration.h"

namespace ambrel {

/// Registers the player, its input and the presenter of its walk, and the player's network template.
void RegisterPlayer(GameRegistry& registry);

}  // namespace ambrel
