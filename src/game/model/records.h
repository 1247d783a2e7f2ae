// The value records of the shared state: item instances and slots, learned skills, running buffs and
// auras. Their wire form is their fields in order, so fields are never added, removed or reordered here;
// a record carries only its definition's key and never points at a definition.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <spdlog/common.h>
#include <boost/describe/class.hpp>

#include "engine/content/traits.h"
#include "engine/core/math.h"

namespace ambrel {

class ScriptableItem;
class ScriptableSkill;
struct Sprite;

/// An item instance. The setters keep `sellPrice` up to date; the forms taking a definition serve
/// callers that already hold it, the others look it up in the catalogue by `hash`.
struct Item {
  int32_t hash = 0;
  uint8_t linked = 0;  // 1: bound to its owner
  uint32_t level = 0;
  uint8_t classAttribution = 0;
  uint8_t element = 0;
  uint32_t durability = 0;
  uint8_t rank = 0;
  uint8_t rarety = 0;
  int64_t sellPrice = 0;

  /// A new instance of `data` at level 1; the sell price is not computed yet.
  static Item From(const ScriptableItem& data);

  /// The definition; throws std::out_of_range naming the hash when the catalogue lacks it.
  const ScriptableItem& data() const;
  /// The definition, or null with a log line: for keys that came from the server.
  const ScriptableItem* FindData() const;

  const std::string& ItemName() const;
  const std::string& Name() const;
  int32_t MaxStack() const;
  int64_t BuyPrice() const;
  int64_t ItemMallPrice() const;
  bool Sellable() const;
  bool Tradable() const;
  const Sprite* Image() const;

  void SetLevel(uint32_t value);
  void SetRank(uint8_t value);
  void SetRarety(uint8_t value);
  void SetLevel(uint32_t value, const ScriptableItem& definition);
  void SetRank(uint8_t value, const ScriptableItem& definition);
  void SetRarety(uint8_t value, const ScriptableItem& definition);
  void UpdateSellPrice();
  void UpdateSellPrice(const ScriptableItem& definition);

  /// Stores the value, capped at DurabilityMax; 0 when the definition does not wear.
  void SetDurability(uint32_t value);
  void SetDurability(uint32_t value, const ScriptableItem& definition);
  uint32_t DurabilityMax() const;
  static uint32_t DurabilityForLevel(uint32_t level);
  /// 0..100, 99 until the durability is full; -1 for items that do not wear.
  int8_t DurabilityPct() const;
  int8_t DurabilityPct(const ScriptableItem& definition) const;

  int32_t GetOrideconPriceCraft() const;
  int32_t GetDungeonPriceCraft() const;
  Color getRaretyColor() const;

  /// Every field but the sell price.
  bool Equals(const Item& other) const;
  bool EqualsWithoutDurability(const Item& other) const;
  bool operator==(const Item& other) const { return Equals(other); }
};

inline const Color kRaretyUncommun{0 / 255.f, 186 / 255.f, 62 / 255.f, 0.65f};
inline const Color kRaretyRare{60 / 255.f, 188 / 255.f, 252 / 255.f, 0.65f};
inline const Color kRaretyEpique{207 / 255.f, 55 / 255.f, 230 / 255.f, 0.65f};
inline const Color kRaretyLegendary{255 / 255.f, 187 / 255.f, 0 / 255.f, 0.65f};

/// A stack of items; an amount of 0 is an empty slot whatever the item holds.
struct ItemSlot {
  Item item;
  int32_t amount = 0;

  /// Removes up to `reduceBy` units; returns how many were removed.
  int32_t DecreaseAmount(int32_t reduceBy);
  /// Adds up to `increaseBy` units, never beyond the stack size and never fewer than 0.
  int32_t IncreaseAmount(int32_t increaseBy);
  int32_t IncreaseAmount(int32_t increaseBy, const ScriptableItem& definition);
  Color getRaretyColor() const { return item.getRaretyColor(); }
};

/// One line of a trade offer: an inventory index and how many of it.
struct ItemTrade {
  int32_t index = 0;
  int32_t amount = 0;
};

/// An entry of a player's stall.
struct ItemMerchant {
  Item item;
  int32_t amount = 0;
  int64_t gold = 0;
  int64_t coins = 0;  // price in gems

  Color getRaretyColor() const { return item.getRaretyColor(); }
};

/// An owned appearance; two are the same appearance when their items have the same key.
struct ItemVisual {
  Item item;

  bool Equals(const ItemVisual& other) const { return item.hash == other.item.hash; }
};

/// A learned skill.
struct Skill {
  int32_t hash = 0;
  double cooldownEnd = 0;  // network time; 0 when never used

  /// The skill of `data`; key 0 when there is none.
  static Skill From(const ScriptableSkill* data);
  /// The definition; throws std::out_of_range naming the hash when the catalogue lacks it.
  const ScriptableSkill& data() const;

  float CooldownRemaining(double networkTime) const;
  bool IsReady(double networkTime) const { return !(CooldownRemaining(networkTime) > 0); }
  bool IsOnCooldown(double networkTime) const { return CooldownRemaining(networkTime) > 0; }
};

/// A buff running on an entity.
struct Buff {
  static constexpr double kEndless = -1;

  int32_t hash = 0;
  int32_t level = 0;
  double buffTimeEnd = 0;  // network time, or kEndless
  uint32_t giverEntity = 0;

  /// -1 for an endless buff, else the seconds left, never below 0.
  float BuffTimeRemaining(double networkTime) const;
};

/// An aura running on an entity.
struct Aura {
  std::string name;
  double timerEnd = 0;

  float AuraTimeRemaining(double networkTime) const;
};

/// A line of the on-screen log overlay.
struct LogEntry {
  std::string message;
  spdlog::level::level_enum type = spdlog::level::info;
};

/// A value that grows by a fixed step per level from level 1.
struct LinearFloat {
  float baseValue = 0;
  float bonusPerLevel = 0;

  float Get(int32_t level) const {
    // The level comes from the wire: level - 1 must not overflow for the lowest int.
    return baseValue + bonusPerLevel * static_cast<float>(static_cast<int64_t>(level) - 1);
  }
};

struct LinearInt {
  int32_t baseValue = 0;
  int32_t bonusPerLevel = 0;

  /// Wraps at 32 bits as the server's arithmetic does, instead of overflowing for levels from the wire.
  int32_t Get(int32_t level) const {
    uint32_t steps = static_cast<uint32_t>(level) - 1u;
    return static_cast<int32_t>(static_cast<uint32_t>(baseValue) +
                                static_cast<uint32_t>(bonusPerLevel) * steps);
  }
};

}  // namespace ambrel

// Skill definitions author these in content as one attribute each, "base,perLevel" (a definition has
// many of them, so their parts cannot be attributes of their own): healthMaxBonus="100,10".
template <>
struct ambrel::ContentTraits<ambrel::LinearFloat> {
  static bool Parse(std::string_view text, LinearFloat& out) {
    return content_text::ParseFloats(text, &out.baseValue, 2);
  }
  static std::string Expected() { return "base,perLevel"; }
};

template <>
struct ambrel::ContentTraits<ambrel::LinearInt> {
  static bool Parse(std::string_view text, LinearInt& out) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    int64_t base = 0;
    int64_t step = 0;
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (!content_text::ParseSigned(text.substr(0, comma), kMin, kMax, base) ||
        !content_text::ParseSigned(text.substr(comma + 1), kMin, kMax, step))
      return false;
    out = LinearInt{static_cast<int32_t>(base), static_cast<int32_t>(step)};
    return true;
  }
  static std::string Expected() { return "base,perLevel"; }
};

namespace ambrel {}  // namespace ambrel
