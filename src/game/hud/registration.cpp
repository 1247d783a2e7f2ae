#include "game/hud/registration.h"

#include "game/hud/account/account_session.h"
#include "game/hud/account/ui_account.h"
#include "game/hud/login/ui_login.h"

namespace ambrel {

void RegisterHud(GameRegistry& registry) {
  RegisterLoginContent(registry.content);
  RegisterAccountContent(registry.content);
  RegisterAccountCalls(registry.calls);
}

}  // namespace ambrel
