/*
 * Runs the engine's registration and then each game folder's on one registry; GameContent's
 * constructor calls it before any content is read.
 */
#include "game/registration/register_game.h"

#include "engine/content/engine_content.h"
#include "game/hud/registration.h"
#include "game/items/registration.h"
#include "game/model/registration.h"
#include "game/net/registration.h"
#include "game/player/registration.h"
#include "game/social/registration.h"
#include "game/world/registration.h"

namespace ambrel {

void RegisterGame(GameRegistry& registry) {
  // A folder's registration takes effect only if it is called from this list.
  RegisterEngineContent(registry.content);
  RegisterModel(registry);
  RegisterNet(registry);
  RegisterPlayer(registry);
  RegisterWorld(registry);
  RegisterItems(registry);
  RegisterSocial(registry);
  RegisterHud(registry);
}

}  // namespace ambrel
