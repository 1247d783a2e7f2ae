// The game's own content for tests: the shipped folder registered and loaded once for the test program,
// as the client loads it. Tests that read records through the process's catalogues call
// UseShippedContent.
#pragma once

#include <stdexcept>
#include <string>

#include "game/model/catalogues.h"
#include "game/registration/game_content.h"

namespace ambrel::testing {

inline GameContent& ShippedContent() {
  static GameContent content(AMBREL_SOURCE_DIR "/content");
  static const bool loaded = [] {
    std::string error;
    if (!content.Load(error)) throw std::runtime_error("the shipped content does not load: " + error);
    return true;
  }();
  (void)loaded;
  return content;
}

/// The process's catalogues, built from the shipped content.
inline const Catalogues& UseShippedContent() {
  static const bool served = [] {
    ShippedContent().ServeCatalogues();
    return true;
  }();
  (void)served;
  return Catalogues::Get();
}

}  // namespace ambrel::testing
