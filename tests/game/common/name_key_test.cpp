#include "game/common/name_key.h"

#include <string>

#include <gtest/gtest.h>

namespace ambrel {
namespace {

struct KeyCase {
  std::string text;
  int32_t key;
};

TEST(NameKey, MatchesTheServerKeysOfTexts) {
  const KeyCase cases[] = {
      {"", 23},
      {"abc", 781547},
      {"Small Health Potion", 868460263},       // long enough to wrap around 32 bits
      {"LoginMsg", -829359985},                 // wraps to a negative key
      {"\xC3\x89p\xC3\xA9\x65", 27343930},      // "Épée": one code unit per accented letter
      {"\xF0\x9F\x97\xA1 Sword", -1953530600},  // a character outside the basic plane: two surrogate units
  };
  for (const KeyCase& c : cases) EXPECT_EQ(GetStableHashCode(c.text), c.key) << c.text;
  EXPECT_EQ(GetStableHashCode(std::u16string_view(u"\U0001F5E1 Sword")), -1953530600);
  // A broken byte counts as one replacement character, not as nothing.
  EXPECT_EQ(GetStableHashCode("a\xFF"), GetStableHashCode(std::u16string_view(u"a\uFFFD")));
}

TEST(NameKey, LowBitsOfMessageNamesAreTheirWireIds) {
  const std::pair<std::string, uint16_t> messages[] = {{"LoginMsg", 0xF88F},
                                                       {"ErrorMsg", 0x1D90},
                                                       {"ClearTokenMsg", 0xD15E},
                                                       {"CharacterCreateFinishMsg", 0x0520},
                                                       {"LoginSuccessMsg", 0x4FB0}};
  for (const auto& [name, id] : messages)
    EXPECT_EQ(static_cast<uint16_t>(GetStableHashCode(name)), id) << name;
  static_assert(GetStableHashCode(u"abc") == 781547, "usable at compile time for call tables");
}

TEST(FindDuplicates, ListsEachRepeatedKeyOnceInFirstOccurrenceOrder) {
  std::vector<std::string> names{"Ring", "Sword", "Bow", "Sword", "Ring", "Sword", "Wand"};
  auto duplicates = FindDuplicates(names, [](const std::string& s) { return s; });
  EXPECT_EQ(duplicates, (std::vector<std::string>{"Sword", "Ring"}));
}

}  // namespace
}  // namespace ambrel
