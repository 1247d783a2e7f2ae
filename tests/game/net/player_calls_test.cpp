// The player's call table and the bytes its rows put on the wire.
#include <gtest/gtest.h>

#include <set>

#include "game/model/movement/movement_manager.h"
#include "game/net/player_calls.h"
#include "replication/call_bytes.h"
#include "replication/net/network_messages.h"

namespace ambrel {
namespace {

using ::ambrel::testing::Envelope;
using ::ambrel::testing::ToHex;

// Checks the rows of kPlayerCalls from two sides: against a second list written by hand, and
// through the bytes that Envelope builds from a call row and its arguments. The first test looks
// at the table's shape, such as kinds in order and no id twice. The second compares it row by row
// with kServerCalls, so a wrong name, kind, id or position shows up at its own index. The third
// feeds rows and sample arguments to Envelope and compares hex text. The tests share nothing but
// constant tables, so they can run in any order.
TEST(PlayerCalls, TheTableHoldsEveryCallInOrderWithDistinctIds) {
  // Indexed by the kind's number, so the kinds must be numbered 0, 1 and 2 in the order command,
  // broadcast, owner call. A fourth kind would write past the end of this array unless it grows
  // too.
  int counts[3] = {0, 0, 0};
  std::set<uint16_t> ids;
  CallKind previous = CallKind::kCommand;
  for (const CallInfo& call : kPlayerCalls) {
    ++counts[static_cast<int>(call.kind)];
    EXPECT_TRUE(ids.insert(call.id).second) << call.name;
    EXPECT_GE(call.kind, previous) << call.name;  // commands, then broadcasts, then owner calls
    previous = call.kind;
  }
  // The three counts add up to 184 rows, which is why the last index below is 183. Adding or
  // removing a call means changing its kind's count, that index and kServerCalls together.
  EXPECT_EQ(counts[0], 150);
  EXPECT_EQ(counts[1], 6);
  EXPECT_EQ(counts[2], 28);
  EXPECT_EQ(kPlayerCalls[0].name, "CmdDropItemFromInventory");
  // Together with the name check on row 183, this fixes both the length and the last row: a call
  // appended at the end changes the size, and one inserted earlier also moves the last name.
  EXPECT_EQ(std::size(kPlayerCalls) - 1, 183u);
  EXPECT_EQ(kPlayerCalls[183].name, "TargetOpenPermaDeathPanel");
  // Two overloads are two calls under one name.
  EXPECT_EQ(CmdFollow.name, CmdFollowButton.name);
  // A name therefore can't identify a call; the id has to. The pair is 0x25F3 for the overload
  // with an argument and 0xAA67 for the one without, as the envelope cases further down show.
  EXPECT_NE(CmdFollow.id, CmdFollowButton.id);
}

/// The player's calls as the game server registers them, in its order: name, kind and id, written out
/// apart from the rows so that a slip in a row cannot agree with itself.
struct ServerCall {
  CallKind kind;
  std::string_view name;
  // Written here as a number, while the wire has its low byte first: 0x0D8B for CmdSellItem goes
  // out as 8B 0D.
  uint16_t id;
};
// Position counts as much as content, since the test below pairs row i here with row i of
// kPlayerCalls. A new call has to be entered at the same place in both lists, and two swapped rows
// fail at both of their indexes.
constexpr ServerCall kServerCalls[] = {
    {CallKind::kCommand, "CmdDropItemFromInventory", 0x0EEA},
    {CallKind::kCommand, "CmdDropItemFromEquipment", 0xB7BF},
    {CallKind::kCommand, "CmdItemPickup", 0x51E8},
    {CallKind::kCommand, "CmdMsgDeleteItems", 0xB78A},
    {CallKind::kCommand, "CmdTakeLootItem", 0x1789},
    {CallKind::kCommand, "CmdSwapInventoryInventory", 0xB4BD},
    {CallKind::kCommand, "CmdInventorySplit", 0xD605},
    {CallKind::kCommand, "CmdInventoryMerge", 0xA834},
    {CallKind::kCommand, "CmdUnequip", 0xE9F4},
    {CallKind::kCommand, "CmdUseInventoryItem", 0x774F},
    {CallKind::kCommand, "CmdUseInventoryItemByName", 0x9AA2},
    {CallKind::kCommand, "CmdUseRunePlace", 0x991A},
    {CallKind::kCommand, "CmdUseRuneTarget", 0x6E85},
    {CallKind::kCommand, "CmdUseRune", 0xC155},
    {CallKind::kCommand, "CmdUseHealthPotion", 0x2B62},
    {CallKind::kCommand, "CmdUseManaPotion", 0xB0CD},
    {CallKind::kCommand, "CmdSwapInventoryEquip", 0x0B69},
    {CallKind::kCommand, "CmdMergeInventoryEquip", 0x756E},
    {CallKind::kCommand, "CmdMergeEquipInventory", 0xBF96},
    {CallKind::kCommand, "CmdUseSkill", 0x9991},
    {CallKind::kCommand, "CmdSellItem", 0x0D8B},
    {CallKind::kCommand, "CmdBuyItem", 0xF4A1},
    {CallKind::kCommand, "CmdUnlockItem", 0x38FE},
    {CallKind::kCommand, "CmdBuyBankSlot", 0x872C},
    {CallKind::kCommand, "CmdBuyOnlineTraining", 0x4F9F},
    {CallKind::kCommand, "CmdActiveOnlineTraining", 0xBE69},
    {CallKind::kCommand, "CmdLinkAccount", 0x5D23},
    {CallKind::kCommand, "CmdBuyGuildSlot", 0x0D21},
    {CallKind::kCommand, "CmdBuySwitchPetBonus", 0x719C},
    {CallKind::kCommand, "CmdBuySwitchPetBonusTicket", 0xB4B0},
    {CallKind::kCommand, "CmdBuyBankSlotWithTickets", 0x00D7},
    {CallKind::kCommand, "CmdBuyInstantCraft", 0x0C0C},
    {CallKind::kCommand, "CmdBuyRename", 0x8F50},
    {CallKind::kCommand, "CmdBuyTickets", 0x05B7},
    {CallKind::kCommand, "CmdBuyRenameWithTickets", 0x3A33},
    {CallKind::kCommand, "CmdBuyVIP", 0x7CED},
    {CallKind::kCommand, "CmdBuyVIP30", 0x150A},
    {CallKind::kCommand, "CmdBuyVIPWithTickets", 0x9876},
    {CallKind::kCommand, "CmdBuyNameColor", 0xB403},
    {CallKind::kCommand, "CmdActivePvp", 0xC830},
    {CallKind::kCommand, "CmdUpdateColor", 0x158A},
    {CallKind::kCommand, "CmdChangePvpStateValue", 0xC0A5},
    {CallKind::kCommand, "CmdChangePvpState", 0xAB8D},
    {CallKind::kCommand, "CmdEquipOfBuyVisual", 0xE52D},
    {CallKind::kCommand, "CmdUnEquipVisual", 0xACFF},
    {CallKind::kCommand, "CmdUnEquipCostume", 0x887F},
    {CallKind::kCommand, "CmdBuyVisualWithTicket", 0x18DE},
    {CallKind::kCommand, "CmdBuyMerchantSlot", 0xE138},
    {CallKind::kCommand, "CmdSetPosSelect", 0x4F56},
    {CallKind::kCommand, "CmdUseSpell", 0x8C28},
    {CallKind::kCommand, "CmdRename", 0x2CCE},
    {CallKind::kCommand, "CmdNpcTeleport", 0x5E58},
    {CallKind::kCommand, "CmdTradeRequestSend", 0xBCF1},
    {CallKind::kCommand, "CmdTradeRequestAccept", 0x8C29},
    {CallKind::kCommand, "CmdTradeRequestDecline", 0x1257},
    {CallKind::kCommand, "CmdTradeCancel", 0x8DAA},
    {CallKind::kCommand, "CmdTradeOfferLock", 0x79D9},
    {CallKind::kCommand, "CmdTradeOfferGold", 0xB7A0},
    {CallKind::kCommand, "CmdTradeOfferGem", 0xC0D5},
    {CallKind::kCommand, "CmdTradeCancelLock", 0x23B5},
    {CallKind::kCommand, "CmdTradeOfferItem", 0x9472},
    {CallKind::kCommand, "CmdUntradeItem", 0x871B},
    {CallKind::kCommand, "CmdTradeOfferItemInventory", 0x4349},
    {CallKind::kCommand, "CmdTradeOfferItemClear", 0x7B7F},
    {CallKind::kCommand, "CmdTradeOfferAccept", 0xFF36},
    {CallKind::kCommand, "CmdGuildDestroy", 0xB9FD},
    {CallKind::kCommand, "CmdGuildLeave", 0xA5FA},
    {CallKind::kCommand, "CmdGuildKick", 0xB795},
    {CallKind::kCommand, "CmdGuildPromote", 0x2597},
    {CallKind::kCommand, "CmdGuildDemote", 0x9407},
    {CallKind::kCommand, "CmdSetGuildNotice", 0xE6C3},
    {CallKind::kCommand, "CmdTerminateGuild", 0xF788},
    {CallKind::kCommand, "CmdCreateGuild", 0xE11F},
    {CallKind::kCommand, "CmdRevive", 0x8F0B},
    {CallKind::kCommand, "CmdRespawn", 0xD4D4},
    {CallKind::kCommand, "CmdPartyInvite", 0x12DF},
    {CallKind::kCommand, "CmdGuildInvite", 0x0BF2},
    {CallKind::kCommand, "CmdGuildInviteAccept", 0xC7F0},
    {CallKind::kCommand, "CmdPartyInviteAccept", 0x01A3},
    {CallKind::kCommand, "CmdPartyInviteDecline", 0x4C1D},
    {CallKind::kCommand, "CmdGuildInviteDecline", 0x4F70},
    {CallKind::kCommand, "CmdPartyInviteCancel", 0xA485},
    {CallKind::kCommand, "CmdPartyKick", 0x95C2},
    {CallKind::kCommand, "CmdPartyLeave", 0x9FA7},
    {CallKind::kCommand, "CmdPartySureLeave", 0xEA52},
    {CallKind::kCommand, "CmdPartySureLeaveMember", 0x22AE},
    {CallKind::kCommand, "CmdPartyDismiss", 0xAAFA},
    {CallKind::kCommand, "CmdPartySetExperienceShare", 0xEF7C},
    {CallKind::kCommand, "CmdSetTarget", 0x1902},
    {CallKind::kCommand, "CmdSetUntarget", 0x2118},
    {CallKind::kCommand, "CmdSetJoystickDest", 0x460E},
    {CallKind::kCommand, "CmdSetNewDestination", 0x56FE},
    {CallKind::kCommand, "CmdFollow", 0x25F3},
    {CallKind::kCommand, "CmdSetNewDestinationJoystick", 0xE622},
    {CallKind::kCommand, "CmdSetClass", 0x497F},
    {CallKind::kCommand, "CmdChestOpen", 0xE15A},
    {CallKind::kCommand, "CmdSortInventory", 0x1B4A},
    {CallKind::kCommand, "CmdBankToInventory", 0x8995},
    {CallKind::kCommand, "CmdInventoryToBank", 0xE647},
    {CallKind::kCommand, "CmdSortInventoryBank", 0x2226},
    {CallKind::kCommand, "CmdPlayerInitOnPlatform", 0x132A},
    {CallKind::kCommand, "CmdPlayerInit", 0x0FC7},
    {CallKind::kCommand, "CmdUpdateHue", 0x6BF0},
    {CallKind::kCommand, "CmdAddItemToAuctionHouse", 0x145D},
    {CallKind::kCommand, "CmdAddItemToMerchant", 0xEBC3},
    {CallKind::kCommand, "CmdRemoveItemMerchant", 0x0E26},
    {CallKind::kCommand, "CmdBuyItemMerchant", 0x7992},
    {CallKind::kCommand, "CmdBuyItemMerchantPlace", 0x4D61},
    {CallKind::kCommand, "CmdCalculateTaxToSellToAuctionHouse", 0xE685},
    {CallKind::kCommand, "CmdAuctionHouseItems", 0x824F},
    {CallKind::kCommand, "CmdBuyItemAuctionHouse", 0x5898},
    {CallKind::kCommand, "CmdBuyMerchantPlace", 0x5057},
    {CallKind::kCommand, "CmdAddFriend", 0x390F},
    {CallKind::kCommand, "CmdBuyFriendSlots", 0x6987},
    {CallKind::kCommand, "CmdBuyFriendSlotWithTickets", 0x04F5},
    {CallKind::kCommand, "CmdRemoveFriend", 0x8502},
    {CallKind::kCommand, "CmdWriting", 0xCAFF},
    {CallKind::kCommand, "CmdRecycleItem", 0xDC74},
    {CallKind::kCommand, "CmdUpgradeItem", 0xDC8C},
    {CallKind::kCommand, "CmdSprint", 0x7A90},
    {CallKind::kCommand, "CmdCraftPet", 0x0C4D},
    {CallKind::kCommand, "CmdMount", 0xBCDD},
    {CallKind::kCommand, "CmdBuyMount", 0x4B79},
    {CallKind::kCommand, "CmdSpawntPet", 0xCCD0},
    {CallKind::kCommand, "CmdUnSpawntPet", 0x5C59},
    {CallKind::kCommand, "CmdCraftRecipe", 0x00C8},
    {CallKind::kCommand, "CmdCraft", 0xD96C},
    {CallKind::kCommand, "CmdSwitch", 0xC53C},
    {CallKind::kCommand, "CmdCraftWithDraw", 0x1F95},
    {CallKind::kCommand, "CmdDepositGold", 0x429C},
    {CallKind::kCommand, "CmdWithdrawGold", 0x5C12},
    {CallKind::kCommand, "CmdGetAdsReward", 0x3E3F},
    {CallKind::kCommand, "CmdBuyStore", 0x0DDA},
    {CallKind::kCommand, "CmdBuyTraining", 0xD35E},
    {CallKind::kCommand, "CmdBuyPotion", 0x8CE2},
    {CallKind::kCommand, "CmdBet", 0xBD4E},
    {CallKind::kCommand, "CmdEmoji", 0xE183},
    {CallKind::kCommand, "CmdRate", 0x2516},
    {CallKind::kCommand, "CmdFollow", 0xAA67},
    {CallKind::kCommand, "CmdTakeQuest", 0xFC8D},
    {CallKind::kCommand, "CmdEquipTitle", 0x0144},
    {CallKind::kCommand, "CmdFinishQuest", 0xAD59},
    {CallKind::kCommand, "CmdRoulette", 0xC9FB},
    {CallKind::kCommand, "CmdGetDailyReward", 0xE6E8},
    {CallKind::kCommand, "CmdDeleteAccount", 0xC2EE},
    {CallKind::kCommand, "CmdChangeSpellClassToCurrent", 0xAECA},
    {CallKind::kCommand, "CmdArenaCallAccept", 0x4ED9},
    {CallKind::kCommand, "CmdJoinQueueArena", 0x8B36},
    {CallKind::kCommand, "CmdCheckCaptcha", 0x10FA},
    {CallKind::kCommand, "CmdRepair", 0x0743},
    {CallKind::kRpc, "RpcUsedItem", 0x283E},
    {CallKind::kRpc, "RpcRename", 0x9D03},
    {CallKind::kRpc, "RpcPetLaunchBullet", 0x8965},
    {CallKind::kRpc, "RpcSpeak", 0x252F},
    {CallKind::kRpc, "RpcEmoji", 0xDAF8},
    {CallKind::kRpc, "RpcLaunchAnim", 0x2B1D},
    {CallKind::kTarget, "TargetPvpTimer", 0xDD50},
    {CallKind::kTarget, "TargetMessageRename", 0x4012},
    {CallKind::kTarget, "TargetSetIndicatorViaPosition", 0xD745},
    {CallKind::kTarget, "TargetSoftPopup", 0x4D24},
    {CallKind::kTarget, "TargetSetBattleRoyalRedZone", 0xCC42},
    {CallKind::kTarget, "TargetUpdateAliveBR", 0x2C27},
    {CallKind::kTarget, "TargetResetRedZone", 0x10C5},
    {CallKind::kTarget, "TargetPopupUp", 0xE4BF},
    {CallKind::kTarget, "TargetSoftPopupWithTrumpet", 0x1119},
    {CallKind::kTarget, "TargetLootSound", 0x7292},
    {CallKind::kTarget, "TargetCoinsSound", 0xED24},
    {CallKind::kTarget, "TargetAddChatMessage", 0x681A},
    {CallKind::kTarget, "TargetTriggerRatePopup", 0xB18B},
    {CallKind::kTarget, "TargetUpdateLeaderBoard", 0xD1B2},
    {CallKind::kTarget, "TargetShowWindowSellToAuctionHouse", 0x6D07},
    {CallKind::kTarget, "TargetAddAuctionHouseItems", 0x8C27},
    {CallKind::kTarget, "TargetCleanAuctionHouseItems", 0x9A91},
    {CallKind::kTarget, "TargetSetIndicator", 0xE7F6},
    {CallKind::kTarget, "TargetKickByServer", 0x7397},
    {CallKind::kTarget, "TargetMsgLoot", 0x045D},
    {CallKind::kTarget, "TargetAddLoot", 0xCF83},
    {CallKind::kTarget, "TargetLaunchRoulette", 0xAD8F},
    {CallKind::kTarget, "TargetArenaCall", 0x15D0},
    {CallKind::kTarget, "TargetCallFailed", 0xF7B2},
    {CallKind::kTarget, "TargetSwitchServer", 0x3B34},
    {CallKind::kTarget, "TargetSwitchServerBack", 0x3F55},
    {CallKind::kTarget, "TargetOpenBotChecker", 0x3853},
    {CallKind::kTarget, "TargetOpenPermaDeathPanel", 0xB162},
};

TEST(PlayerCalls, EveryRowHasTheServersNameKindAndIdInItsOrder) {
  // This has to stop the test and not merely record a failure, because the loop takes its bound
  // from kServerCalls and indexes kPlayerCalls with it; a shorter table would be read past its
  // end.
  ASSERT_EQ(std::size(kPlayerCalls), std::size(kServerCalls));
  // Rows are paired by index, not looked up by name, because one name occurs twice and the order
  // itself is being checked.
  for (size_t i = 0; i < std::size(kServerCalls); ++i) {
    const ServerCall& expected = kServerCalls[i];
    const CallInfo& row = kPlayerCalls[i];
    // The failure text gives the index here because the name is the very thing in doubt; the two
    // checks after it can use the expected name.
    EXPECT_EQ(row.name, expected.name) << "row " << i;
    EXPECT_EQ(row.kind, expected.kind) << expected.name;
    // The ids are formatted as hex so a failure can be matched with the list by eye; gtest would
    // print these 16-bit values in decimal. The width of 6 includes the 0x, so 0x00D7 appears as
    // 0x00d7 with its zeros kept.
    EXPECT_EQ(row.id, expected.id) << expected.name
                                   << fmt::format(" has {:#06x}, not {:#06x}", row.id, expected.id);
  }
}

// The cases cover the forms that arguments take. Signed integers such as the item slots are
// zigzagged, so 3 becomes 06 and -1 becomes 01, then packed by size: 300 turns into 600, and since
// 600 - 240 = 360 = 0x168, it is written as F2 68, where F2 is 241 + 1. Gold of 1000 follows the
// same path to F7 E0. The skill's 7 becomes 0E, but CmdFollow's 9 stays 09: the row's parameter
// type, not the literal passed in, decides the form.
TEST(PlayerCalls, EnvelopesCarryTheTableIdAndTheArgumentsInTheirTypesForms) {
  struct Case {
    std::string bytes, expected;
  };
  // Fixed-width arguments go low byte first: the quest's 513 is 01 02, the item reference 258 is
  // 02 01 00 00, and a Vec2 is two four-byte floats. A string starts with its length plus one in
  // two bytes, so abc is 04 00 61 62 63; with those five bytes the count before them is 06. A call
  // without arguments still writes a count, 01. In the path case the array's own 03 means two
  // points; 1 + 16 bytes give 17, hence hex 12 in front.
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
  // Commands start with 04 A0, broadcasts and owner calls both with 05 A0. RpcWrap and RpcSetPath
  // are not among the player's 184 rows; they go through the same envelope, here with component 2.
  // A mismatch doesn't end the loop, so one run reports each wrong case.
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected);
}

}  // namespace
}  // namespace ambrel
