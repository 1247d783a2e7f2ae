/*
 * Makes visual objects for entities and removes them when their entity no longer supports them.
 * ServeSlowAura installs a callback that builds the aura through MakeChildEffect, and the aura
 * then tests StatusAuraEnds on each Update and destroys its own object.
 */
#include "game/model/entity/status_visuals.h"

#include <spdlog/spdlog.h>

#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"

namespace ambrel {

GameObject* MakeChildEffect(Scene& scene, const std::string& reference, GameObject& owner) {
  Prefabs* prefabs = scene.Find<Prefabs>();
  if (reference.empty() || !prefabs) return nullptr;
  try {
    GameObject& made = prefabs->Instantiate(reference, &owner.transform());
    made.transform().SetLocalPosition(Vec3(0, 0, 0));
    return &made;
  } catch (const std::exception& e) {
    spdlog::warn("no status aura '{}': {}", reference, e.what());
    return nullptr;
  }
}

void ServeSlowAura(Scene& scene, const std::string& effectSlow) {
  // The template name is captured by value because the callback outlives this call.
  scene.Get<Entities>().spawnSlowEffect = [effectSlow](Entity& slowed) {
    GameObject* made = MakeChildEffect(slowed.scene(), effectSlow, slowed.gameObject());
    if (!made) return;
    SlowVisualEffect* aura = made->GetComponent<SlowVisualEffect>();
    // A template that already carries the component keeps it, so no second one is added.
    if (!aura) aura = &made->AddComponent<SlowVisualEffect>();
    aura->owner = &slowed;
  };
}

bool StatusAuraEnds(const Entity* owner, double endTime) {
  // The null test comes first and guards both reads after it; an end time equal to the network
  // time still counts as running.
  return !owner || owner->health() <= 0 || endTime < owner->NetworkTime();
}

void FollowEntity::Update() {
  if (!entity || entity->health() <= 0) {
    scene().Destroy(gameObject());
    // Without this return a null entity would be dereferenced below.
    return;
  }
  transform().SetPosition(entity->transform().position());
}

void SlowVisualEffect::Update() {
  if (StatusAuraEnds(owner.get(), owner ? owner->timerSpeed.get() : 0)) scene().Destroy(gameObject());
}

}  // namespace ambrel
