#include "game/items/registration.h"

#include "game/items/item_cell.h"

namespace ambrel {

void RegisterItems(GameRegistry& registry) { RegisterItemWidgets(registry.content); }

}  // namespace ambrel
