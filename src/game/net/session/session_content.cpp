/*
 * Tells the content registry which type stands behind each session component's name. The names
 * equal the class names, and content refers to components by them, so changing a string here
 * breaks the match with content that uses it.
 */
#include "game/net/session/session_content.h"

#include "engine/content/registry.h"
#include "game/net/session/character_creation.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/net/session/network_name.h"

namespace ambrel {

void RegisterSessionContent(ContentRegistry& registry) {
  registry.RegisterComponent<NetworkManagerMMO>("NetworkManagerMMO");
  registry.RegisterComponent<NetworkAuthenticatorMMO>("NetworkAuthenticatorMMO");
  registry.RegisterComponent<UICharacterCreation>("UICharacterCreation");
  registry.RegisterComponent<SelectableCharacter>("SelectableCharacter");
  registry.RegisterComponent<NetworkName>("NetworkName");
  registry.RegisterComponent<PatreonList>("PatreonList");
}

}  // namespace ambrel
