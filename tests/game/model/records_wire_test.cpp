// The records' wire form is their fields in order: a reordered or added field breaks these bytes.
#include <gtest/gtest.h>

#include "game/model/record_lists.h"
#include "replication/wire/network_reader.h"
#include "replication/wire/network_writer.h"
#include "replication/wire/serializers.h"

namespace ambrel {
namespace {

template <typename T>
std::vector<uint8_t> Bytes(const T& value) {
  NetworkWriter writer;
  Write(writer, value);
  // Copies the bytes out, since the writer ends with this function.
  return {writer.bytes().begin(), writer.bytes().end()};
}

template <typename T>
T RoundTrip(const T& value) {
  auto bytes = Bytes(value);
  NetworkReader reader(bytes);
  T back = Read<T>(reader);
  EXPECT_TRUE(reader.ok());
  // Bytes left over mean that the reading side takes fewer fields than the writing side puts down.
  EXPECT_EQ(reader.remaining(), 0u);
  return back;
}

TEST(RecordsOnTheWire, AnItemSlotIsItsFieldsInOrder) {
  const ItemSlot sword{{781547, 0, 5, 0, 1, 5000, 0, 2, 100}, 1};
  // Signed values are zigzag coded, then small ones take one byte. The hash 781547 becomes
  // 1563094, written as 0xFA and three bytes, lowest first. The durability 5000 is 0xF9 and then
  // 5000 - 2288 = 0x0A98, highest first. The price 100 ends up as 0xC8 and the amount 1 as 0x02.
  const std::vector<uint8_t> expected{0xFA, 0xD6, 0xD9, 0x17, 0x00, 0x05, 0x00, 0x01,
                                      0xF9, 0x0A, 0x98, 0x00, 0x02, 0xC8, 0x02};
  EXPECT_EQ(Bytes(sword), expected);
  ItemSlot back = RoundTrip(sword);
  EXPECT_TRUE(back.item.Equals(sword.item));
  // Equals ignores the sell price, so it needs a check of its own.
  EXPECT_EQ(back.item.sellPrice, 100);
  EXPECT_EQ(back.amount, 1);
}

TEST(RecordsOnTheWire, SkillsBuffsAurasAndStallEntriesRoundTrip) {
  Skill skill = RoundTrip(Skill{-42, 12.5});
  EXPECT_EQ(skill.hash, -42);
  EXPECT_EQ(skill.cooldownEnd, 12.5);
  Buff buff = RoundTrip(Buff{7, 3, Buff::kEndless, 99});
  EXPECT_EQ(buff.level, 3);
  // The endless mark must come back exactly, or the buff would start to count down.
  EXPECT_EQ(buff.buffTimeEnd, Buff::kEndless);
  EXPECT_EQ(buff.giverEntity, 99u);
  Aura aura = RoundTrip(Aura{"Glow", 8});
  EXPECT_EQ(aura.name, "Glow");
  ItemMerchant entry = RoundTrip(ItemMerchant{{5, 1, 2}, 3, 400, 9});
  EXPECT_EQ(entry.item.level, 2u);
  EXPECT_EQ(entry.gold, 400);
  EXPECT_EQ(entry.coins, 9);
}

}  // namespace
}  // namespace ambrel
