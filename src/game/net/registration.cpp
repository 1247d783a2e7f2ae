/*
 * Start-up wiring of the net components: their types go into the content registry by name, the
 * chat's client handler into the call registry.
 */
#include "game/net/registration.h"

#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_chat.h"
#include "game/net/session/session_content.h"

namespace ambrel {

void RegisterNet(GameRegistry& registry) {
  registry.content.RegisterComponent<PlayerSyncToOwner>("PlayerSyncToOwner");
  registry.content.RegisterComponent<PlayerChat>("PlayerChat");
  RegisterChatCalls(registry.calls);
  RegisterSessionContent(registry.content);
}

}  // namespace ambrel
