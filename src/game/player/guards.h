// The side guards of the player's free rules: a server rule reached where no server is active (or a
// client rule without a client) logs the routine's signature and gives its default, as the entity's
// own rules do.
#pragma once

#include <string_view>

#include "game/model/entity/entity.h"

namespace ambrel {

/// Whether a server is active for `entity`; otherwise logs the server warning naming `signature`.
bool ServerActive(const Entity& entity, std::string_view signature);
/// Whether a client is active for `entity`; otherwise logs the client warning naming `signature`.
bool ClientActive(const Entity& entity, std::string_view signature);

}  // namespace ambrel
