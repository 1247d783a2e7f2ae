// How a server rule places a new object in the world for every client (a summoned monster, an object
// an item sets down): a scene service that whoever holds the templates fills. The rules name the
// template and the point; without a spawner the request is logged and dropped.
#pragma once

#include <functional>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/math.h"

namespace ambrel {

class ObjectSpawner {
 public:
  /// (template reference, world point) builds the object there and spawns it for all clients.
  std::function<void(const std::string&, Vec2)> spawn;

  void Spawn(const std::string& templateReference, Vec2 at) {
    if (spawn) return spawn(templateReference, at);
    spdlog::warn("nothing spawns '{}' in this scene", templateReference);
  }
};

}  // namespace ambrel
