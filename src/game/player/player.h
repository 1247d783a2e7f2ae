// The player character as every side builds it from its template: an entity whose place is the
// scene's local player. Small on purpose: a feature adds to a player through free functions in its
// own folder, and server rules are registered by whoever serves. Never reads input and never draws.
#pragma once

#include <boost/describe.hpp>

#include <cstdint>

#include "engine/render/camera_component.h"
#include "engine/scene/ref.h"
#include "game/model/entity/entity.h"
#include "game/model/other_definitions.h"

namespace ambrel {

/// One equipment slot as the player's template describes it.
struct EquipmentInfo {
  std::string requiredCategory;
  int32_t classAttribution = -1;  // -1: any class
  ScriptableItemAndAmount defaultItem;
};
BOOST_DESCRIBE_STRUCT(EquipmentInfo, (), (requiredCategory, classAttribution, defaultItem))

class Player : public Entity {
 public:
  /// The class being played: 0 Warrior, 1 Hunter, 2 Mage, 3 Priest.
  SyncVar<uint8_t> currentClass{this, 0};
  // Replicated lists, registered after the entity's.
  SyncListItemSlot equipment{this};
  /// The end of each item cooldown, by the name key of its category.
  SyncDictionaryIntDouble itemCooldowns{this};
  /// The equipment slots in slot order: a template setting.
  std::vector<EquipmentInfo> equipmentInfo;

  /// Cells per second of a player the server has not slowed or hastened.
  static constexpr float kDefaultSpeed = 4;

  Player() { speed = kDefaultSpeed; }

  EntityKind kind() const override { return EntityKind::Player; }
  /// The level of the current class's experience.
  int32_t GetLevelWithoutBonus() const override;
  std::string UpdateServer() override { return state(); }
  void UpdateClient() override {}
  void OnStartLocalPlayer() override;
  void OnDestroy() override;

 protected:
  /// Targeting the same NPC again points the owner's marker at it.
  void OnSetTarget(Entity* value) override;
};
BOOST_DESCRIBE_STRUCT(Player, (Entity), (equipmentInfo))

/// The scene's players as a client sees them.
struct Players {
  Ref<Player> localPlayer;
  /// The camera that shows the world; the local player's taps are read through it.
  Ref<CameraComponent> camera;
};

/// The player's object template, spawned on every client by this id.
inline constexpr uint32_t kPlayerTemplate = 1;

}  // namespace ambrel
