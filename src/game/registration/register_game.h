// The registration root: the one list of what every folder registers, called by the client, the
// sandbox and the tests alike, so that no two of them can disagree on what content may name or which
// call has a body. Registration only.
#pragma once

#include "game/common/registration.h"

namespace ambrel {

/// Registers the engine's elements and then every game folder's components, definition kinds, call
/// bodies and network templates, lowest folder first. Once per content registry; the call table
/// takes the same bodies again without change.
void RegisterGame(GameRegistry& registry);

}  // namespace ambrel
