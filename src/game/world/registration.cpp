#include "game/world/registration.h"

#include "game/world/camera_follow.h"

namespace ambrel {

void RegisterWorld(GameRegistry& registry) {
  registry.content.RegisterComponent<CameraFollow>("CameraFollow");
}

}  // namespace ambrel
