#include "game/hud/registration.h"

#include "game/hud/login/ui_login.h"

namespace ambrel {

void RegisterHud(GameRegistry& registry) { RegisterLoginContent(registry.content); }

}  // namespace ambrel
