// The player's call table and the bytes its rows put on the wire.
#include <gtest/gtest.h>

#include <set>

#include "game/model/movement/movement_manager.h"
#include "game/net/player_calls.h"
#include "replication/net/network_messages.h"
#include "replication/wire_bytes.h"

namespace ambrel {
namespace {

using ::ambrel::testing::ToHex;

/// A call's envelope as the sender writes it, the arguments typed by the row.
template <template <typename...> class Row, typename... A>
std::string Envelope(const Row<A...>& row, uint32_t netId, uint8_t index,
                     const std::type_identity_t<A>&... args) {
  NetworkWriter argBytes, message;
  WriteAll(argBytes, args...);
  message.WriteFixed(Row<A...>::kind == CallKind::kCommand ? kCommandMessage.id : kCallMessage.id);
  WriteCallEnvelope(message, netId, index, row.id, argBytes.bytes());
  return ToHex(message.bytes());
}

TEST(PlayerCalls, TheTableHoldsEveryCallInOrderWithDistinctIds) {
  int counts[3] = {0, 0, 0};
  std::set<uint16_t> ids;
  CallKind previous = CallKind::kCommand;
  for (const CallInfo& call : kPlayerCalls) {
    ++counts[static_cast<int>(call.kind)];
    EXPECT_TRUE(ids.insert(call.id).second) << call.name;
    EXPECT_GE(call.kind, previous) << call.name;  // commands, then broadcasts, then owner calls
    previous = call.kind;
  }
  EXPECT_EQ(counts[0], 150);
  EXPECT_EQ(counts[1], 6);
  EXPECT_EQ(counts[2], 28);
  EXPECT_EQ(kPlayerCalls[0].name, "CmdDropItemFromInventory");
  EXPECT_EQ(std::size(kPlayerCalls) - 1, 183u);
  EXPECT_EQ(kPlayerCalls[183].name, "TargetOpenPermaDeathPanel");
  // Two overloads are two calls under one name.
  EXPECT_EQ(CmdFollow.name, CmdFollowButton.name);
  EXPECT_NE(CmdFollow.id, CmdFollowButton.id);
}

TEST(PlayerCalls, EnvelopesCarryTheTableIdAndTheArgumentsInTheirTypesForms) {
  struct Case {
    std::string bytes, expected;
  };
  const Case cases[] = {
      // message id, net id, component, call id, then the arguments as a byte array (count + 1).
      {Envelope(CmdSellItem, 5, 0, 3, 2), "04 A0 05 00 8B 0D 03 06 04"},
      {Envelope(CmdUseSkill, 5, 0, 7), "04 A0 05 00 91 99 02 0E"},
      {Envelope(CmdDropItemFromInventory, 300, 2, -1, 300), "04 A0 F1 3C 02 EA 0E 04 01 F2 68"},
      {Envelope(CmdFollowButton, 1, 0), "04 A0 01 00 67 AA 01"},
      {Envelope(CmdFollow, 1, 0, 9), "04 A0 01 00 F3 25 02 09"},
      {Envelope(CmdSetNewDestination, 1, 0, Vec2(1.5f, -2)), "04 A0 01 00 FE 56 09 00 00 C0 3F 00 00 00 C0"},
      {Envelope(CmdItemPickup, 1, 0, ObjectRef{258}), "04 A0 01 00 E8 51 05 02 01 00 00"},
      {Envelope(CmdUseRune, 1, 0, "abc"), "04 A0 01 00 55 C1 06 04 00 61 62 63"},
      {Envelope(CmdTradeOfferGold, 1, 0, 1000), "04 A0 01 00 A0 B7 03 F7 E0"},
      {Envelope(CmdTakeQuest, 1, 0, 513), "04 A0 01 00 8D FC 03 01 02"},
      {Envelope(CmdPartySetExperienceShare, 1, 0, true), "04 A0 01 00 7C EF 02 01"},
      {Envelope(TargetSoftPopup, 1, 0, 214, 68, 43, "No"), "05 A0 01 00 24 4D 08 D6 44 2B 03 00 4E 6F"},
      {Envelope(RpcWrap, 7, 2, Vec2(5, 7)), "05 A0 07 02 E6 98 09 00 00 A0 40 00 00 E0 40"},
      {Envelope(RpcSetPath, 7, 2, {Vec2(1, 0), Vec2(2, 0)}),
       "05 A0 07 02 F9 7E 12 03 00 00 80 3F 00 00 00 00 00 00 00 40 00 00 00 00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected);
}

}  // namespace
}  // namespace ambrel
