// The net folder's start-up registration. Registration only.
#pragma once

#include "game/common/registration.h"

namespace ambrel {

/// Registers the player's owner-only state, its chat component and the chat call's client body, and
/// the session's network manager and authenticator.
void RegisterNet(GameRegistry& registry);

}  // namespace ambrel
