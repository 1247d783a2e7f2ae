// The HUD folder's start-up registration. Registration only.
#pragma once

#include "game/common/registration.h"

namespace ambrel {

/// Registers the login screen and its server rows.
void RegisterHud(GameRegistry& registry);

}  // namespace ambrel
