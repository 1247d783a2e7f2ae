/*
 * Runs a ground drop through its whole life, from the spreading of loot to the pick-up.
 * SpreadDrops builds the objects on the server, and the object's name is what ties each one to its
 * item definition: both start hooks look the definition up by that name. The scene's ItemDrops
 * lists hold raw pointers, added in the start hooks and erased in OnDestroy. Decay frees the
 * reservation and later destroys the drop, while Update on a client shows or hides it to match.
 * ItemPickup checks the claim again before it gives anything.
 */
#include "game/model/entity/item_drop.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>
#include <random>

#include "engine/map/tmx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/entity/entity.h"
#include "game/model/entity/material_floats.h"
#include "game/model/item_definitions.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"

namespace ambrel {
namespace {

/// The sorting order of gold in its group: above the other drops.
constexpr int kGoldOrder = 4;
constexpr float kHalf = 0.5f;

// Keeps pointers unique, so an object on which both start hooks run still stands once in the
// shared list.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

const ScriptableItem* DefinitionNamed(std::string_view name) {
  return Catalogues::Get().FindItem(GetStableHashCode(std::string(name)));
}

/// A GUID text from the scene's random source: 32 hex digits in the 8-4-4-4-12 groups.
std::string NewGuidText(Random& random) {
  std::uniform_int_distribution<uint32_t> word;
  const uint32_t a = word(random.engine()), b = word(random.engine()), c = word(random.engine()),
                 d = word(random.engine());
  // The words b and c are each cut into two groups of four digits: b = 0x12345678 prints as
  // 1234-5678. The leading zeros in the format keep the length fixed.
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", a, b >> 16, b & 0xFFFF, c >> 16, c & 0xFFFF,
                     d);
}

/// Builds, fills and spawns one drop; false without the template or a server.
bool SpawnDrop(Scene& scene, Vec2 at, const ScriptableItem& data, const Item& item, int32_t amount,
               uint32_t killer) {
  NetworkServer* server = scene.Find<NetworkServer>();
  const SpawnTemplates::Factory* factory = scene.Get<SpawnTemplates>().Find(kItemDropTemplate);
  // Checked before the factory runs, so a refusal here leaves no half-built object in the scene.
  if (!server || !server->active() || !factory) return false;
  GameObject& object = (*factory)(scene);
  // The name must be set before the spawn: the start hooks find the definition through it, and the
  // server destroys a drop whose name matches no item.
  object.SetName(data.name);
  object.transform().SetPosition(Vec3(at, 0));
  ItemDrop* drop = object.GetComponent<ItemDrop>();
  if (!drop) {
    scene.Destroy(object);
    return false;
  }
  drop->rarety = item.rarety;
  drop->rank = item.rank;
  drop->element = item.element;
  drop->durability = item.durability;
  drop->linked = item.linked;
  drop->level = item.level;
  drop->sellPrice = item.sellPrice;
  drop->classAttribution = item.classAttribution;
  drop->uniqueId = NewGuidText(scene.Get<Random>());
  drop->amount = amount;
  drop->playerAttribution = killer;
  // Comes last, once the item's fields, the amount and the reservation are all in place.
  server->Spawn(object, kItemDropTemplate);
  return true;
}

}  // namespace

void ItemDrop::Awake() {
  if (!itemSprite) itemSprite = gameObject().GetComponentInChildren<SpriteRenderer>();
  if (!text) text = gameObject().GetComponentInChildren<TextRenderer>();
}

// Rebuilds the item from the drop's own fields; the hash is 0 while no definition is set. The
// amount is not part of it, so ItemPickup passes that separately.
Item ItemDrop::item() const {
  Item out;
  out.hash = data ? GetStableHashCode(data->name) : 0;
  out.linked = linked;
  out.level = level;
  out.classAttribution = classAttribution;
  out.element = element;
  out.durability = durability;
  out.rank = rank;
  out.rarety = rarety;
  out.sellPrice = sellPrice;
  return out;
}

void ItemDrop::OnStartClient() {
  AddOnce(scene().Get<ItemDrops>().onlineItemDrop, this);
  data = DefinitionNamed(gameObject().name());
  if (!data) return;
  if (itemSprite && data->image) {
    // The random source is drawn from only when a second image exists; each image then has about
    // an even chance.
    const bool second = data->imageLoot2 && scene().Get<Random>().Value() < kHalf;
    itemSprite->sprite = second ? data->imageLoot2 : data->image;
    // Class 3, for example, turns the hue by 75 degrees.
    SetHsvShift(*itemSprite, static_cast<float>(classAttribution.get()) * kHuePerClass);
    if (gameObject().name() == kGold) itemSprite->orderInLayer = kGoldOrder;
  }
  if (text) text->text = amount > 1 ? std::to_string(amount.get()) : std::string();
}

// An unknown name ends the drop before it enters a list or starts its timer. Gold and stamina go
// into the general list as well as their own.
void ItemDrop::OnStartServer() {
  data = DefinitionNamed(gameObject().name());
  NetworkServer& server = scene().Get<NetworkServer>();
  if (!data) {
    spdlog::warn("a drop named '{}' names no item: destroyed", gameObject().name());
    server.Destroy(gameObject());
    return;
  }
  ItemDrops& drops = scene().Get<ItemDrops>();
  AddOnce(drops.onlineItemDrop, this);
  if (gameObject().name() == kGold) AddOnce(drops.onlineGoldDrop, this);
  if (gameObject().name() == kStamina) AddOnce(drops.onlineStaminaDrop, this);
  // The first step comes one second after the start, and each step takes 1 from decayTime, which
  // is why that field counts in seconds. Without decayActivated neither the decay nor the end of
  // the reservation happens.
  if (decayActivated) InvokeRepeating([this] { DecreaseTime(); }, kDecayStepSeconds, kDecayStepSeconds);
}

void ItemDrop::Update() {
  NetworkClient* client = scene().Find<NetworkClient>();
  NetworkIdentity* me = client ? client->localPlayer() : nullptr;
  if (!me || !itemSprite) return;
  const uint32_t mine = me->netId();
  const uint32_t owner = playerAttribution;
  const bool opaque = itemSprite->color.a == 255;
  // The cache keeps this from being redone each frame. A free drop of 5 is drawn once and sets
  // cache to 5; hiding it sets -2, so when the reservation ends 5 differs from -2 and it is drawn
  // again. A drop reserved for the local player is redrawn only if it had been made transparent.
  if ((owner == 0 || (owner == mine && !opaque)) && amount != cache) {
    itemSprite->color = Color32{255, 255, 255, 255};
    if (text) text->text = amount > 1 ? std::to_string(amount.get()) : std::string();
    cache = amount;
  }
  // Hiding sets the alpha to 0 and leaves the object in place. The alpha and cache tests make it
  // happen once, not every frame.
  if (owner != 0 && owner != mine && itemSprite->color.a == 255 && cache != kHidden) {
    itemSprite->color = Color32{255, 255, 255, 0};
    if (text) text->text.clear();
    cache = kHidden;
  }
}

// Erasing from a list that lacks the pointer does nothing, so all three are cleaned without asking
// what kind of drop this was. A pointer left behind would dangle.
void ItemDrop::OnDestroy() {
  ItemDrops& drops = scene().Get<ItemDrops>();
  std::erase(drops.onlineItemDrop, this);
  std::erase(drops.onlineGoldDrop, this);
  std::erase(drops.onlineStaminaDrop, this);
}

void ItemDrop::DecreaseTime() {
  if (!isServer()) return;
  decayTime -= 1;
  // The comparison is strict: with decayTime at 900 and attributionTime at 600, step 300 leaves
  // 600 and keeps the reservation, and step 301 leaves 599 and ends it.
  if (playerAttribution != 0 && decayTime < attributionTime && !onlyToOwner) playerAttribution = 0;
  // A step that passes zero ends the drop as surely as one that lands on it.
  if (decayTime <= 0) {
    StopAllRoutines();
    scene().Get<NetworkServer>().Destroy(gameObject());
  }
}

// The player must be alive and the drop not yet destroyed, which keeps a taken drop from being
// given twice. Distance is measured in the plane, and exactly kPickupReach still counts.
bool ItemDrop::CanBePickedUpBy(const Entity& player) const {
  if (player.health() <= 0 || gameObject().destroyed()) return false;
  const uint32_t owner = playerAttribution;
  if (owner != 0 && owner != player.netId()) return false;
  const Vec3 here = transform().position();
  return glm::distance(player.position2(), Vec2(here.x, here.y)) <= kPickupReach;
}

// Only reads the source: its gold and slots are not emptied here, so a second call would drop the
// same things again.
int SpreadDrops(Entity& source, uint32_t killer) {
  Scene& scene = source.scene();
  if (!scene.Get<SpawnTemplates>().Find(kItemDropTemplate)) return 0;
  const Vec2 at = TileMap::CellCenter(TileMap::WorldToCell(source.position2()));
  int spawned = 0;
  if (source.gold() > 0) {
    Entity::SpawnGoldOnPosition(source.currentWorldTile, source.gold(), 0);
    if (const ScriptableItem* gold = DefinitionNamed(ItemDrop::kGold)) {
      // A drop's amount is 32 bits wide, so larger sums are capped: 3,000,000,000 gold becomes a
      // drop of 2,147,483,647.
      const int64_t value = std::min<int64_t>(source.gold(), std::numeric_limits<int32_t>::max());
      spawned += SpawnDrop(scene, at, *gold, Item::From(*gold), static_cast<int32_t>(value), killer);
    }
  }
  for (const ItemSlot& slot : source.inventory) {
    if (slot.amount <= 0) continue;
    const ScriptableItem* data = slot.item.FindData();
    // Items without a definition or a ground image are passed over and not counted.
    if (!data || !data->image) continue;
    spawned += SpawnDrop(scene, at, *data, slot.item, slot.amount, killer);
  }
  return spawned;
}

// Walks the whole catalogue and returns a copy of the first matching table's rows, so callers may
// change the result freely.
std::vector<ItemDropChance> LootTableRows(std::string_view name) {
  for (const auto& definition : Catalogues::Get().all()) {
    const auto* loots = dynamic_cast<const ScriptableLoots*>(definition.definition.get());
    if (loots && loots->name == name) return loots->dropChances;
  }
  return {};
}

void ItemPickup(Entity& player, const ItemDrop* drop) {
  if (!drop || !drop->data) return;
  if (!drop->CanBePickedUpBy(player)) {
    spdlog::warn("{} may not pick up {}: reserved for another or out of reach", player.gameObject().name(),
                 drop->gameObject().name());
    return;
  }
  // Gold goes to the player's balance and needs no inventory room. In both cases the drop is
  // destroyed only after the player has received its content.
  if (drop->gameObject().name() == ItemDrop::kGold) {
    player.SetGold(player.gold() + drop->amount);
  } else if (!player.InventoryAdd(drop->item(), drop->amount)) {
    return;  // no room: the drop stays where it lies
  }
  player.scene().Get<NetworkServer>().Destroy(drop->gameObject());
}

}  // namespace ambrel
