#include "game/net/session/session_content.h"

#include "engine/content/registry.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"

namespace ambrel {

void RegisterSessionContent(ContentRegistry& registry) {
  registry.RegisterComponent<NetworkManagerMMO>("NetworkManagerMMO");
  registry.RegisterComponent<NetworkAuthenticatorMMO>("NetworkAuthenticatorMMO");
}

}  // namespace ambrel
