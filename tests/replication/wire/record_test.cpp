// Records as their fields in order, messages as id plus fields, batches and the call envelope.
#include <gtest/gtest.h>

#include "replication/sync/sync_var.h"
#include "replication/wire/batch.h"
#include "replication/wire/call_envelope.h"
#include "replication/wire/message.h"
#include "replication/wire_bytes.h"

namespace ambrel {
namespace {

using testing::Encoded;
using testing::Hex;
using testing::ToHex;

// The order and the types of the members decide the bytes, so moving a member or changing its type
// changes the wire form. Here uint8_t members take one byte each, the wider integers are var-ints,
// and signed ones are zig-zagged. The braced values further down also rely on this order.
struct Item {
  int32_t hash = 0;
  uint8_t linked = 0;
  uint32_t level = 0;
  uint8_t classAttribution = 0;
  uint8_t element = 0;
  uint32_t durability = 0;
  uint8_t rank = 0;
  uint8_t rarety = 0;
  int64_t sellPrice = 0;
};
struct ItemSlot {
  Item item;
  int32_t amount = 0;
};
// 16-bit members keep a fixed two bytes, unlike the wider integers, which are var-ints.
struct Quest {
  uint16_t questNb = 0;
  int16_t amount = 0;
};
struct Achievement {
  uint16_t achivementNb = 0;
  uint16_t amount = 0;
  uint8_t level = 0;
};
enum class DamageType : uint8_t { kNormal = 0, kCrit = 1 };
enum class ChatType : int32_t { kGeneral = 0, kParty = 4 };
struct Party {
  int32_t partyId = 0;
  std::optional<std::vector<uint32_t>> members;
  bool shareExperience = false;
  bool shareGold = false;
};

struct LoginMsg {
  std::string idToken, account, password, version;
};
struct ErrorMsg {
  std::string text;
  bool causesDisconnect = false;
};
// No fields, so the message is its two id bytes alone.
struct ClearTokenMsg {};
// Ties a message type to its name and id. The id is what travels; the name turns up in the error
// text when the fields can't be read.
inline constexpr Message<LoginMsg> kLoginMsg{"LoginMsg", 0xF88F};
inline constexpr Message<ErrorMsg> kErrorMsg{"ErrorMsg", 0x1D90};
inline constexpr Message<ClearTokenMsg> kClearTokenMsg{"ClearTokenMsg", 0xD15E};

template <typename T>
std::vector<uint8_t> MessageBytes(const Message<T>& row, const T& message) {
  NetworkWriter writer;
  WriteMessage(writer, row, message);
  // Copies the bytes out, since the writer and its buffer end with this function.
  return {writer.bytes().begin(), writer.bytes().end()};
}

const ItemSlot kSword{{781547, 0, 5, 0, 1, 5000, 0, 2, 100}, 1};

TEST(Records, AreTheirFieldsInOrder) {
  // The hash 781547 doubles to 1563094, or 0x17D9D6, and gives FA D6 D9 17. Durability 5000 is
  // 2288 + 0x0A98, hence F9 0A 98; price 100 becomes C8. The slot's amount, 1 as 02, follows with
  // nothing marking where the inner record ends.
  EXPECT_EQ(Encoded(kSword), "FA D6 D9 17 00 05 00 01 F9 0A 98 00 02 C8 02");
  auto bytes = Hex(Encoded(kSword));
  NetworkReader reader(bytes);
  const auto back = Read<ItemSlot>(reader);
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_TRUE(SameValue(back, kSword));
}

// The same two bytes mean different numbers by type: FE FF is -2 in a signed field, while 00 90 is
// 36864 in an unsigned one and would be -28672 if read as signed.
TEST(Records, KeepTheSignednessOfTheirFixedFields) {
  EXPECT_EQ(Encoded(Quest{3, -2}), "03 00 FE FF");
  auto quest = Hex("03 00 FE FF");
  NetworkReader questReader(quest);
  EXPECT_EQ(Read<Quest>(questReader).amount, -2);
  auto achievement = Hex("01 00 00 90 02");
  NetworkReader achievementReader(achievement);
  EXPECT_EQ(Read<Achievement>(achievementReader).amount, 36864);
}

struct Hit {
  ObjectRef attacker;
  ComponentRef source;
  DamageType type = DamageType::kNormal;
  int32_t amount = 0;
};

TEST(Records, EachFieldTakesTheFormOfItsType) {
  // References keep their fixed form inside a record; enumerations travel as their backing type.
  EXPECT_EQ(Encoded(Hit{{5}, {6, 1}, DamageType::kCrit, -3}), "05 00 00 00 06 00 00 00 01 01 05");

  EXPECT_EQ(Encoded(DamageType::kCrit), "01");
  EXPECT_EQ(Encoded(ChatType::kParty), "08");  // int-backed: var-int
  EXPECT_EQ(Encoded(Party{-1, std::nullopt, true, false}), "01 00 01 00");
  // 7 becomes 0E, one member gives the count 02, and 300 is 240 + 60, so F1 3C.
  EXPECT_EQ(Encoded(Party{7, std::vector<uint32_t>{300}, false, true}), "0E 02 F1 3C 00 01");
}

// The full record is 15 bytes, one for the count and seven for each party. Every shorter length
// must fail, including a cut after 8 bytes, where the first party is whole but the count still
// promises a second. The loop stops before the full length, which would read well.
TEST(Records, EveryCutOfAValidRecordFailsTheRead) {
  Party party{7, std::vector<uint32_t>{300, 1}, true, true};
  const std::string full = Encoded(std::vector<Party>{party, party});
  auto bytes = Hex(full);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    NetworkReader reader(std::span<const uint8_t>(bytes).first(cut));
    Read<std::vector<Party>>(reader);
    EXPECT_FALSE(reader.ok()) << "cut at " << cut;
  }
}

// The id goes first in two bytes, low byte first: 0xD15E is written 5E D1. The fields follow as in
// a plain record, and an empty string still takes its 01 00.
TEST(Messages, AreTheirIdThenTheirFields) {
  EXPECT_EQ(ToHex(MessageBytes(kClearTokenMsg, {})), "5E D1");
  EXPECT_EQ(ToHex(MessageBytes(kErrorMsg, {"no", true})), "90 1D 03 00 6E 6F 01");
  EXPECT_EQ(ToHex(MessageBytes(kLoginMsg, {"t", "", "p", "1"})), "8F F8 02 00 74 01 00 02 00 70 02 00 31");
}

TEST(Batches, CarryTheTimeThenWholeMessagesAndSplitAtTheThreshold) {
  // The first two messages fill the 17 bytes exactly, so reaching the threshold must not split;
  // only going past it does.
  BatchWriter batches(8 + 7 + 2);  // time, one ErrorMsg "no", one ClearTokenMsg
  batches.Add(MessageBytes(kErrorMsg, {"no", true}), 1.5);
  batches.Add(MessageBytes(kClearTokenMsg, {}), 1.5);
  // 27 bytes with its id, over the threshold even before the time is added. It must still go out
  // whole, and the next message must open a third batch instead of joining it.
  batches.Add(MessageBytes(kLoginMsg, {"token", "ann", "secret", "1.0"}), 2.0);  // alone, though too big
  batches.Add(MessageBytes(kClearTokenMsg, {}), 2.5);
  auto sent = batches.Take();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(ToHex(sent[0]), "00 00 00 00 00 00 F8 3F 90 1D 03 00 6E 6F 01 5E D1");

  MessageHandlers handlers;
  std::vector<std::string> seen;
  handlers.Register(kErrorMsg, [&](ErrorMsg m) { seen.push_back("error " + m.text); });
  handlers.Register(kClearTokenMsg, [&](ClearTokenMsg) { seen.push_back("clear"); });
  handlers.Register(kLoginMsg, [&](LoginMsg m) { seen.push_back("login " + m.account); });
  for (const auto& batch : sent) EXPECT_TRUE(ReadBatch(batch, handlers).ok());
  EXPECT_EQ(seen, (std::vector<std::string>{"error no", "clear", "login ann", "clear"}));
  // Handles the login a second time and adds to seen, so it has to come after the comparison
  // above.
  EXPECT_EQ(ReadBatch(sent[1], handlers).remoteTime, 2.0);
}

// Every tail starts with a whole ErrorMsg with empty text, 90 1D 01 00 00, and goes wrong in the
// message after it. Eight zero bytes in front stand for the time, 0.0.
TEST(Batches, StopAtAMessageTheyCannotReadAndSayWhere) {
  MessageHandlers handlers;
  int errors = 0;
  handlers.Register(kErrorMsg, [&](ErrorMsg) { ++errors; });
  const struct {
    const char* what;
    const char* tail;
    const char* names;
  } cases[] = {
      {"unknown id", "90 1D 01 00 00 34 12 00",
       "message 0x1234 has no handler (previous 0x1D90, 1 bytes left)"},
      {"fields cut short", "90 1D 01 00 00 90 1D 05 00 61", "message ErrorMsg 0x1D90 failed to read"},
      {"id cut short", "90 1D 01 00 00 90", "(cut)"},
  };
  for (const auto& c : cases) {
    // The handler and its counter are shared by all rows, so the count starts over for each.
    errors = 0;
    auto batch = Hex(std::string("00 00 00 00 00 00 00 00 ") + c.tail);
    const BatchResult result = ReadBatch(batch, handlers);
    EXPECT_EQ(result.handled, 1) << c.what;
    EXPECT_EQ(errors, 1) << c.what;  // the message before the bad one was handled; the bad one was not
    EXPECT_NE(result.error.find(c.names), std::string::npos) << c.what << ": " << result.error;
  }
}

// Net id 300 is the var-uint F1 3C, the component index is 02, and the call id takes two bytes,
// low byte first. The arguments travel as a byte array: 03 for two bytes, then 3 as 06 and -1 as
// 01.
TEST(CallEnvelope, IsNetIdComponentCallIdAndTheArgumentBytes) {
  NetworkWriter args;
  WriteAll(args, int32_t{3}, int32_t{-1});  // CmdSellItem(3, -1)
  NetworkWriter envelope;
  WriteCallEnvelope(envelope, 300, 2, 0x0D8B, args.bytes());
  EXPECT_EQ(ToHex(envelope.bytes()), "F1 3C 02 8B 0D 03 06 01");

  NetworkReader reader(envelope.bytes());
  const auto call = Read<CallEnvelope>(reader);
  EXPECT_EQ(call.netId, 300u);
  EXPECT_EQ(call.componentIndex, 2);
  EXPECT_EQ(call.callId, 0x0D8B);
  // The arguments are still undecoded bytes after the envelope is read. They need a reader of
  // their own and the same types in the same order as they were written.
  NetworkReader argReader(call.args);
  EXPECT_EQ((ReadAll<int32_t, int32_t>(argReader)), std::make_tuple(3, -1));
}

}  // namespace
}  // namespace ambrel
