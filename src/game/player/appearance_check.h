// The content load's check of the player templates: every network template that dresses a player
// must name its slots and skulls so that the appearance's fixed indexes find them. Reads templates
// and definitions only; the scratch scene it builds them in is gone when it returns.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/document.h"
#include "engine/content/registry.h"
#include "game/common/registration.h"

namespace ambrel {

class ScriptableItem;

/// One line per network template carrying a PlayerAppearance that fails its check, with the file and
/// line of the PlayerAppearance element ("" when none fails). `findItem` finds an item by its name.
std::string CheckPlayerTemplates(ContentDocuments& documents, const ContentRegistry& registry,
                                 const std::vector<NetworkTemplate>& templates,
                                 const std::function<const ScriptableItem*(std::string_view)>& findItem);

}  // namespace ambrel
