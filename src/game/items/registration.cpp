#include "game/items/registration.h"

#include "game/items/item_cell.h"
#include "game/items/use/item_use_calls.h"

namespace ambrel {

void RegisterItems(GameRegistry& registry) {
  RegisterItemWidgets(registry.content);
  RegisterItemUseCalls(registry.calls);
}

}  // namespace ambrel
