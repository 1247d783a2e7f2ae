// The world folder's start-up registration. Registration only.
#pragma once

#include "game/common/registration.h"

namespace ambrel {

/// Registers the camera's follow, the grid manager, the zone markers, the day's clock and light, the
/// music, the sound effects, the pixel-snapped camera and the depth order.
void RegisterWorld(GameRegistry& registry);

}  // namespace ambrel
