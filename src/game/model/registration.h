// The model folder's start-up registration. Registration only.
#pragma once

#include "game/common/registration.h"

namespace ambrel {

/// Registers the definition kinds, the network identity and the movement components that templates
/// name, and the bodies of the movement calls.
void RegisterModel(GameRegistry& registry);

}  // namespace ambrel
