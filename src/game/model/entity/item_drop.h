// An item lying on the ground: one item (or gold, or stamina) that may be reserved for one player for a
// while and decays after a time. Clients show it (sprite, hue by class, amount) and hide what is
// reserved for someone else; the decay, the spreading of loot as drops and the pick-up checks are
// server rules. It is a replicated object of its own, not an entity, and never draws a window.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "game/model/other_definitions.h"
#include "game/model/records.h"
#include "replication/net/network_behaviour.h"
#include "replication/sync/sync_var.h"

namespace ambrel {

class Entity;
class ScriptableItem;
class SpriteRenderer;
class TextRenderer;

class ItemDrop : public NetworkBehaviour {
 public:
  // Replicated: bits 0 to 2.
  SyncVar<uint8_t> classAttribution{this, 0};
  /// Count shown above 1; for gold, the gold value.
  SyncVar<int32_t> amount{this, 1};
  /// Net id of the player it is reserved for; 0 for anyone.
  SyncVar<uint32_t> playerAttribution{this, 0};

  const ScriptableItem* data = nullptr;
  uint8_t rarety = 0, rank = 0, element = 0;
  uint32_t durability = 0;
  uint8_t linked = 0;
  uint32_t level = 0;
  /// The item's price, kept so the item picked up is the item dropped.
  int64_t sellPrice = 0;
  std::string uniqueId;
  /// The reservation never ends.
  bool onlyToOwner = false;
  Ref<SpriteRenderer> itemSprite;
  Ref<TextRenderer> text;
  /// Seconds left before the drop goes.
  float decayTime = 900;
  /// The reservation ends once decayTime falls below this.
  float attributionTime = 900;
  bool decayActivated = false;
  bool alreadyLooted = false;
  /// Last amount shown; kHidden while hidden, -1 before the first.
  int32_t cache = -1;

  static constexpr int32_t kHidden = -2;
  /// Hue degrees per class of the item.
  static constexpr float kHuePerClass = 25;
  static constexpr std::string_view kGold = "Gold";
  static constexpr std::string_view kStamina = "Stamina";

  void Awake() override;
  void OnStartClient() override;
  void OnStartServer() override;
  void Update() override;
  void OnDestroy() override;

  /// Server: the once-a-second decay step.
  void DecreaseTime();
  /// The item it stands for, with every field the server copied.
  Item item() const;
  /// Whether `player` may take it now: free or reserved for it, and within reach.
  bool CanBePickedUpBy(const Entity& player) const;
  /// How near a player must stand to pick a drop up, in world units.
  static constexpr float kPickupReach = 4;
  static constexpr double kDecayStepSeconds = 1;
};
BOOST_DESCRIBE_STRUCT(ItemDrop, (NetworkBehaviour), (decayTime, attributionTime, decayActivated, onlyToOwner))

/// The drops present: every one, and the server's gold and stamina drops.
struct ItemDrops {
  std::vector<ItemDrop*> onlineItemDrop;
  std::vector<ItemDrop*> onlineGoldDrop;
  std::vector<ItemDrop*> onlineStaminaDrop;
};

/// The network template of a drop; the server makes drops from it.
inline constexpr uint32_t kItemDropTemplate = 20;

/// Server: spreads `source`'s gold and occupied inventory slots at the centre of its cell as drops
/// reserved for `killer` (0: anyone); gold above 0 is offered to `Entity::SpawnGoldOnPosition` on the
/// source's tile first, then dropped as "Gold". Nothing without the drop template. Returns how many it
/// spawned.
int SpreadDrops(Entity& source, uint32_t killer);

/// The rows of the content's loot table of that name; none when there is no such table.
std::vector<ItemDropChance> LootTableRows(std::string_view name);

/// Server body of CmdItemPickup: re-checks the reservation and the reach, then gives the item (or the
/// gold) to the player and takes the drop away.
void ItemPickup(Entity& player, const ItemDrop* drop);

}  // namespace ambrel
