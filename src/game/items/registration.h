// The items folder's start-up registration. Registration only.
#pragma once

#include "game/common/registration.h"

namespace ambrel {

/// Registers the item cell and the item grid that windows show bags with, the local player's item keys,
/// and the server's answers to the use-item commands.
void RegisterItems(GameRegistry& registry);

}  // namespace ambrel
