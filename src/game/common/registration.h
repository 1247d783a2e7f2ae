// What a game folder hands over at start-up: the content elements it adds (components, definition
// kinds), the bodies of the remote calls it serves or answers, and the object templates it spawns over
// the network. Each folder has one Register function taking this; `RegisterGame` calls them all, lowest
// folder first. Registration only: nothing here loads content or touches a scene.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/registry.h"
#include "replication/net/remote_call.h"

namespace ambrel {

/// An object template that the server spawns on clients, by the id both sides agree on.
struct NetworkTemplate {
  uint32_t id;
  std::string_view reference;
};

struct GameRegistry {
  ContentRegistry& content;
  /// The process's call table: bodies are code, the same for every scene.
  CallRegistry& calls;
  std::vector<NetworkTemplate>& templates;
};

}  // namespace ambrel
