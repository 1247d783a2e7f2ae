// The stable name key: the 32-bit key of definitions, cooldown categories, calls and messages.
// It must never change between runs or platforms, so it never uses std::hash.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace ambrel {

/// Key of a text taken as UTF-16 code units: h = 23, then h * 31 + unit, wrapping at 32 bits.
constexpr int32_t GetStableHashCode(std::u16string_view text) {
  constexpr uint32_t kSeed = 23;
  constexpr uint32_t kFactor = 31;
  // Unsigned arithmetic wraps without undefined behaviour; the cast back is two's complement.
  uint32_t h = kSeed;
  for (char16_t unit : text) h = h * kFactor + static_cast<uint32_t>(unit);
  return static_cast<int32_t>(h);
}

/// The same key for UTF-8 text; it is converted to UTF-16 first, so "é" and u"é" agree.
/// Invalid UTF-8 sequences count as U+FFFD each.
int32_t GetStableHashCode(std::string_view utf8);

/// The keys that occur more than once in `items`, each once, in the order of their first occurrence.
template <typename T, typename KeyOf>
auto FindDuplicates(const std::vector<T>& items, KeyOf keyOf) {
  using Key = std::decay_t<decltype(keyOf(items.front()))>;
  std::unordered_map<Key, int> seen;
  std::vector<Key> duplicates;
  for (const T& item : items) {
    Key key = keyOf(item);
    if (++seen[key] == 2) duplicates.push_back(key);
  }
  return duplicates;
}

}  // namespace ambrel
