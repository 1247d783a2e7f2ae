#include "sandbox/regeneration.h"

#include "game/model/entity/entity.h"

namespace ambrel {

void Regeneration::Start() {
  InvokeRepeating([this] { Step(); }, kStepSeconds, kStepSeconds);
}

void Regeneration::Step() {
  if (Entity* entity = GetComponent<Entity>()) Regenerate(*entity);
}

void Regenerate(Entity& entity) {
  if (!entity.isServer()) return;
  entity.CleanupBuffs();
  entity.CleanupAuras();
  // The dead wait for a revive; the full have nothing to regain.
  if (entity.health() <= 0) return;
  if (entity.health() < entity.healthMax()) {
    entity.SetHealth(entity.health() + entity.healthRecoveryRate());
    entity.AnnounceHealthRecovery();
  }
  if (entity.mana() < entity.manaMax()) entity.SetMana(entity.mana() + entity.manaRecoveryRate());
}

}  // namespace ambrel
