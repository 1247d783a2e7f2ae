// Which definition kinds content may write, by element name, and how the game reads all of its
// definitions in one load. Registration happens once at start-up; nothing here keeps a definition.
#pragma once

#include <span>

#include "engine/content/definitions.h"
#include "engine/content/registry.h"
#include "game/model/catalogues.h"

namespace ambrel {

/// Registers every item kind and the other definition kinds under their class names.
void RegisterDefinitionKinds(ContentRegistry& registry);

/// Every definition of the content, read in one load: the game's own kinds for the catalogues, and the
/// rest (the engine's animation data) for templates to name.
struct GameDefinitions {
  DefinitionList game;
  DefinitionSet others;
};

/// Reads every file below definitions/ as one load, so references cross folders. Repeated names are
/// reported by kind, with every file and line, as a CatalogueError; other faults are ContentErrors.
GameDefinitions LoadGameDefinitions(ContentDocuments& documents, const ContentRegistry& registry);

/// The same for files already read (tests read them from memory).
GameDefinitions ReadGameDefinitions(const ContentRegistry& registry,
                                    std::span<const ContentTemplate* const> files);

}  // namespace ambrel
