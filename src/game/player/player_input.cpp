#include "game/player/player_input.h"

#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "engine/ui/windows.h"
#include "game/net/player_calls.h"
#include "game/player/key_binds.h"
#include "game/player/player.h"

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
  // A modal question holds the hero still until it is answered.
  if (const Windows* windows = scene().Find<Windows>(); windows && windows->modalOpen()) return;
  const bool hasDirection = Keys(*player);
  if (!hasDirection) Tap(*player);
}

bool LocalPlayerInput::Keys(Player& player) {
  const Actions& actions = KeyBinds(scene());
  Vec2 axes{0, 0};
  axes.x = actions.Held("Left") ? -1.f : actions.Held("Right") ? 1.f : 0.f;
  axes.y = actions.Held("Down") ? -1.f : actions.Held("Up") ? 1.f : 0.f;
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
  // A press the UI took (a button, a window, a field) is not a step in the world.
  if (!input.GetMouseButtonDown(MouseButton::Left) || !KeyBinds(scene()).pointerForWorld()) return;
  const Players& players = scene().Get<Players>();
  if (!players.camera) return;
  const Vec2 point = players.camera->camera.ScreenToWorld(input.mousePositionTopDown());
  player.Send(CmdSetNewDestination, CellCentreOf(point));
}

}  // namespace ambrel
