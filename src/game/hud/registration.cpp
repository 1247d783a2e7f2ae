/*
 * Gathers the registration functions of the HUD's areas into one call, so start-up code needs to
 * know only RegisterHud.
 */
#include "game/hud/registration.h"

#include "game/hud/account/account_session.h"
#include "game/hud/account/ui_account.h"
#include "game/hud/actions/action_controls.h"
#include "game/hud/layout/screen_layout.h"
#include "game/hud/login/ui_login.h"
#include "game/hud/nameplates/world_indicators.h"
#include "game/hud/notices/notices.h"
#include "game/hud/notices/notification_manager.h"
#include "game/hud/npc/npc_talk.h"
#include "game/hud/options/first_run.h"
#include "game/hud/options/key_binding.h"
#include "game/hud/options/ui_config.h"
#include "game/hud/pvp/pvp_widgets.h"
#include "game/hud/status/status_widgets.h"

namespace ambrel {

// Most areas add component types to registry.content alone. Notices and accounts also use
// registry.calls: RegisterNotices takes both registries at once, while the account area has a
// separate function for its calls. A new HUD area is hooked in by adding its function here.
void RegisterHud(GameRegistry& registry) {
  RegisterLoginContent(registry.content);
  RegisterOptions(registry.content);
  RegisterKeyBinding(registry.content);
  RegisterFirstRun(registry.content);
  RegisterNotices(registry.content, registry.calls);
  RegisterNotificationManager(registry.content);
  RegisterStatusWidgets(registry.content);
  RegisterActionControls(registry.content);
  RegisterWorldIndicators(registry.content);
  RegisterAccountContent(registry.content);
  RegisterAccountCalls(registry.calls);
  RegisterScreenLayout(registry.content);
  RegisterPvpWidgets(registry.content);
  RegisterNpcTalk(registry.content);
}

}  // namespace ambrel
