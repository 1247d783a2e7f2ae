/*
 * Item, slot, skill, buff and aura records hold plain values plus a key or name, and whatever
 * belongs to the definition is fetched from the catalogue when asked for. An item's sell price is
 * derived: the level, rank and rarity setters store their field and then run UpdateSellPrice, so
 * writing those fields directly leaves the price stale. Durability is bounded by a maximum
 * computed from level and rarity, so those two are set before SetDurability. Cooldowns, buffs and
 * auras store the network time at which they end, and the time left is worked out against the
 * clock the caller passes in.
 */
#include "game/model/records.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "game/model/catalogues.h"

namespace ambrel {

namespace {
// Sell price of equipment without a shop price.
constexpr uint32_t kFlatPriceLevels = 50;
constexpr float kBasePrice = 35.f;
constexpr float kHighLevelFactor = 1.5f;
constexpr float kPriceGrowth = 1.06f;
constexpr float kPriceGrowthLevels = 10.f;
constexpr double kRaretyPriceStep = 0.2;
constexpr float kRankPriceStep = 0.2f;
constexpr int64_t kToolPriceFactor = 4;  // axes and picks
constexpr int64_t kShopPriceDivisor = 3;

constexpr float kDurabilityPerLevel = 1000.f;
constexpr float kRaretyDurabilityStep = 0.1f;
constexpr int kFullPercent = 100;

const Color kWhite{1, 1, 1, 1};

// The category is compared by its exact text, and a definition that is not equipment is never a
// tool.
bool IsTool(const ScriptableItem& definition) {
  const auto* equipment = dynamic_cast<const EquipmentItem*>(&definition);
  return equipment && (equipment->category == "Ax" || equipment->category == "Pick");
}

float Remaining(double end, double now) { return now >= end ? 0.f : static_cast<float>(end - now); }
}  // namespace

// Durability also starts at 0, so a new item that wears is worn out until SetDurability is called.
Item Item::From(const ScriptableItem& data) {
  Item item;
  item.hash = data.NameKey();
  item.level = 1;
  return item;
}

const ScriptableItem& Item::data() const { return Catalogues::Get().GetItem(hash); }

const ScriptableItem* Item::FindData() const {
  const ScriptableItem* definition = Catalogues::Get().FindItem(hash);
  if (!definition) spdlog::warn("no item definition has the key {}", hash);
  return definition;
}

// These readers all go through data() and so throw for an unknown hash; for a key from the server,
// try FindData first.
const std::string& Item::ItemName() const { return data().itemName; }
const std::string& Item::Name() const { return data().name; }
int32_t Item::MaxStack() const { return data().maxStack; }
int64_t Item::BuyPrice() const { return data().buyPrice; }
int64_t Item::ItemMallPrice() const { return data().itemMallPrice; }
bool Item::Sellable() const { return data().sellable; }
bool Item::Tradable() const { return data().tradable; }
const Sprite* Item::Image() const { return data().image; }

// The definition is looked up before anything is written, so an unknown hash throws and leaves the
// item unchanged.
void Item::SetLevel(uint32_t value) { SetLevel(value, data()); }
void Item::SetRank(uint8_t value) { SetRank(value, data()); }
void Item::SetRarety(uint8_t value) { SetRarety(value, data()); }
void Item::UpdateSellPrice() { UpdateSellPrice(data()); }

void Item::SetLevel(uint32_t value, const ScriptableItem& definition) {
  level = value;
  UpdateSellPrice(definition);
}

void Item::SetRank(uint8_t value, const ScriptableItem& definition) {
  rank = value;
  UpdateSellPrice(definition);
}

void Item::SetRarety(uint8_t value, const ScriptableItem& definition) {
  rarety = value;
  UpdateSellPrice(definition);
}

void Item::UpdateSellPrice(const ScriptableItem& definition) {
  if (definition.buyPrice >= 1) {
    // A buy price of 1 or 2 divides down to 0, hence the minimum of 1. Level, rank and rarity play
    // no part on this path.
    sellPrice = std::max<int64_t>(1, definition.buyPrice / kShopPriceDivisor);
    return;
  }
  // Anything else without a shop price keeps the sell price it already had.
  if (!dynamic_cast<const EquipmentItem*>(&definition)) return;
  float base = kBasePrice;
  if (level > kFlatPriceLevels) {
    float exponent = static_cast<float>(level - kFlatPriceLevels) / kPriceGrowthLevels;
    float growth =
        static_cast<float>(std::pow(static_cast<double>(kPriceGrowth), static_cast<double>(exponent)));
    // The growth is cut to a whole number, so the base moves in steps: it is 52.5 for levels 51 to
    // 168, where 1.06^exponent stays below 2, and 105 from level 169.
    base = std::trunc(growth) * kHighLevelFactor * kBasePrice;
  }
  // The server mixes precisions here; so must we, to the unit (level 30, rank 2, rarity 4 gives 2309).
  float rankFactor = static_cast<float>(rank) * kRankPriceStep + 1.f;
  float baseTimesLevel = base * static_cast<float>(level);
  // The rarity part is double while the rank factor is a rounded float. For the example above, 0.8
  // plus a float just under 1.4, times 1050, lands just under 2310 and truncates to 2309.
  double price = (rarety * kRaretyPriceStep + rankFactor) * static_cast<double>(baseTimesLevel);
  sellPrice = SaturateToInt64(price);
  if (!IsTool(definition)) return;
  // The price is compared with a quarter of the range before it is multiplied, because signed
  // overflow would be undefined.
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max() / kToolPriceFactor;
  sellPrice = sellPrice > kLargest ? std::numeric_limits<int64_t>::max() : sellPrice * kToolPriceFactor;
}

void Item::SetDurability(uint32_t value) { SetDurability(value, data()); }

void Item::SetDurability(uint32_t value, const ScriptableItem& definition) {
  durability = std::min(value, DurabilityMax());
  if (!definition.hasDurability) durability = 0;
}

uint32_t Item::DurabilityForLevel(uint32_t forLevel) {
  return SaturateToUInt(static_cast<float>(forLevel) * kDurabilityPerLevel);
}

// Level 30 at rarity 4 gives 1.4 * 30000 = 42000; level 0 gives 0.
uint32_t Item::DurabilityMax() const {
  float factor = static_cast<float>(rarety) * kRaretyDurabilityStep + 1.f;
  return SaturateToUInt(factor * static_cast<float>(DurabilityForLevel(level)));
}

int8_t Item::DurabilityPct() const { return DurabilityPct(data()); }

int8_t Item::DurabilityPct(const ScriptableItem& definition) const {
  if (!definition.hasDurability) return -1;
  uint32_t max = DurabilityMax();
  // A level-0 item has no room for wear: it counts as whole rather than dividing by zero.
  if (max == 0) return kFullPercent;
  float share = static_cast<float>(durability) / static_cast<float>(max) * kFullPercent;
  int percent = std::min(SaturateToInt(share), kFullPercent);
  // Float rounding can turn a nearly full share into 100: 99,999,999 of 100,000,000 are the same
  // float. The integer comparison keeps such an item at 99.
  if (percent == kFullPercent && durability != max) percent = kFullPercent - 1;
  return static_cast<int8_t>(percent);
}

// The price rises every ten levels: level 35 at rarity 2 costs 6 * (3 * 3 + 3) = 72.
int32_t Item::GetOrideconPriceCraft() const {
  int64_t price = (static_cast<int64_t>(rarety) * 2 + 2) * ((static_cast<int64_t>(level) / 10) * 3 + 3);
  return SaturateToInt(static_cast<double>(price));
}

// Level 35 at rank 2 costs 3 squared times 40, so 360.
int32_t Item::GetDungeonPriceCraft() const {
  float square = static_cast<float>(std::pow(static_cast<double>(rank) + 1, 2.0));
  float levels = static_cast<float>((static_cast<int64_t>(level) / 10) * 10 + 10);
  return SaturateToInt(square * levels);
}

// Rarity 0 and values above 4 both come out white.
Color Item::getRaretyColor() const {
  switch (rarety) {
    case 1:
      return kRaretyUncommun;
    case 2:
      return kRaretyRare;
    case 3:
      return kRaretyEpique;
    case 4:
      return kRaretyLegendary;
    default:
      return kWhite;
  }
}

// The sell price is left out, so an item whose price has not been computed yet still matches its
// priced twin.
bool Item::EqualsWithoutDurability(const Item& other) const {
  return hash == other.hash && linked == other.linked && level == other.level &&
         classAttribution == other.classAttribution && element == other.element && rank == other.rank &&
         rarety == other.rarety;
}

bool Item::Equals(const Item& other) const {
  return EqualsWithoutDurability(other) && durability == other.durability;
}

// Asking for 5 from a stack of 3 removes 3 and leaves 0; a negative request removes nothing. The
// item stays in the emptied slot.
int32_t ItemSlot::DecreaseAmount(int32_t reduceBy) {
  int32_t n = reduceBy < 0 ? 0 : std::min(reduceBy, amount);
  amount -= n;
  return n;
}

int32_t ItemSlot::IncreaseAmount(int32_t increaseBy) { return IncreaseAmount(increaseBy, item.data()); }

int32_t ItemSlot::IncreaseAmount(int32_t increaseBy, const ScriptableItem& definition) {
  // A slot already above its stack size keeps its units: an increase never takes any away.
  int64_t room = std::max<int64_t>(0, static_cast<int64_t>(definition.maxStack) - amount);
  // With a stack size of 20 and 15 held, a request for 10 adds 5. The result never exceeds the
  // request, so narrowing it back to 32 bits loses nothing.
  int32_t n = increaseBy < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(increaseBy, room));
  amount += n;
  return n;
}

Skill Skill::From(const ScriptableSkill* data) { return Skill{data ? data->NameKey() : 0, 0}; }

const ScriptableSkill& Skill::data() const { return Catalogues::Get().GetSkill(hash); }

float Skill::CooldownRemaining(double networkTime) const { return Remaining(cooldownEnd, networkTime); }

float Buff::BuffTimeRemaining(double networkTime) const {
  // The endless mark must be tested first: as an ordinary end time, -1 would count as long past
  // and give 0.
  if (buffTimeEnd == kEndless) return -1.f;
  return Remaining(buffTimeEnd, networkTime);
}

float Aura::AuraTimeRemaining(double networkTime) const { return Remaining(timerEnd, networkTime); }

}  // namespace ambrel
