/*
 * Makes the timed auras of a player and the marks left while walking. StatusAuras listens for
 * changes of the two end times; when one begins, MakeAura builds the effect under the player and
 * sets its owner. From then on the effect checks its owner each frame and destroys its own object.
 * SpawnOnMove is separate and runs on a repeating timer.
 */
#include "game/world/effects/status_auras.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "game/model/entity/status_visuals.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"

namespace ambrel {
namespace {
/// Directions are compared within this.
constexpr float kSameDirection = 0.00001f;

bool Is(Vec2 a, Vec2 b) {
  return std::fabs(a.x - b.x) < kSameDirection && std::fabs(a.y - b.y) < kSameDirection;
}

const NetworkManagerMMO* Manager(Scene& scene) {
  const Session* session = scene.Find<Session>();
  return session ? session->manager.get() : nullptr;
}

/// From the past into the future: the aura begins now.
bool Begins(const Entity& owner, double oldEnd, double newEnd) {
  // At time 100, a change from 0 to 110 begins an aura. A change from 105 to 115 only extends a
  // running one and makes no second: the existing aura reads the new end time itself.
  const double now = owner.NetworkTime();
  return oldEnd < now && now < newEnd;
}

// The template need not carry the aura component, as it is added when absent. The owner is set in
// both cases, since the aura's Update reads its end time from there.
template <typename Aura>
void MakeAura(Player& player, const std::string& reference) {
  GameObject* made = MakeChildEffect(player.scene(), reference, player.gameObject());
  if (!made) return;
  Aura* aura = made->GetComponent<Aura>();
  if (!aura) aura = &made->AddComponent<Aura>();
  aura->owner = &player;
}
}  // namespace

void ShieldVisualEffect::Update() {
  if (StatusAuraEnds(owner.get(), owner ? owner->reflect.get() : 0)) scene().Destroy(gameObject());
}

void PowerVisualEffect::Update() {
  if (StatusAuraEnds(owner.get(), owner ? owner->powerAura.get() : 0)) scene().Destroy(gameObject());
}

void StatusAuras::Awake() {
  // From the start: the hooks of the state that comes with the spawn run before the first frame.
  Player* player = GetComponent<Player>();
  if (!player) return;
  // The handlers hold a reference they can test, not the bare pointer, and look the manager up at
  // each change, so a session that appears after Awake is still found.
  Ref<Player> held = player;
  reflect_ = player->hooks.reflectChanged.Connect([held](double oldEnd, double newEnd) {
    const NetworkManagerMMO* manager = held ? Manager(held->scene()) : nullptr;
    if (manager && Begins(*held, oldEnd, newEnd)) MakeAura<ShieldVisualEffect>(*held, manager->effectShield);
  });
  power_ = player->hooks.powerChanged.Connect([held](double oldEnd, double newEnd) {
    const NetworkManagerMMO* manager = held ? Manager(held->scene()) : nullptr;
    if (manager && Begins(*held, oldEnd, newEnd)) MakeAura<PowerVisualEffect>(*held, manager->effectPower);
  });
}

// --- SpawnOnMove.

void SpawnOnMove::Start() {
  if (!player) player = gameObject().GetComponentInParent<Player>();
  InvokeRepeating([this] { Check(); }, kCheckSeconds, kCheckSeconds);
}

void SpawnOnMove::Check() {
  if (!player) return;
  const Vec3 at = player->transform().position();
  // The comparison is exact, so any shift counts. lastPos starts at the origin, so the first
  // check, half a second after Start, sees a move unless the player stands there.
  if (at == lastPos) return;
  lastPos = at;
  Spawn(player->directionAnimLook);
}

// Diagonals and a zero direction match nothing, and Spawn then leaves no mark.
const ContentTemplate* SpawnOnMove::MarkFor(Vec2 direction) const {
  if (Is(direction, {0, -1})) return down;
  if (Is(direction, {-1, 0})) return left;
  if (Is(direction, {1, 0})) return right;
  if (Is(direction, {0, 1})) return up;
  return nullptr;
}

void SpawnOnMove::Spawn(Vec2 direction) {
  const ContentTemplate* mark = MarkFor(direction);
  Prefabs* prefabs = scene().Find<Prefabs>();
  if (!mark || !prefabs) return;
  GameObject& made = prefabs->Instantiate(*mark);
  // The mark is made without a parent and placed where this object stands, so it stays behind as
  // the player walks on.
  made.transform().SetPosition(transform().position());
  // The quaternion's first number is w, so this is no rotation.
  made.transform().SetRotation(Quat(1, 0, 0, 0));
}

}  // namespace ambrel
