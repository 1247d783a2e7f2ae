#include "game/social/registration.h"

#include "game/social/inspect/ui_inspect.h"

namespace ambrel {

void RegisterSocial(GameRegistry& registry) {
  registry.content.RegisterComponent<UIListPlayerElem>("UIListPlayerElem");
  registry.content.RegisterComponent<UIListPlayer>("UIListPlayer");
  registry.content.RegisterComponent<UIInspect>("UIInspect");
}

}  // namespace ambrel
