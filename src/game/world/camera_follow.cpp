#include "game/world/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera_component.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/model/world_map.h"
#include "game/player/player.h"

namespace ambrel {
namespace {

// The art is drawn for about 240 screen rows: a taller window shows it at a larger whole scale.
constexpr float kArtRowsPerScreen = 240;

}  // namespace

GameObject* CameraFollow::Followed() const {
  if (target) return target.get();
  const Players* players = scene().Find<Players>();
  return players && players->localPlayer ? &players->localPlayer->gameObject() : nullptr;
}

void CameraFollow::Start() {
  if (GameObject* followed = Followed()) {
    Vec3 p = followed->transform().position();
    transform().SetPosition({p.x, p.y, 0});
    eased_ = Vec2(p);
    placed_ = true;
  }
}

void CameraFollow::LateUpdate() {
  auto* component = GetComponent<CameraComponent>();
  if (!component) return;
  Camera& camera = component->camera;
  float rows = static_cast<float>(std::max(1, camera.viewport.y));
  float scale = std::max(1.f, std::round(rows / kArtRowsPerScreen));
  camera.orthographicSize = rows / (2 * scale * kPixelsPerUnit);

  if (!placed_) eased_ = Vec2(transform().position());
  // Before anyone is there to follow, the view rests where players arrive.
  if (!placed_ && !Followed()) {
    const WorldMap* world = scene().Find<WorldMap>();
    const MapObject* spawn = world && world->map ? world->map->FindObject(kPlayerSpawn) : nullptr;
    if (spawn) eased_ = spawn->min;
  }
  if (GameObject* followed = Followed()) {
    Vec2 goal(followed->transform().position());
    // The first sight of a player who just arrived is a cut, not a long glide across the map.
    eased_ = placed_ ? SmoothDamp(eased_, goal, velocity_, smoothTime, scene().time().deltaTime) : goal;
    placed_ = true;
  }
  Vec2 at = eased_;
  // Stay inside the map where it is larger than the view.
  if (const WorldMap* world = scene().Find<WorldMap>(); world && world->map) {
    Vec2 half{camera.orthographicSize * camera.viewport.x / rows, camera.orthographicSize};
    Vec2 size(world->size());
    for (int axis = 0; axis < 2; ++axis) {
      at[axis] = size[axis] > 2 * half[axis] ? std::clamp(at[axis], half[axis], size[axis] - half[axis])
                                             : size[axis] / 2;
    }
  }
  // The view's corner on whole screen pixels, so tile edges fall on pixel edges and every art pixel
  // is as wide as the next (at an odd size the centre itself is half a pixel off the grid). The eased
  // point itself stays unrounded, or slow easing would round back to where it was and never arrive.
  const float pixels = scale * kPixelsPerUnit;
  const Vec2 halfView = Vec2(camera.viewport) / (2 * pixels);
  at = glm::round((at - halfView) * pixels) / pixels + halfView;
  transform().SetPosition({at.x, at.y, 0});
}

}  // namespace ambrel
