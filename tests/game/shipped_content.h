// The game's own definitions for tests: the shipped content read once, with pictures found by name so
// no atlas is needed. Tests that read records through the process's catalogues call UseShippedContent.
#pragma once

#include <map>
#include <string>

#include "engine/content/engine_content.h"
#include "engine/render/sprite.h"
#include "game/model/definition_kinds.h"

namespace ambrel::testing {

/// The registry the game registers, with a picture for every name.
inline const ContentRegistry& ShippedRegistry() {
  static const ContentRegistry registry = [] {
    ContentRegistry r;
    // Every folder below definitions/ is read, the engine's animation data included.
    RegisterEngineContent(r);
    RegisterDefinitionKinds(r);
    r.SetResolver<const Sprite>([](std::string_view name, const ResolveContext&) -> const Sprite* {
      static std::map<std::string, Sprite, std::less<>> pictures;
      Sprite& picture = pictures[std::string(name)];
      picture.name = std::string(name);
      return &picture;
    });
    return r;
  }();
  return registry;
}

inline ContentPaths ShippedContentPaths() { return ContentPaths{AMBREL_SOURCE_DIR "/content"}; }

/// The process's catalogues, built from the shipped content.
inline const Catalogues& UseShippedContent() {
  UseContentDefinitions(ShippedContentPaths(), ShippedRegistry());
  return Catalogues::Get();
}

}  // namespace ambrel::testing
