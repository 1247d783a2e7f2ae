// The game's six messages: their ids follow from their names, and their bytes are the id, then the
// fields in order.
#include "game/net/game_messages.h"

#include <gtest/gtest.h>

#include "game/common/name_key.h"
#include "replication/wire_bytes.h"

namespace ambrel {
namespace {

using ::ambrel::testing::Hex;
using ::ambrel::testing::ToHex;

// When a caller passes a braced list, T comes from `row` alone, so `{"A", "B"}` becomes that
// message's own struct, filled in declaration order.
template <typename T>
std::string MessageBytes(const Message<T>& row, const T& message) {
  NetworkWriter writer;
  WriteMessage(writer, row, message);
  return ToHex(writer.bytes());
}

TEST(GameMessages, IdsAreTheLowBitsOfTheNameKeys) {
  const std::pair<std::string_view, uint16_t> rows[] = {
      {kLoginMsg.name, kLoginMsg.id},
      {kErrorMsg.name, kErrorMsg.id},
      {kClearTokenMsg.name, kClearTokenMsg.id},
      {kCharacterCreateFinishMsg.name, kCharacterCreateFinishMsg.id},
      {kLoginSuccessMsg.name, kLoginSuccessMsg.id},
      {kBattleRoyalKillMsg.name, kBattleRoyalKillMsg.id}};
  // The cast keeps the low 16 bits of the hash, so a name changed without its id fails here.
  for (const auto& [name, id] : rows)
    EXPECT_EQ(static_cast<uint16_t>(GetStableHashCode(std::string(name))), id) << name;
}

TEST(GameMessages, AreTheIdThenTheFieldsInOrder) {
  EXPECT_EQ(MessageBytes(kClearTokenMsg, {}), "5E D1");
  EXPECT_EQ(MessageBytes(kCharacterCreateFinishMsg, {}), "20 05");
  // The id goes out low byte first, 0x4FB0 as B0 4F. A string is its length plus one in 16 bits,
  // then its characters: "t" gives 02 00 74.
  EXPECT_EQ(MessageBytes(kLoginSuccessMsg, {"t"}), "B0 4F 02 00 74");
  EXPECT_EQ(MessageBytes(kBattleRoyalKillMsg, {"A", "B"}), "8B D7 02 00 41 02 00 42");
  EXPECT_EQ(MessageBytes(kErrorMsg, {"No", true}), "90 1D 03 00 4E 6F 01");
  // An empty string still takes two bytes, 01 00, so the fields after it keep their place.
  EXPECT_EQ(MessageBytes(kLoginMsg, {"", "a", "p", "1"}), "8F F8 01 00 02 00 61 02 00 70 02 00 31");
}

TEST(GameMessages, AHandlerGetsTheFieldsAndTheBatchIsUsedUp) {
  MessageHandlers handlers;
  ErrorMsg received;
  handlers.Register(kErrorMsg, [&](ErrorMsg&& m) { received = std::move(m); });
  const auto bytes = Hex("90 1D 04 00 42 79 65 00");  // "Bye", no disconnect
  NetworkReader reader(bytes);
  // Reading the id leaves the reader at the first field, where the handler has to start.
  ASSERT_EQ(reader.ReadFixed<uint16_t>(), kErrorMsg.id);
  handlers.Find(kErrorMsg.id)->handler(reader);
  EXPECT_TRUE(reader.ok()) << reader.error();
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(received.text, "Bye");
  EXPECT_FALSE(received.causesDisconnect);
}

}  // namespace
}  // namespace ambrel
