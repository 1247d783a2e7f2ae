// Loads definitions: every XML file below content/definitions/<Folder>/, each
//   <Definitions><PotionItem name="Small Potion" price="5" .../></Definitions>
// where the element is a registered definition type, the attributes its fields and `name` its name.
// Order is fixed: files by sorted path, then document order. References to other definitions resolve by
// name once all given folders are read. Catalogues are built on top; this file keeps no index of its own
// beyond the load.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/definition.h"
#include "engine/content/document.h"
#include "engine/content/registry.h"

namespace ambrel {

struct DefinitionSet {
  /// In load order.
  std::vector<std::unique_ptr<Definition>> all;

  const Definition* Find(std::string_view name) const;
};

/// Lets templates instantiated with `registry` refer to the definitions of `set` by name; `set` must
/// outlive the registry's use.
void UseDefinitions(ContentRegistry& registry, const DefinitionSet& set);

/// Reads `folders` (names below definitions/, e.g. {"Items", "Skills"}) as one set. Throws ContentError.
DefinitionSet LoadDefinitions(ContentDocuments& documents, const ContentRegistry& registry,
                              std::span<const std::string> folders);
DefinitionSet LoadDefinitions(ContentDocuments& documents, const ContentRegistry& registry,
                              const std::string& folder);

/// Reads definitions from parsed documents (tests and fuzzing read from memory).
DefinitionSet ReadDefinitions(const ContentRegistry& registry, std::span<const ContentTemplate* const> files);

}  // namespace ambrel
