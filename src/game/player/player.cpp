#include "game/player/player.h"

#include "engine/content/registry.h"
#include "engine/scene/scene.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/movement/transform_sync.h"
#include "game/net/player_calls.h"
#include "game/net/player_chat.h"
#include "game/net/player_sync_to_owner.h"
#include "game/player/inventory_line.h"
#include "game/player/movement_presenter.h"
#include "game/player/player_input.h"
#include "game/player/vitals_line.h"
#include "replication/net/network_identity.h"

namespace ambrel {

int32_t Player::GetLevelWithoutBonus() const {
  static constexpr ExperienceType kClassExperience[] = {ExperienceType::Warrior, ExperienceType::Archer,
                                                        ExperienceType::Mage, ExperienceType::Priest};
  const auto* owner = GetComponent<PlayerSyncToOwner>();
  if (!owner || currentClass >= std::size(kClassExperience)) return level;
  return owner->GetLevel(kClassExperience[currentClass]);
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

void RegisterPlayerContent(ContentRegistry& registry) {
  registry.RegisterComponent<NetworkIdentity>("NetworkIdentity");
  registry.RegisterComponent<TransformSync>("TransformSync");
  registry.RegisterComponent<MovementManager>("MovementManager");
  registry.RegisterComponent<Player>("Player");
  registry.RegisterComponent<PlayerSyncToOwner>("PlayerSyncToOwner");
  registry.RegisterComponent<PlayerChat>("PlayerChat");
  registry.RegisterComponent<LocalPlayerInput>("LocalPlayerInput");
  registry.RegisterComponent<MovementPresenter>("MovementPresenter");
  registry.RegisterComponent<VitalsLine>("VitalsLine");
  registry.RegisterComponent<InventoryLine>("InventoryLine");
  registry.RegisterComponent<ToastLine>("ToastLine");
}

}  // namespace ambrel
