// The social folder's start-up registration. Registration only.
#pragma once

#include "game/common/registration.h"

namespace ambrel {

/// Registers the player chooser and the inspection window.
void RegisterSocial(GameRegistry& registry);

}  // namespace ambrel
