/*
 * Turns keys, touches and the on-screen joystick into commands for the server; nothing here moves
 * the hero itself. SelectionHandling takes them in a fixed order: action keys, walking direction,
 * an aim by second finger, then the tap, and an earlier one can end the pass. Players carries the
 * state between passes: the joystick's direction, published by PlayerJoystick, and the spellSelect
 * and runeSelect flags that make a later tap an aim. An aim is sent before the spell that uses it.
 */
#include "game/player/player_input.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/map/tmx.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/windows.h"
#include "game/common/cells.h"
#include "game/model/item_definitions.h"
#include "game/model/movement/movement_manager.h"
#include "game/net/player_calls.h"
#include "game/player/key_binds.h"
#include "game/player/player.h"
#include "game/player/player_actions.h"
#include "replication/net/network_identity.h"

namespace ambrel {
namespace {

// The place of "Magic" in kClassKeys.
constexpr int32_t kMage = 2;
/// The class keys, in the order they are tested, for classes 0 to 3.
constexpr const char* kClassKeys[] = {"Melee", "Distance", "Magic", "Intell"};

bool IsPhone(const Scene& scene) {
  const Platform* platform = scene.Find<Platform>();
  return platform && (platform->kind() == BuildKind::kAndroid || platform->kind() == BuildKind::kIPhone);
}

bool IsZero(Vec2 v) { return glm::dot(v, v) < Player::kSameVector; }

/// The centre of the cell the player stands on or, while walking, walks into: the step the server
/// measures a joystick destination from.
Vec2 StepOrigin(const Player& player) {
  Vec2 at = player.position2();
  if (player.movementManager && player.IsMoving()) at = *player.movementManager->nextPosition;
  return TileMap::CellCenter(TileMap::WorldToCell(at));
}

/// The action keys; false when a Mage's first spell waits for its aim and the frame ends here.
bool ActionKeys(Player& player, const Actions& keys, Players& players) {
  const PlayerHud& hud = player.scene().Get<PlayerHud>();
  if (keys.Pressed("Action3")) {
    Entity* aimed = player.target();
    // Past this test a Mage surely has a target, which the position read below relies on. Other
    // classes go on without an aim.
    if (player.currentClass == kMage && (!aimed || !hud.mageDirect)) {
      players.spellSelect = true;
      return false;
    }
    if (player.currentClass == kMage) player.Send(CmdSetPosSelect, aimed->position2());
    TryUseSpell(player, 1);
  }
  if (keys.Pressed("Action4")) TryUseSpell(player, 2);
  if (keys.Pressed("Action1") && ItemCooldownLeft(player, kHealthPotionCooldown) == 0 &&
      player.potionHealth() >= 1)
    player.Send(CmdUseHealthPotion);
  if (keys.Pressed("Action2") && ItemCooldownLeft(player, kManaPotionCooldown) == 0 &&
      player.potionMana() >= 1)
    player.Send(CmdUseManaPotion);
  // SwitchClass changes currentClass at once, so two class keys pressed together can send two
  // requests, and the later in the list stands.
  for (uint8_t n = 0; n < std::size(kClassKeys); ++n) {
    if (keys.Pressed(kClassKeys[n]) && player.currentClass != n) SwitchClass(player, n);
  }
  if (keys.Pressed("PickUp") && hud.pickupShown && hud.interact) hud.interact();
  return true;
}

/// Aims the waiting spell at a second finger; true when it did.
bool TwoFingerAim(Player& player, Players& players, const Input& input, const Actions& keys) {
  if (input.touchCount() != 2 || !players.spellSelect || !players.camera) return false;
  const Touch& second = input.touches()[1];
  if (second.phase == TouchPhase::Ended || !keys.pointerForWorld()) return false;
  // Touches are y up; the camera takes the window's y-down points.
  const Vec2 screen{second.position.x, input.screenSize().y - second.position.y};
  // On a screen 1080 high, a touch at y 300 is handed over as 780.
  player.Send(CmdSetPosSelect, players.camera->camera.ScreenToWorld(screen));
  TryUseSpell(player, 1);
  players.spellSelect = false;
  return true;
}

// What lies near a tap. monster and last are simply the latest match in list order, not the
// nearest, and last may be dead; players fills only while the tapping player's pvpState is 0.
struct TapCandidates {
  Entity* monster = nullptr;
  Entity* last = nullptr;
  std::vector<Player*> players;
};

TapCandidates Scan(const Player& player, Vec2 centre) {
  TapCandidates found;
  const bool peaceful = player.pvpState() == 0;
  for (Entity* entity : player.scene().Get<Entities>().onlineEntity) {
    if (!entity || glm::distance(entity->position2(), centre) >= kSelectionRadius) continue;
    if (entity->kind() == EntityKind::Monster && entity->health() >= 1) found.monster = entity;
    found.last = entity;
    if (entity->kind() == EntityKind::Player && !player.CanAttack(entity) && peaceful)
      found.players.push_back(static_cast<Player*>(entity));
  }
  return found;
}

/// Whether the phone's upright hold keeps the player list away; desktop and wide web builds ignore it.
bool UprightPhone(Scene& scene) {
  const Platform* platform = scene.Find<Platform>();
  if (!platform || platform->kind() == BuildKind::kDesktop) return false;
  if (platform->kind() == BuildKind::kWeb) {
    const Vec2 size = scene.Get<Input>().screenSize();
    if (size.x > size.y) return false;
  }
  return scene.Get<PlayerHud>().portrait;
}

// The first meaning that fits takes the tap: mini-map, waiting spell, waiting rune, living
// monster, friendly players, other living target, and last a walk to the point.
void Tap(Player& player, Players& players, const Input& input, const Actions& keys, bool hasDirection) {
  if (!input.GetMouseButtonDown(MouseButton::Left)) return;
  // Without a walking direction a second touch cancels the tap; with one, a finger may be busy
  // steering, so the tap still counts.
  if ((!hasDirection && input.touchCount() > 1) || !keys.pointerForWorld() || !players.camera) return;
  const Vec2 point = players.camera->camera.ScreenToWorld(input.mousePositionTopDown());
  PlayerHud& hud = player.scene().Get<PlayerHud>();
  if (hud.miniMapShown) {
    if (!hasDirection) player.Send(CmdSetNewDestination, point);
    return;
  }
  if (players.spellSelect) {
    player.Send(CmdSetPosSelect, point);
    TryUseSpell(player, 1);
    players.spellSelect = false;
    return;
  }
  const Vec2 centre = WorldToCellCenterClient(point);
  const TapCandidates found = Scan(player, centre);
  if (players.runeSelect) {
    // A rune lands on the cell's centre, a spell on the raw point.
    player.Send(CmdSetPosSelect, centre);
    TryUseSpell(player, 2);
    players.runeSelect = false;
    return;
  }
  if (found.monster && found.monster->health() >= 1) {
    player.Send(CmdSetTarget, RefTo(found.monster->identity()));
    return;
  }
  if (!found.players.empty()) {
    // The tap is used up even so: it neither opens a player nor starts a walk.
    if (UprightPhone(player.scene())) return;
    if (found.players.size() >= 2) {
      players.listPlayersOffered.Emit(found.players);
    } else {
      players.inspectedPlayer = found.players.front();
    }
    return;
  }
  // A friendly player gets this far when pvpState is not 0, since Scan then lists none; such a
  // player is not targeted and the tap can become a walk.
  const bool friendlyPlayer =
      found.last && found.last->kind() == EntityKind::Player && !player.CanAttack(found.last);
  if (found.last && !friendlyPlayer && found.last->health() >= 1) {
    player.Send(CmdSetTarget, RefTo(found.last->identity()));
    return;
  }
  // The direction already sends destinations of its own, and a walk order from the tap would
  // compete with them.
  if (hasDirection) return;
  hud.photoMode = false;
  player.Send(CmdSetNewDestination, point);
}

}  // namespace

Vec2 JoystickStep(Vec2 axes) {
  // Vertical is tested first, so a diagonal becomes a vertical step: right and up, both past the
  // threshold, give (0, 1). A deflection exactly at the threshold still counts as none.
  if (axes.y < -kAxisThreshold) return {0, -1};
  if (axes.y > kAxisThreshold) return {0, 1};
  if (axes.x < -kAxisThreshold) return {-1, 0};
  if (axes.x > kAxisThreshold) return {1, 0};
  return {0, 0};
}

void SelectionHandling(Player& player) {
  if (!player.isClient()) {
    spdlog::warn("[Client] function 'void Player::SelectionHandling()' called when client was not active");
    return;
  }
  Scene& scene = player.scene();
  // A modal question holds the hero still until it is answered.
  if (const Windows* windows = scene.Find<Windows>(); windows && windows->modalOpen()) return;
  Players& players = scene.Get<Players>();
  const Actions& keys = KeyBinds(scene);
  const Input& input = scene.Get<Input>();
  Vec2 axes = IsZero(players.joystick) ? Vec2(0, 0) : players.joystick;
  if (!keys.quiet() && !IsPhone(scene) && scene.Get<PlayerHud>().shown) {
    // Left wins over Right, and Down over Up, when both are held.
    const float x = keys.Held("Left") ? -1.f : keys.Held("Right") ? 1.f : 0.f;
    const float y = keys.Held("Down") ? -1.f : keys.Held("Up") ? 1.f : 0.f;
    // Where keys are read they speak for the frame, held or not; the joystick is the phones'.
    axes = {x, y};
    // False means a Mage's spell now waits for its aim; going on could let a click of this same
    // frame serve as that aim.
    if (!ActionKeys(player, keys, players)) return;
  }
  const bool hasDirection = axes.x != 0 || axes.y != 0;
  if (hasDirection) {
    // A deflection too small for JoystickStep adds nothing, which makes the origin itself the
    // destination.
    const Vec2 destination = StepOrigin(player) + JoystickStep(axes);
    // posJoystick remembers the last destination sent, so holding a direction sends again only
    // when the goal of the step changes.
    if (!IsZero(destination - player.posJoystick)) {
      player.posJoystick = destination;
      player.Send(CmdSetJoystickDest, destination);
    }
    if (TwoFingerAim(player, players, input, keys)) return;
  }
  Tap(player, players, input, keys, hasDirection);
}

void WASDHandling(Player& player) {
  if (!player.isClient())
    spdlog::warn("[Client] function 'void Player::WASDHandling()' called when client was not active");
}

void PlayerJoystick::Start() {
  const Platform* platform = scene().Find<Platform>();
  const bool phone =
      platform && (platform->kind() == BuildKind::kAndroid || platform->kind() == BuildKind::kIPhone);
  // Without a Platform in the scene the joystick is switched off, as on desktop.
  gameObject().SetActive(phone);
}

void PlayerJoystick::Update() {
  auto* joystick = GetComponent<OnScreenJoystick>();
  if (!joystick) return;
  const auto* box = GetComponent<RectTransform>();
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true);
  const float scale = canvas ? canvas->scaleFactor() : 1.f;
  if (box) {
    // Canvas units are multiplied by the scale for the joystick, and its handle offset is divided
    // by it on the way back: at scale 2 a box 200 wide has radius 200, and an offset of 60 is
    // placed at 30.
    joystick->center = box->rect().center() * scale;
    joystick->radius = box->rect().w / 2 * scale;
  }
  if (handle && scale > 0) handle->anchoredPosition = joystick->handleOffset() / scale;
  scene().Get<Players>().joystick = joystick->direction();
}

// Without this the last direction would stay in Players and the hero could walk on after the
// joystick is gone.
void PlayerJoystick::OnDisable() { scene().Get<Players>().joystick = Vec2(0, 0); }

}  // namespace ambrel
