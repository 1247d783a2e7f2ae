/*
 * Registers the chooser, its row, the inspection window and the guild label with the content
 * registry, each under its own class name.
 */
#include "game/social/registration.h"

#include "game/social/guild/ui_guild_name.h"
#include "game/social/inspect/ui_inspect.h"

namespace ambrel {

void RegisterSocial(GameRegistry& registry) {
  registry.content.RegisterComponent<UIListPlayerElem>("UIListPlayerElem");
  registry.content.RegisterComponent<UIListPlayer>("UIListPlayer");
  registry.content.RegisterComponent<UIInspect>("UIInspect");
  registry.content.RegisterComponent<UIGuildName>("UIGuildName");
}

}  // namespace ambrel
