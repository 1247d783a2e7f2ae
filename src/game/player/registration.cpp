/*
 * Binds the player folder's code to the names and ids by which content and the network reach it:
 * component types under their element names, client bodies for its calls, and the player's spawn
 * template.
 */
#include "game/player/registration.h"

#include "game/player/appearance.h"
#include "game/player/appearance_followers.h"
#include "game/player/battle_royal.h"
#include "game/player/movement_presenter.h"
#include "game/player/player.h"
#include "game/player/player_actions.h"
#include "game/player/player_input.h"
#include "game/player/pvp_rules.h"
#include "game/player/soft_popup.h"
#include "game/player/sub_animation.h"
#include "game/player/vitals_line.h"

namespace ambrel {

void RegisterPlayer(GameRegistry& registry) {
  // The string is the name that content uses for the type, so changing it here means changing the
  // templates that name it.
  registry.content.RegisterComponent<Player>("Player");
  registry.content.RegisterComponent<PlayerAppearance>("PlayerAppearance");
  registry.content.RegisterComponent<SubAnimation>("SubAnimation");
  registry.content.RegisterComponent<MiniPet>("MiniPet");
  registry.content.RegisterComponent<Mount>("Mount");
  registry.content.RegisterComponent<PlayerJoystick>("PlayerJoystick");
  registry.content.RegisterComponent<MovementPresenter>("MovementPresenter");
  registry.content.RegisterComponent<VitalsLine>("VitalsLine");
  RegisterSoftPopupCalls(registry.calls);
  RegisterPvpCalls(registry.calls);
  RegisterBattleRoyalCalls(registry.calls);
  RegisterPlayerActionCalls(registry.calls);
  // Pairs the spawn id with its template; AddNetworkTemplates later makes a builder from the pair.
  registry.templates.push_back({kPlayerTemplate, "@templates/network/player"});
}

}  // namespace ambrel
