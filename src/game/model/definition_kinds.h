// Which definition kinds content may write, by element name, and how the game reads all of its
// definitions into a list for the catalogues. Registration happens once at start-up; nothing here keeps
// a definition.
#pragma once

#include <span>

#include "engine/content/definitions.h"
#include "engine/content/registry.h"
#include "game/model/catalogues.h"

namespace ambrel {

/// Registers every item kind and the other definition kinds under their class names.
void RegisterDefinitionKinds(ContentRegistry& registry);

/// Reads every file below definitions/ as one load, so references cross folders. Repeated names are
/// reported by kind, with every file and line, as a CatalogueError; other faults are ContentErrors.
DefinitionList LoadGameDefinitions(ContentDocuments& documents, const ContentRegistry& registry);

/// Makes the process's catalogues come from the content under `paths`, read with `registry` (which
/// must outlive the first Catalogues::Get). Called once at start-up.
void UseContentDefinitions(ContentPaths paths, const ContentRegistry& registry);

/// The same for files already read (tests read them from memory).
DefinitionList ReadGameDefinitions(const ContentRegistry& registry,
                                   std::span<const ContentTemplate* const> files);

}  // namespace ambrel
