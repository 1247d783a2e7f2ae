// The world folder's start-up registration. Registration only.
#pragma once

#include "game/common/registration.h"

namespace ambrel {

/// Registers the camera's follow.
void RegisterWorld(GameRegistry& registry);

}  // namespace ambrel
