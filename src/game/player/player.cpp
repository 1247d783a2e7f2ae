#include "game/player/player.h"

#include "engine/scene/scene.h"
#include "game/net/player_calls.h"
#include "game/net/player_sync_to_owner.h"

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

}  // namespace ambrel
