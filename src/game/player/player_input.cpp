#include "game/player/player_input.h"

#include "engine/input/input.h"
#include "engine/map/grid_path.h"
#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"

namespace ambrel {
namespace {

// A joystick axis counts as pushed beyond this.
constexpr float kAxisThreshold = 0.5f;

Vec2 CellCentreOf(Vec2 point) { return TileMap::CellCenter(TileMap::WorldToCell(point)); }

/// One cell's step for a direction; up and down win over left and right, so no step is diagonal.
Vec2 StepOf(Vec2 axes) {
  if (axes.y < -kAxisThreshold) return {0, -1};
  if (axes.y > kAxisThreshold) return {0, 1};
  if (axes.x < -kAxisThreshold) return {-1, 0};
  if (axes.x > kAxisThreshold) return {1, 0};
  return {0, 0};
}

}  // namespace

void LocalPlayerInput::Update() {
  Player* player = GetComponent<Player>();
  if (!player || !player->isLocalPlayer()) return;
  const bool hasDirection = Keys(*player);
  if (!hasDirection) Tap(*player);
}

bool LocalPlayerInput::Keys(Player& player) {
  const Input& input = scene().Get<Input>();
  Vec2 axes{0, 0};
  axes.x = input.GetKey(KeyCode::Left) ? -1.f : input.GetKey(KeyCode::Right) ? 1.f : 0.f;
  axes.y = input.GetKey(KeyCode::Down) ? -1.f : input.GetKey(KeyCode::Up) ? 1.f : 0.f;
  if (axes == Vec2(0, 0)) return false;
  const Vec2 destination = CellCentreOf(Vec2(transform().position())) + StepOf(axes);
  if (posJoystick_ != destination) {
    posJoystick_ = destination;
    player.Send(CmdSetJoystickDest, destination);
  }
  return true;
}

void LocalPlayerInput::Tap(Player& player) {
  const Input& input = scene().Get<Input>();
  if (!input.GetMouseButtonDown(MouseButton::Left)) return;
  const Players& players = scene().Get<Players>();
  if (!players.camera) return;
  const Vec2 point = players.camera->camera.ScreenToWorld(input.mousePositionTopDown());
  // A living monster on the tapped cell becomes the target; any other cell is a destination.
  const Cell cell = TileMap::WorldToCell(point);
  for (Entity* entity : scene().Get<Entities>().onlineEntity) {
    if (entity->kind() != EntityKind::Monster || entity->health() < 1) continue;
    if (TileMap::WorldToCell(entity->position2()) != cell) continue;
    player.Send(CmdSetTarget, RefTo(entity->identity()));
    return;
  }
  player.Send(CmdSetNewDestination, CellCentreOf(point));
}

}  // namespace ambrel
