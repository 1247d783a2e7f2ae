/*
 * Both guards are silent on the right side; on the wrong one they log a warning and return false,
 * and leaving early is up to the caller.
 */
#include "game/player/guards.h"

#include <spdlog/spdlog.h>

namespace ambrel {

bool ServerActive(const Entity& entity, std::string_view signature) {
  if (entity.isServer()) return true;
  spdlog::warn("[Server] function '{}' called when server was not active", signature);
  return false;
}

bool ClientActive(const Entity& entity, std::string_view signature) {
  if (entity.isClient()) return true;
  spdlog::warn("[Client] function '{}' called when client was not active", signature);
  return false;
}

}  // namespace ambrel
