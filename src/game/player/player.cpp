#include "game/player/player.h"

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/player/pvp_rules.h"

namespace ambrel {

void Player::UpdateClient() { UpdatePvpTimer(*this); }

void Player::Awake() {
  Entity::Awake();
  if (!m_PlayerSyncToOwner) m_PlayerSyncToOwner = GetComponent<PlayerSyncToOwner>();
  if (!m_PlayerSyncToOwner) {
    // Without it every owner-only property would have nothing to read; the defaults stand in.
    spdlog::error("{} has no PlayerSyncToOwner; its owner-only state reads the defaults",
                  gameObject().name());
    m_PlayerSyncToOwner = &gameObject().AddComponent<PlayerSyncToOwner>();
  }
}

void Player::Start() {
  Entity::Start();
  if (!isClient() || playerLoadedClientSide) return;
  playerLoadedClientSide = true;
  // Colour changes that came with the spawn waited for this.
  hooks.updateColors.Emit();
}

void Player::SetNextTarget(Entity* value) { _nextTarget = value ? ObjectRef{value->netId()} : ObjectRef{}; }

void Player::OnColorChanged(uint8_t, uint8_t) {
  if (playerLoadedClientSide) hooks.updateColors.Emit();
}

void Player::OnCurrentClassChanged(uint8_t, uint8_t) { hooks.updateAllClassLink.Emit(); }

void Player::OnPvpChanged(uint8_t, uint8_t) { hooks.updateVisualHeads.Emit(); }

void Player::OnReflectChange(double oldValue, double newValue) {
  hooks.reflectChanged.Emit(oldValue, newValue);
}

void Player::OnPowerChange(double oldValue, double newValue) { hooks.powerChanged.Emit(oldValue, newValue); }

void Player::OnPetChanged(const std::optional<std::string>&, const std::optional<std::string>&) {
  hooks.refreshPet.Emit();
}

void Player::OnMountChanged(const std::optional<std::string>&, const std::optional<std::string>&) {
  hooks.refreshMount.Emit();
}

void Player::OnStartLocalPlayer() { scene().Get<Players>().localPlayer = this; }

void Player::OnDestroy() {
  Entity::OnDestroy();
  Players& players = scene().Get<Players>();
  if (players.localPlayer == this) players.localPlayer = nullptr;
}

void Player::OnSetTarget(Entity* value) {
  if (value && value == target() && value->kind() == EntityKind::Npc)
    Send(TargetSetIndicator, value->position2());
}

}  // namespace ambrel
