/*
 * Decides whether an inventory item may be used and carries the use out. CanUse and Use both
 * choose a function by the definition's dynamic type; the use functions share BaseUse for the
 * cooldown and ConsumeOne for the cost. Slots are read as copies and stored back with Set. CanUse
 * has to be asked before Use, which does not repeat the level and cooldown checks for consumables.
 * Functions that change state on the server's behalf begin with the ServerActive test.
 */
#include "game/items/use/item_use_rules.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/common/name_key.h"
#include "game/items/inventory/player_inventory.h"
#include "game/model/catalogues.h"
#include "game/model/item_definitions.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/skill_definition.h"
#include "game/model/skill_world.h"
#include "game/model/spawn_objects.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/net/player_chat.h"
#include "game/player/player.h"
#include "game/player/soft_popup.h"

namespace ambrel {

namespace {
constexpr std::string_view kAx = "Ax";
constexpr std::string_view kPick = "Pick";
constexpr std::string_view kBackpackFull = "Your backpack is full";
constexpr std::string_view kError = "Error";
// Looked up in the catalogue by the hash of this name, so it has to match the skill definition's
// name exactly.
constexpr const char* kPriestBlessing = "Priest3";
constexpr uint8_t kPriest = 3;
// An equipment slot whose class is this takes the item whatever its class.
constexpr int32_t kAnyClass = -1;

// Guard for the entry points: off the server it logs the signature and returns false, and the
// caller leaves before changing anything.
bool ServerActive(const Player& player, std::string_view signature) {
  if (player.isServer()) return true;
  spdlog::warn("[Server] function '{}' called when server was not active", signature);
  return false;
}

/// The inventory slot, or none (with a log line) for an index a command may have brought.
std::optional<ItemSlot> SlotAt(const Player& player, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= player.inventory.size()) {
    spdlog::warn("{}: no inventory slot {}", player.gameObject().name(), index);
    return std::nullopt;
  }
  // The caller gets a copy, so a change to it reaches the inventory only when it is written back
  // with Set.
  return player.inventory[static_cast<size_t>(index)];
}

// A player without a chat component gets no notice; the use itself goes on.
void Notice(Player& player, const std::string& text) {
  if (auto* chat = player.GetComponent<PlayerChat>()) chat->SendNotice(text);
}

/// Lowers the slot by one unit and compacts the inventory once it is empty.
void ConsumeOne(Player& player, int32_t index, bool compact = true) {
  std::optional<ItemSlot> slot = SlotAt(player, index);
  if (!slot) return;
  // A slot already at 0 stays at 0 instead of going negative.
  if (slot->amount > 0) --slot->amount;
  player.inventory.Set(static_cast<size_t>(index), *slot);
  // With compact false, a slot that reached 0 stays where it is, so the index still names the same
  // slot for the steps that follow.
  if (compact && slot->amount == 0) UpdateInventorySlots(player);
}

// ---------------------------------------------------------------- checks

bool BaseCanUse(const UsableItem& item, Player& player, int32_t index) {
  int64_t required = item.minLevel;
  // Equipment is held to the level of this particular item, not to the definition's minimum. With
  // minLevel 10 and an item of level 25, a level 20 player is refused with "lvl 25 is required".
  if (dynamic_cast<const EquipmentItem*>(&item)) {
    std::optional<ItemSlot> slot = SlotAt(player, index);
    if (!slot) return false;
    required = slot->item.level;
  }
  const int32_t level = player.level;
  if (level < required) {
    ShowRefusal(player, fmt::format("lvl {} is required", required));
    return false;
  }
  // A maxLevel below 1 means no upper limit. With 30, a level 30 player passes and a level 31
  // player is refused.
  if (item.maxLevel >= 1 && level > item.maxLevel) {
    ShowRefusal(player, fmt::format("lvl {} max required", item.maxLevel));
    return false;
  }
  // A running cooldown refuses without a toast. It is kept by category, so items that share a
  // category block one another.
  return GetItemCooldown(player, item.CooldownCategory()) == 0;
}

// The definition passed in is ignored; category, type, bag size and level are read from the item
// in the slot. The slot search comes last because it needs that definition.
bool EquipmentCanUse(const EquipmentItem&, Player& player, int32_t index) {
  std::optional<ItemSlot> slot = SlotAt(player, index);
  if (!slot) return false;
  const auto* data = dynamic_cast<const EquipmentItem*>(slot->item.FindData());
  if (!data) return false;
  const int64_t itemLevel = slot->item.level;
  // Ax is measured against the Tree level and Pick against the Mine level: an Ax of level 12 with
  // Tree at 9 shows "Skill 12 is required". Passing this still leaves the player's own level to be
  // tested below.
  if ((data->category == kAx && GetLevel(player, ExperienceType::Tree) < itemLevel) ||
      (data->category == kPick && GetLevel(player, ExperienceType::Mine) < itemLevel)) {
    ShowRefusal(player, fmt::format("Skill {} is required", itemLevel));
    return false;
  }
  if (player.level < itemLevel) {
    ShowRefusal(player, fmt::format("lvl {} is required", itemLevel));
    return false;
  }
  // A bag has to be larger than the present inventory size. At size 20, a bag of 20 is refused
  // without a toast, while one of 25 goes on to the slot search.
  if (data->equipmentType == EquipmentType::Bag && data->bagSize <= InventorySize(player)) return false;
  // The search runs BaseCanUse through CanEquip, so equipment whose category is cooling down finds
  // no slot and is refused here.
  return FindEquipableSlotFor(*data, player, index) >= 0;
}

// A row without an item refuses the whole recipe. CraftUse relies on this when it reads the name
// of each row's item without a null test. A recipe with no rows passes.
bool CraftCanUse(const CraftItem& craft, const Player& player) {
  for (const CraftItemInfo& entry : craft.items) {
    if (!entry.item || GetItemAmountInInventory(player, entry.item->name) < entry.amount) return false;
  }
  return true;
}

/// Whether `item` finds room once the recipe's ingredients are gone: in a stack of the same item or in a
/// slot the removal emptied or that was empty already.
bool RoomAfterCraft(const CraftItem& craft, const Player& player, const Item& item) {
  // The removal is played through on a copy, so the real inventory stays untouched if there is no
  // room. In a full bag, a recipe that takes all 3 units of one stack empties that slot, and the
  // result fits.
  std::vector<ItemSlot> slots = player.inventory.items();
  for (const CraftItemInfo& entry : craft.items) {
    int32_t owed = entry.amount;
    for (ItemSlot& slot : slots) {
      if (owed <= 0) break;
      const ScriptableItem* data = slot.amount > 0 ? slot.item.FindData() : nullptr;
      // What one stack cannot cover stays owed to the next: 5 owed against stacks of 3 and 4 takes
      // 3 from the first and 2 from the second. Definitions are matched by address, not by name.
      if (data && data == entry.item) owed -= slot.DecreaseAmount(owed);
    }
  }
  const int32_t maxStack = item.MaxStack();
  for (const ItemSlot& slot : slots) {
    // One unit is to be added, so an empty slot or a single free place in an equal stack is
    // enough.
    if (slot.amount == 0) return true;
    if (slot.item.Equals(item) && slot.amount < maxStack) return true;
  }
  return false;
}

// ---------------------------------------------------------------- uses

void BaseUse(const UsableItem& item, Player& player) {
  // A definition with a cooldown of 0 or less leaves the category's cooldown as it is.
  if (item.cooldown > 0) SetItemCooldown(player, item.CooldownCategory(), item.cooldown);
}

void EquipmentUse(const EquipmentItem& item, Player& player, int32_t index) {
  // The slot is found before the cooldown starts, or the base check inside the search would refuse it.
  const int32_t slot = FindEquipableSlotFor(item, player, index);
  BaseUse(item, player);
  if (slot >= 0) SwapInventoryEquip(player, index, slot);
  // Read after the swap, because what is now worn may have changed the size. Going from 20 to 25
  // appends five empty slots; an inventory that is already long enough is left alone, and nothing
  // is cut off.
  const int32_t size = InventorySize(player);
  while (static_cast<int32_t>(player.inventory.size()) < size) player.inventory.Add(ItemSlot{});
}

// Gives one random entry of the box. Every refusal returns ahead of BaseUse and ConsumeOne, so a
// refused box is neither spent nor put on cooldown.
void BoxUse(const BoxItem& box, Player& player, int32_t index) {
  if (player.health() <= 0) return;
  if (box.listItem.empty()) {
    ShowRefusal(player, std::string(kError));
    return;
  }
  // The result indexes the list with no further check, so it has to stay below the list's size:
  // four entries allow 0 to 3.
  const int pick = player.scene().random().Range(0, static_cast<int>(box.listItem.size()));
  const ScriptableItem* entry = box.listItem[static_cast<size_t>(pick)];
  if (!entry) {
    ShowRefusal(player, std::string(kError));
    return;
  }
  Item item = Item::From(*entry);
  if (const auto* equipment = dynamic_cast<const EquipmentItem*>(entry)) {
    // Equipment is made out to the opener's class, which CanEquip later compares with the class of
    // the player and of the slot.
    item.classAttribution = player.currentClass;
    // A negative minLevel is raised to 0 first; cast directly to unsigned it would become an
    // enormous level.
    item.SetLevel(static_cast<uint32_t>(std::max(equipment->minLevel, 0)), *entry);
  }
  // A full bag refuses before the cooldown starts, so the player may free a slot and open it at once.
  if (!player.InventoryCanAdd(item, 1)) {
    ShowRefusal(player, std::string(kBackpackFull));
    return;
  }
  BaseUse(box, player);
  player.InventoryAdd(item, 1);
  Notice(player, "You receive " + entry->itemName);
  // The box goes after its content has been added. The room check above therefore counts the box
  // as still in its slot, even when it is the last one of its stack.
  ConsumeOne(player, index);
  if (!box.sendMessageServer) return;
  const std::string line =
      EscapeRichText(player.gameObject().name()) + " loot " + entry->itemName + " from " + box.itemName + ".";
  for (Entity* entity : player.scene().Get<Entities>().onlineEntity) {
    // Entries of the online list that are not players are skipped by the cast.
    if (auto* online = dynamic_cast<Player*>(entity)) Notice(*online, line);
  }
}

void CraftUse(const CraftItem& craft, Player& player) {
  // Everything is checked before anything is taken, so a refusal loses no ingredient.
  if (!CraftCanUse(craft, player)) return;
  // The result is fetched again from the catalogue by name hash, so a recipe whose result is not
  // catalogued ends before any ingredient is taken.
  const ScriptableItem* result =
      craft.result ? Catalogues::Get().FindItem(GetStableHashCode(craft.result->name)) : nullptr;
  if (!result) return;
  Item item = Item::From(*result);
  // Level, rarity and class are set before the room check, which compares this very item with the
  // stacks in the bag.
  item.SetLevel(1, *result);
  item.SetRarety(0, *result);
  item.classAttribution = 0;
  if (!RoomAfterCraft(craft, player, item)) {
    ShowRefusal(player, std::string(kBackpackFull));
    return;
  }
  BaseUse(craft, player);
  // Ingredients leave before the result is added. RoomAfterCraft counted the slots they free, so
  // in a full bag the reverse order could find no place for the result.
  for (const CraftItemInfo& entry : craft.items)
    DecreaseItemSlotInInventory(player, entry.item->name, entry.amount);
  player.InventoryAdd(item, 1);
  Notice(player, "You have crafted " + result->itemName);
}

void LearnSpellUse(const LearnSpell& spell, Player& player, int32_t index) {
  auto* owner = player.GetComponent<PlayerSyncToOwner>();
  // The spell number comes from the definition and is used as an index into the owner's list, so
  // it is checked against that list's length first.
  if (!owner || spell.spellExtra >= owner->spellExtra.size()) {
    spdlog::warn("{}: no extra spell {}", player.gameObject().name(), spell.spellExtra);
    return;
  }
  // A 1 marks a spell as known. Returning here keeps the item when the player has nothing to learn
  // from it.
  if (owner->spellExtra[spell.spellExtra] == 1) return;
  owner->spellExtra.Set(spell.spellExtra, 1);
  ConsumeOne(player, index);
  Notice(player, "You learn a new spell");
}

void PotionUse(const PotionItem& potion, Player& player, int32_t index) {
  if (player.health() <= 0) return;
  BaseUse(potion, player);
  const bool priest = player.currentClass == kPriest;
  // A potion that restores health alone is kept, not drunk, at full health. A priest is let
  // through, since drinking may also set off the blessing below. A potion that restores mana as
  // well goes on for any class.
  if (player.health() == player.healthMax() && potion.usageHealthMin > 0 && potion.usageManaMin <= 0 &&
      !priest)
    return;
  // The mirror case for mana alone; here the priest has no exception.
  if (player.mana() == player.manaMax() && potion.usageManaMin > 0 && potion.usageHealthMin <= 0) return;
  Random& random = player.scene().random();
  const int32_t h = random.Range(potion.usageHealthMin, potion.usageHealthMax);
  const int32_t m = random.Range(potion.usageManaMin, potion.usageManaMax);
  player.SetHealth(player.health() + h);
  player.SetMana(player.mana() + m);
  if (h > 0) player.Send(RpcOnDamageReceived, h, DamageType::Heal);
  if (m > 0) player.Send(RpcOnDamageReceived, m, DamageType::Mana);
  ConsumeOne(player, index, false);
  // The blessing depends on the rolled health being above 0, so a mana potion brings none. If the
  // catalogue has no such skill, the potion still works without it.
  if (h > 0 && priest) {
    if (const ScriptableSkill* blessing = Catalogues::Get().FindSkill(GetStableHashCode(kPriestBlessing))) {
      blessing->Apply(player);
      if (!blessing->animationName.empty()) player.Send(RpcTriggerAttack, blessing->name);
    }
  }
  // The slot is compacted last, once everything that reads it is done.
  std::optional<ItemSlot> slot = SlotAt(player, index);
  if (slot && slot->amount == 0) UpdateInventorySlots(player);
}

void MonsterScrollUse(const MonsterScrollItem& scroll, Player& player, int32_t index) {
  BaseUse(scroll, player);
  ObjectSpawner& spawner = player.scene().Get<ObjectSpawner>();
  // Read once, so all the monsters of one scroll are spread around the same point.
  const Vec2 at = player.position2();
  for (const SpawnInfo& spawn : scroll.spawns) {
    // Rows without a monster name are passed over, and an amount of 0 or less spawns nothing.
    if (spawn.monster.empty()) continue;
    for (int32_t i = 0; i < spawn.amount; ++i) {
      // The spread falls on the map's plane around the player.
      const Vec2 p = player.scene().random().InsideUnitCircle();
      // The multiplier stretches the random point: (0.5, 0) with a multiplier of 4 puts the
      // monster 2 units along x from the player.
      spawner.Spawn(spawn.monster, at + p * spawn.distanceMultiplier);
    }
  }
  ConsumeOne(player, index, false);
}

void SpawnGobUse(const SpawnGobItem& item, Player& player, int32_t index) {
  if (player.health() <= 0) return;
  BaseUse(item, player);
  // Snapped to the centre of the cell the player stands in, so the object lands on the same point
  // from anywhere within that cell.
  const Vec2 cell = TileMap::CellCenter(TileMap::WorldToCell(player.position2()));
  player.scene().Get<ObjectSpawner>().Spawn(item.gameobject, cell);
  if (!item.dontConsume) ConsumeOne(player, index);
  if (!item.speakText.empty()) player.Send(RpcSpeak, item.speakText);
}

void WarpUse(const WarpItem& warp, Player& player) {
  BaseUse(warp, player);
  if (player.movementManager) player.movementManager->Warp(warp.position);
  player.SetTarget(nullptr);
}
}  // namespace

// Equipment reaches the level and cooldown check indirectly, through its slot search; kinds
// without a branch of their own get it directly on the last line. A new kind with special rules
// needs its branch above that line.
bool CanUse(const UsableItem& item, Player& player, int32_t index) {
  if (const auto* equipment = dynamic_cast<const EquipmentItem*>(&item))
    return EquipmentCanUse(*equipment, player, index);
  if (const auto* craft = dynamic_cast<const CraftItem*>(&item)) return CraftCanUse(*craft, player);
  return BaseCanUse(item, player, index);
}

// The first matching branch returns, so a kind derived from another has to be tested before its
// parent. The closing typeid test matches plain UsableItem exactly, where a cast would accept any
// usable kind. A new kind without a branch therefore does nothing here and does not even cool
// down.
void Use(const UsableItem& item, Player& player, int32_t index) {
  if (!ServerActive(player, "void UsableItem::Use(Player,int)")) return;
  if (!SlotAt(player, index)) return;
  if (const auto* equipment = dynamic_cast<const EquipmentItem*>(&item))
    return EquipmentUse(*equipment, player, index);
  if (const auto* craft = dynamic_cast<const CraftItem*>(&item)) return CraftUse(*craft, player);
  if (const auto* box = dynamic_cast<const BoxItem*>(&item)) return BoxUse(*box, player, index);
  if (const auto* spell = dynamic_cast<const LearnSpell*>(&item)) return LearnSpellUse(*spell, player, index);
  if (const auto* potion = dynamic_cast<const PotionItem*>(&item)) return PotionUse(*potion, player, index);
  if (const auto* scroll = dynamic_cast<const MonsterScrollItem*>(&item))
    return MonsterScrollUse(*scroll, player, index);
  if (const auto* gob = dynamic_cast<const SpawnGobItem*>(&item)) return SpawnGobUse(*gob, player, index);
  if (const auto* warp = dynamic_cast<const WarpItem*>(&item)) return WarpUse(*warp, player);
  // Runes are fired by their own commands; a summon's effect is the server's.
  if (dynamic_cast<const RuneItem*>(&item) || dynamic_cast<const SummonObjectItem*>(&item)) return;
  // The kinds whose effect the server supplies; here they only cool down, as any usable item does.
  if (typeid(item) == typeid(UsableItem) || dynamic_cast<const VisualEquipmentItem*>(&item))
    BaseUse(item, player);
}

void UseOutside(const RuneItem& rune, Player& player, int32_t) {
  if (!ServerActive(player, "void RuneItem::UseOutside(Player,int)")) return;
  BaseUse(rune, player);
}

int32_t FindEquipableSlotFor(const EquipmentItem& item, Player& player, int32_t index) {
  // Slots are tried from 0 upwards and occupied ones count too: if slots 3 and 4 both take the
  // item, the answer is 3 even when 3 is filled and 4 is free.
  for (size_t e = 0; e < player.equipment.size(); ++e)
    if (CanEquip(item, player, index, static_cast<int32_t>(e))) return static_cast<int32_t>(e);
  return -1;
}

bool CanEquip(const EquipmentItem& item, Player& player, int32_t index, int32_t equipmentIndex) {
  // The bound is the list of slot descriptions, so an equipment slot without a description takes
  // nothing.
  if (equipmentIndex < 0 || static_cast<size_t>(equipmentIndex) >= player.equipmentInfo.size()) return false;
  std::optional<ItemSlot> slot = SlotAt(player, index);
  if (!slot) return false;
  const EquipmentInfo& info = player.equipmentInfo[static_cast<size_t>(equipmentIndex)];
  const int32_t itemClass = slot->item.classAttribution;
  // A class-bound slot needs slot, item and player to agree. Slot 2 with item 2 and player 1 fails
  // here; slot 2 with item 1 and player 1 passes here and fails on the last line. A kAnyClass slot
  // skips both comparisons.
  if (info.classAttribution != kAnyClass && itemClass != player.currentClass) return false;
  if (!BaseCanUse(item, player, index)) return false;
  // An empty required category closes the slot to all items; it does not open it to all.
  if (info.requiredCategory.empty() || info.requiredCategory != item.category) return false;
  return info.classAttribution == kAnyClass || info.classAttribution == itemClass;
}

void ConsumeRequiredWeaponsAmmo(const TargetProjectileSkill&, Player& player) {
  if (!ServerActive(player, "void TargetProjectileSkill::ConsumeRequiredWeaponsAmmo(Entity)")) return;
  const int32_t weaponIndex = GetEquippedWeaponIndex(player);
  if (weaponIndex < 0) return;
  const auto* weapon =
      dynamic_cast<const WeaponItem*>(player.equipment[static_cast<size_t>(weaponIndex)].item.FindData());
  // A weapon that names no ammunition costs nothing to fire.
  if (!weapon || !weapon->requiredAmmo) return;
  // Ammunition is searched for among the worn equipment, so units lying in the inventory are not
  // used.
  const int32_t ammoIndex = GetEquipmentIndexByName(player, weapon->requiredAmmo->name);
  if (ammoIndex < 0) return;
  ItemSlot ammo = player.equipment[static_cast<size_t>(ammoIndex)];
  --ammo.amount;
  player.equipment.Set(static_cast<size_t>(ammoIndex), ammo);
}

}  // namespace ambrel
