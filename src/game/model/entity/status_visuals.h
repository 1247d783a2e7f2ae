// Visuals that live on or beside an entity for as long as it does: an object that follows it and ends
// with it, and the slow aura that lasts while the entity is slowed. Local to each client.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class Entity;

/// Stands where its entity stands; destroyed once the entity is gone or has no health left.
class FollowEntity : public Component {
 public:
  Ref<Entity> entity;
  void Update() override;
  BOOST_DESCRIBE_CLASS(FollowEntity, (Component), (), (), ())
};

/// The slow aura: a child of its owner, destroyed once the owner is gone, dead or no longer slowed.
class SlowVisualEffect : public Component {
 public:
  Ref<Entity> owner;
  void Update() override;
  BOOST_DESCRIBE_CLASS(SlowVisualEffect, (Component), (), (), ())
};

class GameObject;
class Scene;

/// The template as a child of `owner` at its place, or null (logged) when the scene cannot make it.
GameObject* MakeChildEffect(Scene& scene, const std::string& reference, GameObject& owner);

/// Makes the slow aura under every entity of the scene whose slow begins, from the network manager's
/// template.
void ServeSlowAura(Scene& scene, const std::string& effectSlow);

/// Whether a status aura of an owner ends now: no owner, no health, or its end time is past.
bool StatusAuraEnds(const Entity* owner, double endTime);

}  // namespace ambrel
