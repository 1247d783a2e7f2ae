// The features' records and the shared enumerations on the wire: each is its fields in order, in the
// forms their declared types take. A reordered or retyped field breaks these bytes.
#include "game/model/feature_records.h"

#include "game/model/record_lists.h"

#include <gtest/gtest.h>

#include "replication/wire/network_reader.h"
#include "replication/wire/network_writer.h"
#include "replication/wire/serializers.h"

namespace ambrel {
namespace {

using ByteList = std::vector<uint8_t>;

// Serializes one value through a fresh writer and copies the bytes out, so the result does not
// depend on the writer that dies on return.
template <typename T>
ByteList Bytes(const T& value) {
  NetworkWriter writer;
  Write(writer, value);
  return {writer.bytes().begin(), writer.bytes().end()};
}

/// Writes, checks the bytes, reads them back and hands over what was read.
template <typename T>
T Golden(const T& value, const ByteList& expected) {
  const ByteList bytes = Bytes(value);
  EXPECT_EQ(bytes, expected);
  NetworkReader reader(bytes);
  T back = Read<T>(reader);
  // A mismatch above does not stop the test: the reader is fed the bytes actually written, so the
  // round trip is checked separately from the layout.
  EXPECT_TRUE(reader.ok());
  // Leftover bytes mean the read form takes fewer bytes than the write form, which would shift
  // whatever follows the record in a longer message.
  EXPECT_EQ(reader.remaining(), 0u);
  return back;
}

// The item slot as the auction offer below builds it, kept apart so that the offer's own fields
// stay readable in the expected bytes.
const ByteList kSlotBytes{0xFA, 0xD6, 0xD9, 0x17, 0x00, 0x05, 0x00, 0x01,
                          0xF9, 0x0A, 0x98, 0x00, 0x02, 0xC8, 0x02};

ByteList Join(std::initializer_list<ByteList> parts) {
  ByteList all;
  for (const ByteList& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Small numbers take one byte and larger ones a marker first: 300 is 0xF1 and 300 - 240 = 0x3C,
// while 5000 is 0xF9 and 5000 - 2288 = 0x0A98, high byte first. A text starts with its length plus
// one in two bytes, low byte first, so "Ann" opens with 4.
TEST(FeatureRecordsOnTheWire, AuctionOffersCarryTheirSlotAndTimesInVarForms) {
  const ItemAuctionHouse offer{300, {{781547, 0, 5, 0, 1, 5000, 0, 2, 100}, 1}, 5000, "Ann", 70000};
  const ItemAuctionHouse back = Golden(offer, Join({{0xF1, 0x3C},
                                                    kSlotBytes,
                                                    {0xF9, 0x0A, 0x98},
                                                    {0x04, 0x00, 'A', 'n', 'n'},
                                                    {0xFA, 0x70, 0x11, 0x01}}));
  EXPECT_EQ(back.id, 300u);
  EXPECT_EQ(back.itemSlot.item.durability, 5000u);
  EXPECT_EQ(back.owner, "Ann");
  EXPECT_EQ(back.secondEnd, 70000u);
}

TEST(FeatureRecordsOnTheWire, ProgressRecordsKeepTheirFixedWidthsAndSigns) {
  // An achievement's amount is unsigned: above 32767 it stays positive. A quest's amount keeps its sign.
  EXPECT_EQ(Golden(Achievement{3, 40000, 2}, {0x03, 0x00, 0x40, 0x9C, 0x02}).amount, 40000);
  // Fixed two-byte fields put the low byte first: 513 is 0x0201 and goes out as 01 02, and -2 as
  // FE FF.
  EXPECT_EQ(Golden(Quest{513, -2}, {0x01, 0x02, 0xFE, 0xFF}).amount, -2);
  // Signed var-ints are zig-zagged, so -1 becomes 1 and stays a single byte.
  EXPECT_EQ(Golden(Experience{7, -1}, {0x07, 0x01}).experience, -1);
  EXPECT_EQ(Golden(Title{"Hero"}, {0x05, 0x00, 'H', 'e', 'r', 'o'}).name, "Hero");
  const ScoreLeaderBoard line = Golden(ScoreLeaderBoard{250, "Di"}, {0xF1, 0x0A, 0x03, 0x00, 'D', 'i'});
  EXPECT_EQ(line.level, 250u);
  // A list opens with its count plus one, hence 2 for one entry; the level 5 is then zig-zagged to
  // 0x0A.
  const TopBoard board = Golden(TopBoard{{"A"}, {5}}, {0x02, 0x02, 0x00, 'A', 0x02, 0x0A});
  EXPECT_EQ(board.lvl, std::vector<int32_t>{5});
}

TEST(FeatureRecordsOnTheWire, SocialRecordsArePlainFieldsInOrder) {
  const Friend bo = Golden(Friend{9, true, "Bo"}, {0x09, 0x01, 0x03, 0x00, 'B', 'o'});
  EXPECT_TRUE(bo.online);
  // The double takes eight raw bytes, low byte first, so the 0xF0, 0x3F of 1.0 come last.
  const SoftGuildMember cy = Golden(SoftGuildMember{4, 2, "Cy", false, 1.0},
                                    {0x04, 0x02, 0x03, 0x00, 'C', 'y', 0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  EXPECT_EQ(cy.lastTimeCo, 1.0);
  // The party id -3 zig-zags to 5. The two members are unsigned, so 1 and 2 stand as they are
  // after the count byte 3.
  const Party party = Golden(Party{-3, {1, 2}, true, false}, {0x05, 0x03, 0x01, 0x02, 0x01, 0x00});
  EXPECT_EQ(party.partyId, -3);
  EXPECT_EQ(party.members, (std::vector<uint32_t>{1, 2}));
}

TEST(FeatureRecordsOnTheWire, PetsAndCraftsCarryTheirNamesAndNumbers) {
  // Signed and unsigned fields sit side by side: 1, 100 and 5 are doubled by the zig-zag to 0x02,
  // 0xC8 and 0x0A, while the 3 between them is written plainly.
  const PetData rex =
      Golden(PetData{"Rex", 1, 3, 100, 5}, {0x04, 0x00, 'R', 'e', 'x', 0x02, 0x03, 0xC8, 0x0A});
  EXPECT_EQ(rex.xp, 100);
  const CraftItemNetworkInfo craft =
      Golden(CraftItemNetworkInfo{CraftType::Dungeon, 1, "Ax", 3, 4, 1, 12, 0.5, -1},
             {0x02, 0x01, 0x03, 0x00, 'A', 'x', 0x03, 0x04, 0x01, 0x0C, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0x01});
  EXPECT_EQ(craft.type, CraftType::Dungeon);
  EXPECT_EQ(craft.data0, -1);
}

// The backing type decides the form, so changing it alters the bytes even when the enumerators
// keep their numbers.
TEST(FeatureRecordsOnTheWire, EnumerationsTravelAsTheirBackingNumbers) {
  EXPECT_EQ(Bytes(DamageType::Heal), ByteList{0x03});
  EXPECT_EQ(Bytes(CraftType::Rarity), ByteList{0x01});
  EXPECT_EQ(Bytes(TradeStatus::Accepted), ByteList{0x02});
  EXPECT_EQ(Bytes(Element::Water), ByteList{0x03});
  EXPECT_EQ(Bytes(StateType::TRADING), ByteList{0x03});
  EXPECT_EQ(Bytes(ChatType::partyChanel), ByteList{0x08});  // a var-int: 4 zig-zagged
  EXPECT_EQ(Golden(ChatType::guildChanel, {0x06}), ChatType::guildChanel);
}

/// A holder of two of the owner-only lists, as the player's state will hold them.
struct Holder : SyncHost {
  // Each list is given its host, which is how the host's SerializeState reaches it. Server and
  // client use this same struct, so both sides agree on the order of the lists.
  SyncListMount mounts{this};
  SyncListCraft crafts{this};
};

TEST(FeatureRecordsOnTheWire, ListsOfTextsAndOfCraftsTravelWhole) {
  Holder server;
  server.mounts.Add("Horse");
  server.crafts.Add(CraftItemNetworkInfo{CraftType::Rarity, 2, "Ring", 1, 0, 0, 5, 9.5, 0});
  NetworkWriter writer;
  // The flag true asks for the full state, the form a fresh holder can read without having seen
  // earlier changes.
  server.SerializeState(writer, true);
  Holder client;
  NetworkReader reader(writer.bytes());
  client.DeserializeState(reader, true);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(client.mounts.items(), std::vector<std::string>{"Horse"});
  // Stops the test here on a wrong count, since the lines below index the first craft.
  ASSERT_EQ(client.crafts.size(), 1u);
  EXPECT_EQ(client.crafts[0].itemName, "Ring");
  EXPECT_EQ(client.crafts[0].timer, 9.5);
}

}  // namespace
}  // namespace ambrel
