// The remote calls of the player object, in the order the player registers them: its commands, then its
// broadcast calls, then its owner calls. Each row is the call's name, argument types and fixed id; the
// bodies are registered by the features that own them. Rows only: nothing here sends or handles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "replication/net/remote_call.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

// Records and enumerations of the game model that calls carry; their wire forms live with them.
struct Item;
struct ItemSlot;
struct ScoreLeaderBoard;
struct ItemAuctionHouse;
enum class CraftType : uint8_t;

// (index, amount) drop that many of an inventory slot on the ground
inline constexpr Command<int32_t, int32_t> CmdDropItemFromInventory{"CmdDropItemFromInventory", 0x0EEA};
// (index) drop an equipped item on the ground
inline constexpr Command<int32_t> CmdDropItemFromEquipment{"CmdDropItemFromEquipment", 0xB7BF};
// (ni) pick up the item drop
inline constexpr Command<ObjectRef> CmdItemPickup{"CmdItemPickup", 0x51E8};
// delete every stored item drop lying on the ground (administration); no sender in the client
inline constexpr Command<> CmdMsgDeleteItems{"CmdMsgDeleteItems", 0xB78A};
// (index) take one item from the inventory of the dead targeted monster; no sender in the client
inline constexpr Command<int32_t> CmdTakeLootItem{"CmdTakeLootItem", 0x1789};
// (fromIndex, toIndex) swap two inventory slots; no sender in the client
inline constexpr Command<int32_t, int32_t> CmdSwapInventoryInventory{"CmdSwapInventoryInventory", 0xB4BD};
// (fromIndex, toIndex, number) split a stack into another slot; no sender in the client
inline constexpr Command<int32_t, int32_t, int32_t> CmdInventorySplit{"CmdInventorySplit", 0xD605};
// (fromIndex, toIndex) merge two stacks; no sender in the client
inline constexpr Command<int32_t, int32_t> CmdInventoryMerge{"CmdInventoryMerge", 0xA834};
// (index) move an equipped item back to the inventory
inline constexpr Command<int32_t> CmdUnequip{"CmdUnequip", 0xE9F4};
// (index) use or equip the inventory item
inline constexpr Command<int32_t> CmdUseInventoryItem{"CmdUseInventoryItem", 0x774F};
// (itemName) use an inventory item named by its definition; no sender in the client
inline constexpr Command<std::string> CmdUseInventoryItemByName{"CmdUseInventoryItemByName", 0x9AA2};
// (runeName, place) use a rune on a position; no sender in the client
inline constexpr Command<std::string, Vec2> CmdUseRunePlace{"CmdUseRunePlace", 0x991A};
// (runeName, ni) use a rune on an object; no sender in the client
inline constexpr Command<std::string, ObjectRef> CmdUseRuneTarget{"CmdUseRuneTarget", 0x6E85};
// (runeName) use the rune of the rune quick slot
inline constexpr Command<std::string> CmdUseRune{"CmdUseRune", 0xC155};
// drink a health potion
inline constexpr Command<> CmdUseHealthPotion{"CmdUseHealthPotion", 0x2B62};
// drink a mana potion
inline constexpr Command<> CmdUseManaPotion{"CmdUseManaPotion", 0xB0CD};
// (inventoryIndex, equipmentIndex) swap an inventory item with an equipment slot; no sender in the client
inline constexpr Command<int32_t, int32_t> CmdSwapInventoryEquip{"CmdSwapInventoryEquip", 0x0B69};
// (equipmentIndex, inventoryIndex) merge an inventory stack into an equipment slot; no sender in the client
inline constexpr Command<int32_t, int32_t> CmdMergeInventoryEquip{"CmdMergeInventoryEquip", 0x756E};
// (equipmentIndex, inventoryIndex) merge an equipment stack into an inventory slot; no sender in the client
inline constexpr Command<int32_t, int32_t> CmdMergeEquipInventory{"CmdMergeEquipInventory", 0xBF96};
// (skillIndex) cast the skill at that index
inline constexpr Command<int32_t> CmdUseSkill{"CmdUseSkill", 0x9991};
// (index, amount) sell to the NPC merchant
inline constexpr Command<int32_t, int32_t> CmdSellItem{"CmdSellItem", 0x0D8B};
// (index, amount) buy from the NPC merchant
inline constexpr Command<int32_t, int32_t> CmdBuyItem{"CmdBuyItem", 0xF4A1};
// (index) unlock the inventory item
inline constexpr Command<int32_t> CmdUnlockItem{"CmdUnlockItem", 0x38FE};
// buy a bank slot
inline constexpr Command<> CmdBuyBankSlot{"CmdBuyBankSlot", 0x872C};
// buy online training
inline constexpr Command<> CmdBuyOnlineTraining{"CmdBuyOnlineTraining", 0x4F9F};
// start online training
inline constexpr Command<> CmdActiveOnlineTraining{"CmdActiveOnlineTraining", 0xBE69};
// (token) link the guest account to a sign-in ID token
inline constexpr Command<std::string> CmdLinkAccount{"CmdLinkAccount", 0x5D23};
// buy a guild member slot
inline constexpr Command<> CmdBuyGuildSlot{"CmdBuyGuildSlot", 0x0D21};
// (petName) change a pet's bonus
inline constexpr Command<std::string> CmdBuySwitchPetBonus{"CmdBuySwitchPetBonus", 0x719C};
// (petName) change a pet's bonus with a ticket
inline constexpr Command<std::string> CmdBuySwitchPetBonusTicket{"CmdBuySwitchPetBonusTicket", 0xB4B0};
// buy a bank slot with tickets
inline constexpr Command<> CmdBuyBankSlotWithTickets{"CmdBuyBankSlotWithTickets", 0x00D7};
// (type, hornIndex) finish a running craft at once
inline constexpr Command<CraftType, uint8_t> CmdBuyInstantCraft{"CmdBuyInstantCraft", 0x0C0C};
// buy a rename
inline constexpr Command<> CmdBuyRename{"CmdBuyRename", 0x8F50};
// buy tickets
inline constexpr Command<> CmdBuyTickets{"CmdBuyTickets", 0x05B7};
// buy a rename with tickets
inline constexpr Command<> CmdBuyRenameWithTickets{"CmdBuyRenameWithTickets", 0x3A33};
// buy VIP time
inline constexpr Command<> CmdBuyVIP{"CmdBuyVIP", 0x7CED};
// buy 30 days of VIP
inline constexpr Command<> CmdBuyVIP30{"CmdBuyVIP30", 0x150A};
// buy VIP time with tickets
inline constexpr Command<> CmdBuyVIPWithTickets{"CmdBuyVIPWithTickets", 0x9876};
// (newGrade) buy a name colour grade
inline constexpr Command<uint8_t> CmdBuyNameColor{"CmdBuyNameColor", 0xB403};
// switch PvP on
inline constexpr Command<> CmdActivePvp{"CmdActivePvp", 0xC830};
// (select, index) set one colour slot of the outfit to a palette index
inline constexpr Command<uint8_t, uint8_t> CmdUpdateColor{"CmdUpdateColor", 0x158A};
// (value) set the PvP state
inline constexpr Command<uint8_t> CmdChangePvpStateValue{"CmdChangePvpStateValue", 0xC0A5};
// toggle the PvP state
inline constexpr Command<> CmdChangePvpState{"CmdChangePvpState", 0xAB8D};
// (nameVisual) equip an owned outfit piece, or buy it
inline constexpr Command<std::string> CmdEquipOfBuyVisual{"CmdEquipOfBuyVisual", 0xE52D};
// (nameVisual) take off an outfit piece
inline constexpr Command<std::string> CmdUnEquipVisual{"CmdUnEquipVisual", 0xACFF};
// take off the costume
inline constexpr Command<> CmdUnEquipCostume{"CmdUnEquipCostume", 0x887F};
// (nameVisual) buy an outfit piece with a ticket
inline constexpr Command<std::string> CmdBuyVisualWithTicket{"CmdBuyVisualWithTicket", 0x18DE};
// buy a stall slot
inline constexpr Command<> CmdBuyMerchantSlot{"CmdBuyMerchantSlot", 0xE138};
// (position) set the aimed position for the next spell or rune
inline constexpr Command<Vec2> CmdSetPosSelect{"CmdSetPosSelect", 0x4F56};
// (indexOffset) cast the spell at that slot offset
inline constexpr Command<int32_t> CmdUseSpell{"CmdUseSpell", 0x8C28};
// (newName) rename the character
inline constexpr Command<std::string> CmdRename{"CmdRename", 0x2CCE};
// teleport through the NPC in dialogue
inline constexpr Command<> CmdNpcTeleport{"CmdNpcTeleport", 0x5E58};
// (otherId) ask that player to trade
inline constexpr Command<uint32_t> CmdTradeRequestSend{"CmdTradeRequestSend", 0xBCF1};
// accept the pending trade request
inline constexpr Command<> CmdTradeRequestAccept{"CmdTradeRequestAccept", 0x8C29};
// decline the pending trade request
inline constexpr Command<> CmdTradeRequestDecline{"CmdTradeRequestDecline", 0x1257};
// cancel the trade
inline constexpr Command<> CmdTradeCancel{"CmdTradeCancel", 0x8DAA};
// lock the own offer
inline constexpr Command<> CmdTradeOfferLock{"CmdTradeOfferLock", 0x79D9};
// (amount) offer gold in the trade
inline constexpr Command<int64_t> CmdTradeOfferGold{"CmdTradeOfferGold", 0xB7A0};
// (amount) offer gems in the trade
inline constexpr Command<int64_t> CmdTradeOfferGem{"CmdTradeOfferGem", 0xC0D5};
// unlock the own offer
inline constexpr Command<> CmdTradeCancelLock{"CmdTradeCancelLock", 0x23B5};
// (inventoryIndex, amount, offerIndex) put an inventory item into an offer slot; no sender in the client
inline constexpr Command<int32_t, int32_t, int32_t> CmdTradeOfferItem{"CmdTradeOfferItem", 0x9472};
// (offerIndex) take an item out of the offer
inline constexpr Command<int32_t> CmdUntradeItem{"CmdUntradeItem", 0x871B};
// (inventoryIndex, amount) offer that many of an inventory slot
inline constexpr Command<int32_t, int32_t> CmdTradeOfferItemInventory{"CmdTradeOfferItemInventory", 0x4349};
// (offerIndex) empty an offer slot; no sender in the client
inline constexpr Command<int32_t> CmdTradeOfferItemClear{"CmdTradeOfferItemClear", 0x7B7F};
// accept the locked offers
inline constexpr Command<> CmdTradeOfferAccept{"CmdTradeOfferAccept", 0xFF36};
// disband the own guild
inline constexpr Command<> CmdGuildDestroy{"CmdGuildDestroy", 0xB9FD};
// leave the guild
inline constexpr Command<> CmdGuildLeave{"CmdGuildLeave", 0xA5FA};
// (memberId) remove a guild member
inline constexpr Command<uint32_t> CmdGuildKick{"CmdGuildKick", 0xB795};
// (memberId) promote a guild member
inline constexpr Command<uint32_t> CmdGuildPromote{"CmdGuildPromote", 0x2597};
// (memberId) demote a guild member
inline constexpr Command<uint32_t> CmdGuildDemote{"CmdGuildDemote", 0x9407};
// (notice) set the guild notice; no sender in the client
inline constexpr Command<std::string> CmdSetGuildNotice{"CmdSetGuildNotice", 0xE6C3};
// end the guild; no sender in the client
inline constexpr Command<> CmdTerminateGuild{"CmdTerminateGuild", 0xF788};
// (guildName) found a guild with that name
inline constexpr Command<std::string> CmdCreateGuild{"CmdCreateGuild", 0xE11F};
// revive
inline constexpr Command<> CmdRevive{"CmdRevive", 0x8F0B};
// respawn
inline constexpr Command<> CmdRespawn{"CmdRespawn", 0xD4D4};
// (otherId) invite that player to the party
inline constexpr Command<uint32_t> CmdPartyInvite{"CmdPartyInvite", 0x12DF};
// (otherId) invite that player to the guild
inline constexpr Command<uint32_t> CmdGuildInvite{"CmdGuildInvite", 0x0BF2};
// accept the pending guild invitation
inline constexpr Command<> CmdGuildInviteAccept{"CmdGuildInviteAccept", 0xC7F0};
// accept the pending party invitation
inline constexpr Command<> CmdPartyInviteAccept{"CmdPartyInviteAccept", 0x01A3};
// decline the pending party invitation
inline constexpr Command<> CmdPartyInviteDecline{"CmdPartyInviteDecline", 0x4C1D};
// decline the pending guild invitation
inline constexpr Command<> CmdGuildInviteDecline{"CmdGuildInviteDecline", 0x4F70};
// (idMember) withdraw an invitation sent to that player
inline constexpr Command<uint32_t> CmdPartyInviteCancel{"CmdPartyInviteCancel", 0xA485};
// (member) remove a member from the party
inline constexpr Command<uint32_t> CmdPartyKick{"CmdPartyKick", 0x95C2};
// leave the party
inline constexpr Command<> CmdPartyLeave{"CmdPartyLeave", 0x9FA7};
// confirm leaving the party
inline constexpr Command<> CmdPartySureLeave{"CmdPartySureLeave", 0xEA52};
// (idPlayer) confirm removing that member
inline constexpr Command<uint32_t> CmdPartySureLeaveMember{"CmdPartySureLeaveMember", 0x22AE};
// break up the party
inline constexpr Command<> CmdPartyDismiss{"CmdPartyDismiss", 0xAAFA};
// (value) switch experience sharing
inline constexpr Command<bool> CmdPartySetExperienceShare{"CmdPartySetExperienceShare", 0xEF7C};
// (ni) target that object
inline constexpr Command<ObjectRef> CmdSetTarget{"CmdSetTarget", 0x1902};
// clear the target; no sender in the client
inline constexpr Command<> CmdSetUntarget{"CmdSetUntarget", 0x2118};
// (point) walk to the neighbouring cell chosen by joystick or keys
inline constexpr Command<Vec2> CmdSetJoystickDest{"CmdSetJoystickDest", 0x460E};
// (point) walk to the tapped point
inline constexpr Command<Vec2> CmdSetNewDestination{"CmdSetNewDestination", 0x56FE};
// (id) follow that player
inline constexpr Command<uint32_t> CmdFollow{"CmdFollow", 0x25F3};
// (direction) walk in a joystick direction; no sender in the client
inline constexpr Command<Vec2> CmdSetNewDestinationJoystick{"CmdSetNewDestinationJoystick", 0xE622};
// (chooseClass) switch the fighting class
inline constexpr Command<uint8_t> CmdSetClass{"CmdSetClass", 0x497F};
// (ni) open that chest; no sender in the client
inline constexpr Command<ObjectRef> CmdChestOpen{"CmdChestOpen", 0xE15A};
// sort the inventory
inline constexpr Command<> CmdSortInventory{"CmdSortInventory", 0x1B4A};
// (index, amount) move that many from the bank to the inventory
inline constexpr Command<int32_t, int32_t> CmdBankToInventory{"CmdBankToInventory", 0x8995};
// (index, amount) move that many from the inventory to the bank
inline constexpr Command<int32_t, int32_t> CmdInventoryToBank{"CmdInventoryToBank", 0xE647};
// sort the bank
inline constexpr Command<> CmdSortInventoryBank{"CmdSortInventoryBank", 0x2226};
// (index) announce the platform code when the local player starts
inline constexpr Command<int32_t> CmdPlayerInitOnPlatform{"CmdPlayerInitOnPlatform", 0x132A};
// sent when the local player starts, after the platform code
inline constexpr Command<> CmdPlayerInit{"CmdPlayerInit", 0x0FC7};
// (category, value) set the hue of one appearance category (skin, head or armour) from the character preview
inline constexpr Command<std::string, int32_t> CmdUpdateHue{"CmdUpdateHue", 0x6BF0};
// (index, price) put that inventory item up for auction at that price
inline constexpr Command<int32_t, uint32_t> CmdAddItemToAuctionHouse{"CmdAddItemToAuctionHouse", 0x145D};
// (index, amount, gold, coins) put that many of an inventory slot in the own stall for gold and gems
inline constexpr Command<int32_t, int32_t, int64_t, int64_t> CmdAddItemToMerchant{"CmdAddItemToMerchant",
                                                                                  0xEBC3};
// (index) take an item out of the own stall
inline constexpr Command<int32_t> CmdRemoveItemMerchant{"CmdRemoveItemMerchant", 0x0E26};
// (index, playerId) buy from another player's stall
inline constexpr Command<int32_t, uint32_t> CmdBuyItemMerchant{"CmdBuyItemMerchant", 0x7992};
// (index, playerId) buy from a rented market place
inline constexpr Command<int32_t, uint32_t> CmdBuyItemMerchantPlace{"CmdBuyItemMerchantPlace", 0x4D61};
// (index, price) ask for the auction tax of a planned sale
inline constexpr Command<int32_t, uint32_t> CmdCalculateTaxToSellToAuctionHouse{
    "CmdCalculateTaxToSellToAuctionHouse", 0xE685};
// ask for the auction-house offers
inline constexpr Command<> CmdAuctionHouseItems{"CmdAuctionHouseItems", 0x824F};
// (id) buy that auction offer
inline constexpr Command<uint32_t> CmdBuyItemAuctionHouse{"CmdBuyItemAuctionHouse", 0x5898};
// (index, time) rent a market place for a time
inline constexpr Command<int32_t, int32_t> CmdBuyMerchantPlace{"CmdBuyMerchantPlace", 0x5057};
// (playerId) add that player as a friend
inline constexpr Command<uint32_t> CmdAddFriend{"CmdAddFriend", 0x390F};
// buy friend slots
inline constexpr Command<> CmdBuyFriendSlots{"CmdBuyFriendSlots", 0x6987};
// buy a friend slot with tickets
inline constexpr Command<> CmdBuyFriendSlotWithTickets{"CmdBuyFriendSlotWithTickets", 0x04F5};
// (playerId) remove that friend
inline constexpr Command<uint32_t> CmdRemoveFriend{"CmdRemoveFriend", 0x8502};
// (isWriting) show or hide the typing marker over the character
inline constexpr Command<bool> CmdWriting{"CmdWriting", 0xCAFF};
// (index, amount) recycle that many of an inventory slot
inline constexpr Command<int32_t, int32_t> CmdRecycleItem{"CmdRecycleItem", 0xDC74};
// (index) upgrade the inventory item
inline constexpr Command<int32_t> CmdUpgradeItem{"CmdUpgradeItem", 0xDC8C};
// sprint
inline constexpr Command<> CmdSprint{"CmdSprint", 0x7A90};
// (petName) craft that pet
inline constexpr Command<std::string> CmdCraftPet{"CmdCraftPet", 0x0C4D};
// (mountName) mount or dismount that mount
inline constexpr Command<std::string> CmdMount{"CmdMount", 0xBCDD};
// (mountName) buy that mount
inline constexpr Command<std::string> CmdBuyMount{"CmdBuyMount", 0x4B79};
// (petName) call that pet
inline constexpr Command<std::string> CmdSpawntPet{"CmdSpawntPet", 0xCCD0};
// send the pet away
inline constexpr Command<> CmdUnSpawntPet{"CmdUnSpawntPet", 0x5C59};
// (recipeName) craft that recipe
inline constexpr Command<std::string> CmdCraftRecipe{"CmdCraftRecipe", 0x00C8};
// (type, hornIndex, index) start a craft in a horn slot
inline constexpr Command<CraftType, int32_t, int32_t> CmdCraft{"CmdCraft", 0xD96C};
// (index, switchClass) switch an inventory item to another class
inline constexpr Command<int32_t, int32_t> CmdSwitch{"CmdSwitch", 0xC53C};
// (type, hornIndex) collect a finished craft from a horn slot
inline constexpr Command<CraftType, int32_t> CmdCraftWithDraw{"CmdCraftWithDraw", 0x1F95};
// (goldDeposit) deposit gold in the vault
inline constexpr Command<int64_t> CmdDepositGold{"CmdDepositGold", 0x429C};
// (goldWithdraw) withdraw gold from the vault
inline constexpr Command<int64_t> CmdWithdrawGold{"CmdWithdrawGold", 0x5C12};
// claim the reward of a watched advert; no sender in the client
inline constexpr Command<> CmdGetAdsReward{"CmdGetAdsReward", 0x3E3F};
// (time) buy stall time
inline constexpr Command<uint8_t> CmdBuyStore{"CmdBuyStore", 0x0DDA};
// (time, gems) buy offline training time, with gems or gold
inline constexpr Command<uint8_t, bool> CmdBuyTraining{"CmdBuyTraining", 0xD35E};
// (manapot, nb, castleOwner) buy potions (health or mana, count, castle-owner price)
inline constexpr Command<bool, int32_t, bool> CmdBuyPotion{"CmdBuyPotion", 0x8CE2};
// (index) bet on a racer
inline constexpr Command<int32_t> CmdBet{"CmdBet", 0xBD4E};
// (index) show an emoji over the character
inline constexpr Command<int32_t> CmdEmoji{"CmdEmoji", 0xE183};
// sent by the rate button
inline constexpr Command<> CmdRate{"CmdRate", 0x2516};
// sent by the follow button
inline constexpr Command<> CmdFollowButton{"CmdFollow", 0xAA67};
// (idQuest) take that quest
inline constexpr Command<uint16_t> CmdTakeQuest{"CmdTakeQuest", 0xFC8D};
// (title) wear that title (empty takes it off)
inline constexpr Command<std::string> CmdEquipTitle{"CmdEquipTitle", 0x0144};
// (nameQuest) hand in that quest
inline constexpr Command<uint16_t> CmdFinishQuest{"CmdFinishQuest", 0xAD59};
// (index) spin the prize wheel
inline constexpr Command<int32_t> CmdRoulette{"CmdRoulette", 0xC9FB};
// claim the daily reward
inline constexpr Command<> CmdGetDailyReward{"CmdGetDailyReward", 0xE6E8};
// delete the account
inline constexpr Command<> CmdDeleteAccount{"CmdDeleteAccount", 0xC2EE};
// bind the special spells to the current class
inline constexpr Command<> CmdChangeSpellClassToCurrent{"CmdChangeSpellClassToCurrent", 0xAECA};
// answer the arena call
inline constexpr Command<> CmdArenaCallAccept{"CmdArenaCallAccept", 0x4ED9};
// join the arena queue
inline constexpr Command<> CmdJoinQueueArena{"CmdJoinQueueArena", 0x8B36};
// (captcha) answer the captcha
inline constexpr Command<std::string> CmdCheckCaptcha{"CmdCheckCaptcha", 0x10FA};
// repair the equipment
inline constexpr Command<> CmdRepair{"CmdRepair", 0x0743};
// (item) run the used-item effect of a usable item's definition on every client
inline constexpr Rpc<Item> RpcUsedItem{"RpcUsedItem", 0x283E};
// (rename) set the object's name to the new character name
inline constexpr Rpc<std::string> RpcRename{"RpcRename", 0x9D03};
// (targetnetid) the pet attacks that object (projectile and attack animation)
inline constexpr Rpc<uint32_t> RpcPetLaunchBullet{"RpcPetLaunchBullet", 0x8965};
// (text) show a speech bubble
inline constexpr Rpc<std::string> RpcSpeak{"RpcSpeak", 0x252F};
// (index) show that emoji over the character
inline constexpr Rpc<int32_t> RpcEmoji{"RpcEmoji", 0xDAF8};
// (anim) fire that animation trigger
inline constexpr Rpc<std::string> RpcLaunchAnim{"RpcLaunchAnim", 0x2B1D};
// (timer) set the PvP timer end
inline constexpr Target<double> TargetPvpTimer{"TargetPvpTimer", 0xDD50};
// (message) show the rename result text
inline constexpr Target<std::string> TargetMessageRename{"TargetMessageRename", 0x4012};
// (pos) place the indicator at that point
inline constexpr Target<Vec2> TargetSetIndicatorViaPosition{"TargetSetIndicatorViaPosition", 0xD745};
// (red, green, blue, message) show a toast in that colour
inline constexpr Target<uint8_t, uint8_t, uint8_t, std::string> TargetSoftPopup{"TargetSoftPopup", 0x4D24};
// (beginRadius, beginPoint, radius, point, speed) animate the battle-royal safe zone
inline constexpr Target<float, Vec2, float, Vec2, float> TargetSetBattleRoyalRedZone{
    "TargetSetBattleRoyalRedZone", 0xCC42};
// (alive, total) show battle-royal survivors and total
inline constexpr Target<int32_t, int32_t> TargetUpdateAliveBR{"TargetUpdateAliveBR", 0x2C27};
// clear the battle-royal safe zone
inline constexpr Target<> TargetResetRedZone{"TargetResetRedZone", 0x10C5};
// (red, green, blue, message) show a notice text in that colour (opaque)
inline constexpr Target<uint8_t, uint8_t, uint8_t, std::string> TargetPopupUp{"TargetPopupUp", 0xE4BF};
// (red, green, blue, message) toast with a trumpet sound
inline constexpr Target<uint8_t, uint8_t, uint8_t, std::string> TargetSoftPopupWithTrumpet{
    "TargetSoftPopupWithTrumpet", 0x1119};
// play the loot sound
inline constexpr Target<> TargetLootSound{"TargetLootSound", 0x7292};
// play the coins sound
inline constexpr Target<> TargetCoinsSound{"TargetCoinsSound", 0xED24};
// (sender, message, grade, channel) add a chat line from the server
inline constexpr Target<std::string, std::string, uint8_t, std::string> TargetAddChatMessage{
    "TargetAddChatMessage", 0x681A};
// record locally that the rating request was made
inline constexpr Target<> TargetTriggerRatePopup{"TargetTriggerRatePopup", 0xB18B};
// (scoreLeaderBoards, forGuild, forLevel) leaderboard rows; the client reads them and does nothing
inline constexpr Target<std::vector<ScoreLeaderBoard>, bool, bool> TargetUpdateLeaderBoard{
    "TargetUpdateLeaderBoard", 0xD1B2};
// (index, price, priceWithTax) open the auction sale confirmation with price and price with tax
inline constexpr Target<int32_t, uint32_t, uint32_t> TargetShowWindowSellToAuctionHouse{
    "TargetShowWindowSellToAuctionHouse", 0x6D07};
// (itemsAuctionHouse) append auction offers to the buy window
inline constexpr Target<std::vector<ItemAuctionHouse>> TargetAddAuctionHouseItems{
    "TargetAddAuctionHouseItems", 0x8C27};
// empty the buy window's offers
inline constexpr Target<> TargetCleanAuctionHouseItems{"TargetCleanAuctionHouseItems", 0x9A91};
// (indicatorPoint) place the indicator at that point when the target is an NPC
inline constexpr Target<Vec2> TargetSetIndicator{"TargetSetIndicator", 0xE7F6};
// forget the sign-in token and disconnect
inline constexpr Target<> TargetKickByServer{"TargetKickByServer", 0x7397};
// (message, r, g, b) add a line to the loot feed
inline constexpr Target<std::string, uint8_t, uint8_t, uint8_t> TargetMsgLoot{"TargetMsgLoot", 0x045D};
// (itemSlot) add a looted item to the loot feed
inline constexpr Target<ItemSlot> TargetAddLoot{"TargetAddLoot", 0xCF83};
// (index) spin the prize wheel to that index
inline constexpr Target<int32_t> TargetLaunchRoulette{"TargetLaunchRoulette", 0xAD8F};
// raise the arena call
inline constexpr Target<> TargetArenaCall{"TargetArenaCall", 0x15D0};
// close the arena call
inline constexpr Target<> TargetCallFailed{"TargetCallFailed", 0xF7B2};
// (serverIP) switch to the server at that address
inline constexpr Target<std::string> TargetSwitchServer{"TargetSwitchServer", 0x3B34};
// switch back to the previous server
inline constexpr Target<> TargetSwitchServerBack{"TargetSwitchServerBack", 0x3F55};
// (captcha) open the captcha with 60 seconds
inline constexpr Target<std::string> TargetOpenBotChecker{"TargetOpenBotChecker", 0x3853};
// open the permanent-death notice
inline constexpr Target<> TargetOpenPermaDeathPanel{"TargetOpenPermaDeathPanel", 0xB162};

/// Every row above, in registration order.
inline constexpr CallInfo kPlayerCalls[] = {
    InfoOf(CmdDropItemFromInventory),
    InfoOf(CmdDropItemFromEquipment),
    InfoOf(CmdItemPickup),
    InfoOf(CmdMsgDeleteItems),
    InfoOf(CmdTakeLootItem),
    InfoOf(CmdSwapInventoryInventory),
    InfoOf(CmdInventorySplit),
    InfoOf(CmdInventoryMerge),
    InfoOf(CmdUnequip),
    InfoOf(CmdUseInventoryItem),
    InfoOf(CmdUseInventoryItemByName),
    InfoOf(CmdUseRunePlace),
    InfoOf(CmdUseRuneTarget),
    InfoOf(CmdUseRune),
    InfoOf(CmdUseHealthPotion),
    InfoOf(CmdUseManaPotion),
    InfoOf(CmdSwapInventoryEquip),
    InfoOf(CmdMergeInventoryEquip),
    InfoOf(CmdMergeEquipInventory),
    InfoOf(CmdUseSkill),
    InfoOf(CmdSellItem),
    InfoOf(CmdBuyItem),
    InfoOf(CmdUnlockItem),
    InfoOf(CmdBuyBankSlot),
    InfoOf(CmdBuyOnlineTraining),
    InfoOf(CmdActiveOnlineTraining),
    InfoOf(CmdLinkAccount),
    InfoOf(CmdBuyGuildSlot),
    InfoOf(CmdBuySwitchPetBonus),
    InfoOf(CmdBuySwitchPetBonusTicket),
    InfoOf(CmdBuyBankSlotWithTickets),
    InfoOf(CmdBuyInstantCraft),
    InfoOf(CmdBuyRename),
    InfoOf(CmdBuyTickets),
    InfoOf(CmdBuyRenameWithTickets),
    InfoOf(CmdBuyVIP),
    InfoOf(CmdBuyVIP30),
    InfoOf(CmdBuyVIPWithTickets),
    InfoOf(CmdBuyNameColor),
    InfoOf(CmdActivePvp),
    InfoOf(CmdUpdateColor),
    InfoOf(CmdChangePvpStateValue),
    InfoOf(CmdChangePvpState),
    InfoOf(CmdEquipOfBuyVisual),
    InfoOf(CmdUnEquipVisual),
    InfoOf(CmdUnEquipCostume),
    InfoOf(CmdBuyVisualWithTicket),
    InfoOf(CmdBuyMerchantSlot),
    InfoOf(CmdSetPosSelect),
    InfoOf(CmdUseSpell),
    InfoOf(CmdRename),
    InfoOf(CmdNpcTeleport),
    InfoOf(CmdTradeRequestSend),
    InfoOf(CmdTradeRequestAccept),
    InfoOf(CmdTradeRequestDecline),
    InfoOf(CmdTradeCancel),
    InfoOf(CmdTradeOfferLock),
    InfoOf(CmdTradeOfferGold),
    InfoOf(CmdTradeOfferGem),
    InfoOf(CmdTradeCancelLock),
    InfoOf(CmdTradeOfferItem),
    InfoOf(CmdUntradeItem),
    InfoOf(CmdTradeOfferItemInventory),
    InfoOf(CmdTradeOfferItemClear),
    InfoOf(CmdTradeOfferAccept),
    InfoOf(CmdGuildDestroy),
    InfoOf(CmdGuildLeave),
    InfoOf(CmdGuildKick),
    InfoOf(CmdGuildPromote),
    InfoOf(CmdGuildDemote),
    InfoOf(CmdSetGuildNotice),
    InfoOf(CmdTerminateGuild),
    InfoOf(CmdCreateGuild),
    InfoOf(CmdRevive),
    InfoOf(CmdRespawn),
    InfoOf(CmdPartyInvite),
    InfoOf(CmdGuildInvite),
    InfoOf(CmdGuildInviteAccept),
    InfoOf(CmdPartyInviteAccept),
    InfoOf(CmdPartyInviteDecline),
    InfoOf(CmdGuildInviteDecline),
    InfoOf(CmdPartyInviteCancel),
    InfoOf(CmdPartyKick),
    InfoOf(CmdPartyLeave),
    InfoOf(CmdPartySureLeave),
    InfoOf(CmdPartySureLeaveMember),
    InfoOf(CmdPartyDismiss),
    InfoOf(CmdPartySetExperienceShare),
    InfoOf(CmdSetTarget),
    InfoOf(CmdSetUntarget),
    InfoOf(CmdSetJoystickDest),
    InfoOf(CmdSetNewDestination),
    InfoOf(CmdFollow),
    InfoOf(CmdSetNewDestinationJoystick),
    InfoOf(CmdSetClass),
    InfoOf(CmdChestOpen),
    InfoOf(CmdSortInventory),
    InfoOf(CmdBankToInventory),
    InfoOf(CmdInventoryToBank),
    InfoOf(CmdSortInventoryBank),
    InfoOf(CmdPlayerInitOnPlatform),
    InfoOf(CmdPlayerInit),
    InfoOf(CmdUpdateHue),
    InfoOf(CmdAddItemToAuctionHouse),
    InfoOf(CmdAddItemToMerchant),
    InfoOf(CmdRemoveItemMerchant),
    InfoOf(CmdBuyItemMerchant),
    InfoOf(CmdBuyItemMerchantPlace),
    InfoOf(CmdCalculateTaxToSellToAuctionHouse),
    InfoOf(CmdAuctionHouseItems),
    InfoOf(CmdBuyItemAuctionHouse),
    InfoOf(CmdBuyMerchantPlace),
    InfoOf(CmdAddFriend),
    InfoOf(CmdBuyFriendSlots),
    InfoOf(CmdBuyFriendSlotWithTickets),
    InfoOf(CmdRemoveFriend),
    InfoOf(CmdWriting),
    InfoOf(CmdRecycleItem),
    InfoOf(CmdUpgradeItem),
    InfoOf(CmdSprint),
    InfoOf(CmdCraftPet),
    InfoOf(CmdMount),
    InfoOf(CmdBuyMount),
    InfoOf(CmdSpawntPet),
    InfoOf(CmdUnSpawntPet),
    InfoOf(CmdCraftRecipe),
    InfoOf(CmdCraft),
    InfoOf(CmdSwitch),
    InfoOf(CmdCraftWithDraw),
    InfoOf(CmdDepositGold),
    InfoOf(CmdWithdrawGold),
    InfoOf(CmdGetAdsReward),
    InfoOf(CmdBuyStore),
    InfoOf(CmdBuyTraining),
    InfoOf(CmdBuyPotion),
    InfoOf(CmdBet),
    InfoOf(CmdEmoji),
    InfoOf(CmdRate),
    InfoOf(CmdFollowButton),
    InfoOf(CmdTakeQuest),
    InfoOf(CmdEquipTitle),
    InfoOf(CmdFinishQuest),
    InfoOf(CmdRoulette),
    InfoOf(CmdGetDailyReward),
    InfoOf(CmdDeleteAccount),
    InfoOf(CmdChangeSpellClassToCurrent),
    InfoOf(CmdArenaCallAccept),
    InfoOf(CmdJoinQueueArena),
    InfoOf(CmdCheckCaptcha),
    InfoOf(CmdRepair),
    InfoOf(RpcUsedItem),
    InfoOf(RpcRename),
    InfoOf(RpcPetLaunchBullet),
    InfoOf(RpcSpeak),
    InfoOf(RpcEmoji),
    InfoOf(RpcLaunchAnim),
    InfoOf(TargetPvpTimer),
    InfoOf(TargetMessageRename),
    InfoOf(TargetSetIndicatorViaPosition),
    InfoOf(TargetSoftPopup),
    InfoOf(TargetSetBattleRoyalRedZone),
    InfoOf(TargetUpdateAliveBR),
    InfoOf(TargetResetRedZone),
    InfoOf(TargetPopupUp),
    InfoOf(TargetSoftPopupWithTrumpet),
    InfoOf(TargetLootSound),
    InfoOf(TargetCoinsSound),
    InfoOf(TargetAddChatMessage),
    InfoOf(TargetTriggerRatePopup),
    InfoOf(TargetUpdateLeaderBoard),
    InfoOf(TargetShowWindowSellToAuctionHouse),
    InfoOf(TargetAddAuctionHouseItems),
    InfoOf(TargetCleanAuctionHouseItems),
    InfoOf(TargetSetIndicator),
    InfoOf(TargetKickByServer),
    InfoOf(TargetMsgLoot),
    InfoOf(TargetAddLoot),
    InfoOf(TargetLaunchRoulette),
    InfoOf(TargetArenaCall),
    InfoOf(TargetCallFailed),
    InfoOf(TargetSwitchServer),
    InfoOf(TargetSwitchServerBack),
    InfoOf(TargetOpenBotChecker),
    InfoOf(TargetOpenPermaDeathPanel),
};

}  // namespace ambrel
