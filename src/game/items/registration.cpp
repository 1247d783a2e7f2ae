/*
 * Splits start-up registration in two: widgets and the key component go to the content registry,
 * command bodies to the call registry.
 */
#include "game/items/registration.h"

#include "game/items/item_cell.h"
#include "game/items/use/item_keys.h"
#include "game/items/use/item_use_calls.h"

namespace ambrel {

void RegisterItems(GameRegistry& registry) {
  RegisterItemWidgets(registry.content);
  registry.content.RegisterComponent<LocalItemKeys>("LocalItemKeys");
  RegisterItemUseCalls(registry.calls);
}

}  // namespace ambrel
