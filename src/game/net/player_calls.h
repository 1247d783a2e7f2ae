// The remote calls of the player object, in the order the player registers them: its commands, then its
// broadcast calls, then its owner calls. Each row is the call's name, argument types and fixed id, listed
// once; the named rows and the registration-order table both follow from that list. The bodies are
// registered by the features that own them. Rows only: nothing here sends or handles.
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

// The rows, once: each is the call's kind, name, fixed id and argument types, under what it does.
// CALL_AS is a call that shares its name with another (an overload) and so gives its name apart.
#define AMBREL_PLAYER_CALLS(CALL, CALL_AS)                                                                   \
  /* (index, amount) drop that many of an inventory slot on the ground */                                    \
  CALL(Command, CmdDropItemFromInventory, 0x0EEA, int32_t, int32_t)                                          \
  /* (index) drop an equipped item on the ground */                                                          \
  CALL(Command, CmdDropItemFromEquipment, 0xB7BF, int32_t)                                                   \
  /* (ni) pick up the item drop */                                                                           \
  CALL(Command, CmdItemPickup, 0x51E8, ObjectRef)                                                            \
  /* delete every stored item drop lying on the ground (administration); no sender in the client */          \
  CALL(Command, CmdMsgDeleteItems, 0xB78A)                                                                   \
  /* (index) take one item from the inventory of the dead targeted monster; no sender in the client */       \
  CALL(Command, CmdTakeLootItem, 0x1789, int32_t)                                                            \
  /* (fromIndex, toIndex) swap two inventory slots; no sender in the client */                               \
  CALL(Command, CmdSwapInventoryInventory, 0xB4BD, int32_t, int32_t)                                         \
  /* (fromIndex, toIndex, number) split a stack into another slot; no sender in the client */                \
  CALL(Command, CmdInventorySplit, 0xD605, int32_t, int32_t, int32_t)                                        \
  /* (fromIndex, toIndex) merge two stacks; no sender in the client */                                       \
  CALL(Command, CmdInventoryMerge, 0xA834, int32_t, int32_t)                                                 \
  /* (index) move an equipped item back to the inventory */                                                  \
  CALL(Command, CmdUnequip, 0xE9F4, int32_t)                                                                 \
  /* (index) use or equip the inventory item */                                                              \
  CALL(Command, CmdUseInventoryItem, 0x774F, int32_t)                                                        \
  /* (itemName) use an inventory item named by its definition; no sender in the client */                    \
  CALL(Command, CmdUseInventoryItemByName, 0x9AA2, std::string)                                              \
  /* (runeName, place) use a rune on a position; no sender in the client */                                  \
  CALL(Command, CmdUseRunePlace, 0x991A, std::string, Vec2)                                                  \
  /* (runeName, ni) use a rune on an object; no sender in the client */                                      \
  CALL(Command, CmdUseRuneTarget, 0x6E85, std::string, ObjectRef)                                            \
  /* (runeName) use the rune of the rune quick slot */                                                       \
  CALL(Command, CmdUseRune, 0xC155, std::string)                                                             \
  /* drink a health potion */                                                                                \
  CALL(Command, CmdUseHealthPotion, 0x2B62)                                                                  \
  /* drink a mana potion */                                                                                  \
  CALL(Command, CmdUseManaPotion, 0xB0CD)                                                                    \
  /* (inventoryIndex, equipmentIndex) swap an inventory item with an equipment slot; no sender in the client \
   */                                                                                                        \
  CALL(Command, CmdSwapInventoryEquip, 0x0B69, int32_t, int32_t)                                             \
  /* (equipmentIndex, inventoryIndex) merge an inventory stack into an equipment slot; no sender in the      \
   * client */                                                                                               \
  CALL(Command, CmdMergeInventoryEquip, 0x756E, int32_t, int32_t)                                            \
  /* (equipmentIndex, inventoryIndex) merge an equipment stack into an inventory slot; no sender in the      \
   * client */                                                                                               \
  CALL(Command, CmdMergeEquipInventory, 0xBF96, int32_t, int32_t)                                            \
  /* (skillIndex) cast the skill at that index */                                                            \
  CALL(Command, CmdUseSkill, 0x9991, int32_t)                                                                \
  /* (index, amount) sell to the NPC merchant */                                                             \
  CALL(Command, CmdSellItem, 0x0D8B, int32_t, int32_t)                                                       \
  /* (index, amount) buy from the NPC merchant */                                                            \
  CALL(Command, CmdBuyItem, 0xF4A1, int32_t, int32_t)                                                        \
  /* (index) unlock the inventory item */                                                                    \
  CALL(Command, CmdUnlockItem, 0x38FE, int32_t)                                                              \
  /* buy a bank slot */                                                                                      \
  CALL(Command, CmdBuyBankSlot, 0x872C)                                                                      \
  /* buy online training */                                                                                  \
  CALL(Command, CmdBuyOnlineTraining, 0x4F9F)                                                                \
  /* start online training */                                                                                \
  CALL(Command, CmdActiveOnlineTraining, 0xBE69)                                                             \
  /* (token) link the guest account to a sign-in ID token */                                                 \
  CALL(Command, CmdLinkAccount, 0x5D23, std::string)                                                         \
  /* buy a guild member slot */                                                                              \
  CALL(Command, CmdBuyGuildSlot, 0x0D21)                                                                     \
  /* (petName) change a pet's bonus */                                                                       \
  CALL(Command, CmdBuySwitchPetBonus, 0x719C, std::string)                                                   \
  /* (petName) change a pet's bonus with a ticket */                                                         \
  CALL(Command, CmdBuySwitchPetBonusTicket, 0xB4B0, std::string)                                             \
  /* buy a bank slot with tickets */                                                                         \
  CALL(Command, CmdBuyBankSlotWithTickets, 0x00D7)                                                           \
  /* (type, hornIndex) finish a running craft at once */                                                     \
  CALL(Command, CmdBuyInstantCraft, 0x0C0C, CraftType, uint8_t)                                              \
  /* buy a rename */                                                                                         \
  CALL(Command, CmdBuyRename, 0x8F50)                                                                        \
  /* buy tickets */                                                                                          \
  CALL(Command, CmdBuyTickets, 0x05B7)                                                                       \
  /* buy a rename with tickets */                                                                            \
  CALL(Command, CmdBuyRenameWithTickets, 0x3A33)                                                             \
  /* buy VIP time */                                                                                         \
  CALL(Command, CmdBuyVIP, 0x7CED)                                                                           \
  /* buy 30 days of VIP */                                                                                   \
  CALL(Command, CmdBuyVIP30, 0x150A)                                                                         \
  /* buy VIP time with tickets */                                                                            \
  CALL(Command, CmdBuyVIPWithTickets, 0x9876)                                                                \
  /* (newGrade) buy a name colour grade */                                                                   \
  CALL(Command, CmdBuyNameColor, 0xB403, uint8_t)                                                            \
  /* switch PvP on */                                                                                        \
  CALL(Command, CmdActivePvp, 0xC830)                                                                        \
  /* (select, index) set one colour slot of the outfit to a palette index */                                 \
  CALL(Command, CmdUpdateColor, 0x158A, uint8_t, uint8_t)                                                    \
  /* (value) set the PvP state */                                                                            \
  CALL(Command, CmdChangePvpStateValue, 0xC0A5, uint8_t)                                                     \
  /* toggle the PvP state */                                                                                 \
  CALL(Command, CmdChangePvpState, 0xAB8D)                                                                   \
  /* (nameVisual) equip an owned outfit piece, or buy it */                                                  \
  CALL(Command, CmdEquipOfBuyVisual, 0xE52D, std::string)                                                    \
  /* (nameVisual) take off an outfit piece */                                                                \
  CALL(Command, CmdUnEquipVisual, 0xACFF, std::string)                                                       \
  /* take off the costume */                                                                                 \
  CALL(Command, CmdUnEquipCostume, 0x887F)                                                                   \
  /* (nameVisual) buy an outfit piece with a ticket */                                                       \
  CALL(Command, CmdBuyVisualWithTicket, 0x18DE, std::string)                                                 \
  /* buy a stall slot */                                                                                     \
  CALL(Command, CmdBuyMerchantSlot, 0xE138)                                                                  \
  /* (position) set the aimed position for the next spell or rune */                                         \
  CALL(Command, CmdSetPosSelect, 0x4F56, Vec2)                                                               \
  /* (indexOffset) cast the spell at that slot offset */                                                     \
  CALL(Command, CmdUseSpell, 0x8C28, int32_t)                                                                \
  /* (newName) rename the character */                                                                       \
  CALL(Command, CmdRename, 0x2CCE, std::string)                                                              \
  /* teleport through the NPC in dialogue */                                                                 \
  CALL(Command, CmdNpcTeleport, 0x5E58)                                                                      \
  /* (otherId) ask that player to trade */                                                                   \
  CALL(Command, CmdTradeRequestSend, 0xBCF1, uint32_t)                                                       \
  /* accept the pending trade request */                                                                     \
  CALL(Command, CmdTradeRequestAccept, 0x8C29)                                                               \
  /* decline the pending trade request */                                                                    \
  CALL(Command, CmdTradeRequestDecline, 0x1257)                                                              \
  /* cancel the trade */                                                                                     \
  CALL(Command, CmdTradeCancel, 0x8DAA)                                                                      \
  /* lock the own offer */                                                                                   \
  CALL(Command, CmdTradeOfferLock, 0x79D9)                                                                   \
  /* (amount) offer gold in the trade */                                                                     \
  CALL(Command, CmdTradeOfferGold, 0xB7A0, int64_t)                                                          \
  /* (amount) offer gems in the trade */                                                                     \
  CALL(Command, CmdTradeOfferGem, 0xC0D5, int64_t)                                                           \
  /* unlock the own offer */                                                                                 \
  CALL(Command, CmdTradeCancelLock, 0x23B5)                                                                  \
  /* (inventoryIndex, amount, offerIndex) put an inventory item into an offer slot; no sender in the client  \
   */                                                                                                        \
  CALL(Command, CmdTradeOfferItem, 0x9472, int32_t, int32_t, int32_t)                                        \
  /* (offerIndex) take an item out of the offer */                                                           \
  CALL(Command, CmdUntradeItem, 0x871B, int32_t)                                                             \
  /* (inventoryIndex, amount) offer that many of an inventory slot */                                        \
  CALL(Command, CmdTradeOfferItemInventory, 0x4349, int32_t, int32_t)                                        \
  /* (offerIndex) empty an offer slot; no sender in the client */                                            \
  CALL(Command, CmdTradeOfferItemClear, 0x7B7F, int32_t)                                                     \
  /* accept the locked offers */                                                                             \
  CALL(Command, CmdTradeOfferAccept, 0xFF36)                                                                 \
  /* disband the own guild */                                                                                \
  CALL(Command, CmdGuildDestroy, 0xB9FD)                                                                     \
  /* leave the guild */                                                                                      \
  CALL(Command, CmdGuildLeave, 0xA5FA)                                                                       \
  /* (memberId) remove a guild member */                                                                     \
  CALL(Command, CmdGuildKick, 0xB795, uint32_t)                                                              \
  /* (memberId) promote a guild member */                                                                    \
  CALL(Command, CmdGuildPromote, 0x2597, uint32_t)                                                           \
  /* (memberId) demote a guild member */                                                                     \
  CALL(Command, CmdGuildDemote, 0x9407, uint32_t)                                                            \
  /* (notice) set the guild notice; no sender in the client */                                               \
  CALL(Command, CmdSetGuildNotice, 0xE6C3, std::string)                                                      \
  /* end the guild; no sender in the client */                                                               \
  CALL(Command, CmdTerminateGuild, 0xF788)                                                                   \
  /* (guildName) found a guild with that name */                                                             \
  CALL(Command, CmdCreateGuild, 0xE11F, std::string)                                                         \
  /* revive */                                                                                               \
  CALL(Command, CmdRevive, 0x8F0B)                                                                           \
  /* respawn */                                                                                              \
  CALL(Command, CmdRespawn, 0xD4D4)                                                                          \
  /* (otherId) invite that player to the party */                                                            \
  CALL(Command, CmdPartyInvite, 0x12DF, uint32_t)                                                            \
  /* (otherId) invite that player to the guild */                                                            \
  CALL(Command, CmdGuildInvite, 0x0BF2, uint32_t)                                                            \
  /* accept the pending guild invitation */                                                                  \
  CALL(Command, CmdGuildInviteAccept, 0xC7F0)                                                                \
  /* accept the pending party invitation */                                                                  \
  CALL(Command, CmdPartyInviteAccept, 0x01A3)                                                                \
  /* decline the pending party invitation */                                                                 \
  CALL(Command, CmdPartyInviteDecline, 0x4C1D)                                                               \
  /* decline the pending guild invitation */                                                                 \
  CALL(Command, CmdGuildInviteDecline, 0x4F70)                                                               \
  /* (idMember) withdraw an invitation sent to that player */                                                \
  CALL(Command, CmdPartyInviteCancel, 0xA485, uint32_t)                                                      \
  /* (member) remove a member from the party */                                                              \
  CALL(Command, CmdPartyKick, 0x95C2, uint32_t)                                                              \
  /* leave the party */                                                                                      \
  CALL(Command, CmdPartyLeave, 0x9FA7)                                                                       \
  /* confirm leaving the party */                                                                            \
  CALL(Command, CmdPartySureLeave, 0xEA52)                                                                   \
  /* (idPlayer) confirm removing that member */                                                              \
  CALL(Command, CmdPartySureLeaveMember, 0x22AE, uint32_t)                                                   \
  /* break up the party */                                                                                   \
  CALL(Command, CmdPartyDismiss, 0xAAFA)                                                                     \
  /* (value) switch experience sharing */                                                                    \
  CALL(Command, CmdPartySetExperienceShare, 0xEF7C, bool)                                                    \
  /* (ni) target that object */                                                                              \
  CALL(Command, CmdSetTarget, 0x1902, ObjectRef)                                                             \
  /* clear the target; no sender in the client */                                                            \
  CALL(Command, CmdSetUntarget, 0x2118)                                                                      \
  /* (point) walk to the neighbouring cell chosen by joystick or keys */                                     \
  CALL(Command, CmdSetJoystickDest, 0x460E, Vec2)                                                            \
  /* (point) walk to the tapped point */                                                                     \
  CALL(Command, CmdSetNewDestination, 0x56FE, Vec2)                                                          \
  /* (id) follow that player */                                                                              \
  CALL(Command, CmdFollow, 0x25F3, uint32_t)                                                                 \
  /* (direction) walk in a joystick direction; no sender in the client */                                    \
  CALL(Command, CmdSetNewDestinationJoystick, 0xE622, Vec2)                                                  \
  /* (chooseClass) switch the fighting class */                                                              \
  CALL(Command, CmdSetClass, 0x497F, uint8_t)                                                                \
  /* (ni) open that chest; no sender in the client */                                                        \
  CALL(Command, CmdChestOpen, 0xE15A, ObjectRef)                                                             \
  /* sort the inventory */                                                                                   \
  CALL(Command, CmdSortInventory, 0x1B4A)                                                                    \
  /* (index, amount) move that many from the bank to the inventory */                                        \
  CALL(Command, CmdBankToInventory, 0x8995, int32_t, int32_t)                                                \
  /* (index, amount) move that many from the inventory to the bank */                                        \
  CALL(Command, CmdInventoryToBank, 0xE647, int32_t, int32_t)                                                \
  /* sort the bank */                                                                                        \
  CALL(Command, CmdSortInventoryBank, 0x2226)                                                                \
  /* (index) announce the platform code when the local player starts */                                      \
  CALL(Command, CmdPlayerInitOnPlatform, 0x132A, int32_t)                                                    \
  /* sent when the local player starts, after the platform code */                                           \
  CALL(Command, CmdPlayerInit, 0x0FC7)                                                                       \
  /* (category, value) set the hue of one appearance category (skin, head or armour) from the character      \
   * preview */                                                                                              \
  CALL(Command, CmdUpdateHue, 0x6BF0, std::string, int32_t)                                                  \
  /* (index, price) put that inventory item up for auction at that price */                                  \
  CALL(Command, CmdAddItemToAuctionHouse, 0x145D, int32_t, uint32_t)                                         \
  /* (index, amount, gold, coins) put that many of an inventory slot in the own stall for gold and gems */   \
  CALL(Command, CmdAddItemToMerchant, 0xEBC3, int32_t, int32_t, int64_t, int64_t)                            \
  /* (index) take an item out of the own stall */                                                            \
  CALL(Command, CmdRemoveItemMerchant, 0x0E26, int32_t)                                                      \
  /* (index, playerId) buy from another player's stall */                                                    \
  CALL(Command, CmdBuyItemMerchant, 0x7992, int32_t, uint32_t)                                               \
  /* (index, playerId) buy from a rented market place */                                                     \
  CALL(Command, CmdBuyItemMerchantPlace, 0x4D61, int32_t, uint32_t)                                          \
  /* (index, price) ask for the auction tax of a planned sale */                                             \
  CALL(Command, CmdCalculateTaxToSellToAuctionHouse, 0xE685, int32_t, uint32_t)                              \
  /* ask for the auction-house offers */                                                                     \
  CALL(Command, CmdAuctionHouseItems, 0x824F)                                                                \
  /* (id) buy that auction offer */                                                                          \
  CALL(Command, CmdBuyItemAuctionHouse, 0x5898, uint32_t)                                                    \
  /* (index, time) rent a market place for a time */                                                         \
  CALL(Command, CmdBuyMerchantPlace, 0x5057, int32_t, int32_t)                                               \
  /* (playerId) add that player as a friend */                                                               \
  CALL(Command, CmdAddFriend, 0x390F, uint32_t)                                                              \
  /* buy friend slots */                                                                                     \
  CALL(Command, CmdBuyFriendSlots, 0x6987)                                                                   \
  /* buy a friend slot with tickets */                                                                       \
  CALL(Command, CmdBuyFriendSlotWithTickets, 0x04F5)                                                         \
  /* (playerId) remove that friend */                                                                        \
  CALL(Command, CmdRemoveFriend, 0x8502, uint32_t)                                                           \
  /* (isWriting) show or hide the typing marker over the character */                                        \
  CALL(Command, CmdWriting, 0xCAFF, bool)                                                                    \
  /* (index, amount) recycle that many of an inventory slot */                                               \
  CALL(Command, CmdRecycleItem, 0xDC74, int32_t, int32_t)                                                    \
  /* (index) upgrade the inventory item */                                                                   \
  CALL(Command, CmdUpgradeItem, 0xDC8C, int32_t)                                                             \
  /* sprint */                                                                                               \
  CALL(Command, CmdSprint, 0x7A90)                                                                           \
  /* (petName) craft that pet */                                                                             \
  CALL(Command, CmdCraftPet, 0x0C4D, std::string)                                                            \
  /* (mountName) mount or dismount that mount */                                                             \
  CALL(Command, CmdMount, 0xBCDD, std::string)                                                               \
  /* (mountName) buy that mount */                                                                           \
  CALL(Command, CmdBuyMount, 0x4B79, std::string)                                                            \
  /* (petName) call that pet */                                                                              \
  CALL(Command, CmdSpawntPet, 0xCCD0, std::string)                                                           \
  /* send the pet away */                                                                                    \
  CALL(Command, CmdUnSpawntPet, 0x5C59)                                                                      \
  /* (recipeName) craft that recipe */                                                                       \
  CALL(Command, CmdCraftRecipe, 0x00C8, std::string)                                                         \
  /* (type, hornIndex, index) start a craft in a horn slot */                                                \
  CALL(Command, CmdCraft, 0xD96C, CraftType, int32_t, int32_t)                                               \
  /* (index, switchClass) switch an inventory item to another class */                                       \
  CALL(Command, CmdSwitch, 0xC53C, int32_t, int32_t)                                                         \
  /* (type, hornIndex) collect a finished craft from a horn slot */                                          \
  CALL(Command, CmdCraftWithDraw, 0x1F95, CraftType, int32_t)                                                \
  /* (goldDeposit) deposit gold in the vault */                                                              \
  CALL(Command, CmdDepositGold, 0x429C, int64_t)                                                             \
  /* (goldWithdraw) withdraw gold from the vault */                                                          \
  CALL(Command, CmdWithdrawGold, 0x5C12, int64_t)                                                            \
  /* claim the reward of a watched advert; no sender in the client */                                        \
  CALL(Command, CmdGetAdsReward, 0x3E3F)                                                                     \
  /* (time) buy stall time */                                                                                \
  CALL(Command, CmdBuyStore, 0x0DDA, uint8_t)                                                                \
  /* (time, gems) buy offline training time, with gems or gold */                                            \
  CALL(Command, CmdBuyTraining, 0xD35E, uint8_t, bool)                                                       \
  /* (manapot, nb, castleOwner) buy potions (health or mana, count, castle-owner price) */                   \
  CALL(Command, CmdBuyPotion, 0x8CE2, bool, int32_t, bool)                                                   \
  /* (index) bet on a racer */                                                                               \
  CALL(Command, CmdBet, 0xBD4E, int32_t)                                                                     \
  /* (index) show an emoji over the character */                                                             \
  CALL(Command, CmdEmoji, 0xE183, int32_t)                                                                   \
  /* sent by the rate button */                                                                              \
  CALL(Command, CmdRate, 0x2516)                                                                             \
  /* sent by the follow button */                                                                            \
  CALL_AS(Command, CmdFollowButton, "CmdFollow", 0xAA67)                                                     \
  /* (idQuest) take that quest */                                                                            \
  CALL(Command, CmdTakeQuest, 0xFC8D, uint16_t)                                                              \
  /* (title) wear that title (empty takes it off) */                                                         \
  CALL(Command, CmdEquipTitle, 0x0144, std::string)                                                          \
  /* (nameQuest) hand in that quest */                                                                       \
  CALL(Command, CmdFinishQuest, 0xAD59, uint16_t)                                                            \
  /* (index) spin the prize wheel */                                                                         \
  CALL(Command, CmdRoulette, 0xC9FB, int32_t)                                                                \
  /* claim the daily reward */                                                                               \
  CALL(Command, CmdGetDailyReward, 0xE6E8)                                                                   \
  /* delete the account */                                                                                   \
  CALL(Command, CmdDeleteAccount, 0xC2EE)                                                                    \
  /* bind the special spells to the current class */                                                         \
  CALL(Command, CmdChangeSpellClassToCurrent, 0xAECA)                                                        \
  /* answer the arena call */                                                                                \
  CALL(Command, CmdArenaCallAccept, 0x4ED9)                                                                  \
  /* join the arena queue */                                                                                 \
  CALL(Command, CmdJoinQueueArena, 0x8B36)                                                                   \
  /* (captcha) answer the captcha */                                                                         \
  CALL(Command, CmdCheckCaptcha, 0x10FA, std::string)                                                        \
  /* repair the equipment */                                                                                 \
  CALL(Command, CmdRepair, 0x0743)                                                                           \
  /* (item) run the used-item effect of a usable item's definition on every client */                        \
  CALL(Rpc, RpcUsedItem, 0x283E, Item)                                                                       \
  /* (rename) set the object's name to the new character name */                                             \
  CALL(Rpc, RpcRename, 0x9D03, std::string)                                                                  \
  /* (targetnetid) the pet attacks that object (projectile and attack animation) */                          \
  CALL(Rpc, RpcPetLaunchBullet, 0x8965, uint32_t)                                                            \
  /* (text) show a speech bubble */                                                                          \
  CALL(Rpc, RpcSpeak, 0x252F, std::string)                                                                   \
  /* (index) show that emoji over the character */                                                           \
  CALL(Rpc, RpcEmoji, 0xDAF8, int32_t)                                                                       \
  /* (anim) fire that animation trigger */                                                                   \
  CALL(Rpc, RpcLaunchAnim, 0x2B1D, std::string)                                                              \
  /* (timer) set the PvP timer end */                                                                        \
  CALL(Target, TargetPvpTimer, 0xDD50, double)                                                               \
  /* (message) show the rename result text */                                                                \
  CALL(Target, TargetMessageRename, 0x4012, std::string)                                                     \
  /* (pos) place the indicator at that point */                                                              \
  CALL(Target, TargetSetIndicatorViaPosition, 0xD745, Vec2)                                                  \
  /* (red, green, blue, message) show a toast in that colour */                                              \
  CALL(Target, TargetSoftPopup, 0x4D24, uint8_t, uint8_t, uint8_t, std::string)                              \
  /* (beginRadius, beginPoint, radius, point, speed) animate the battle-royal safe zone */                   \
  CALL(Target, TargetSetBattleRoyalRedZone, 0xCC42, float, Vec2, float, Vec2, float)                         \
  /* (alive, total) show battle-royal survivors and total */                                                 \
  CALL(Target, TargetUpdateAliveBR, 0x2C27, int32_t, int32_t)                                                \
  /* clear the battle-royal safe zone */                                                                     \
  CALL(Target, TargetResetRedZone, 0x10C5)                                                                   \
  /* (red, green, blue, message) show a notice text in that colour (opaque) */                               \
  CALL(Target, TargetPopupUp, 0xE4BF, uint8_t, uint8_t, uint8_t, std::string)                                \
  /* (red, green, blue, message) toast with a trumpet sound */                                               \
  CALL(Target, TargetSoftPopupWithTrumpet, 0x1119, uint8_t, uint8_t, uint8_t, std::string)                   \
  /* play the loot sound */                                                                                  \
  CALL(Target, TargetLootSound, 0x7292)                                                                      \
  /* play the coins sound */                                                                                 \
  CALL(Target, TargetCoinsSound, 0xED24)                                                                     \
  /* (sender, message, grade, channel) add a chat line from the server */                                    \
  CALL(Target, TargetAddChatMessage, 0x681A, std::string, std::string, uint8_t, std::string)                 \
  /* record locally that the rating request was made */                                                      \
  CALL(Target, TargetTriggerRatePopup, 0xB18B)                                                               \
  /* (scoreLeaderBoards, forGuild, forLevel) leaderboard rows; the client reads them and does nothing */     \
  CALL(Target, TargetUpdateLeaderBoard, 0xD1B2, std::vector<ScoreLeaderBoard>, bool, bool)                   \
  /* (index, price, priceWithTax) open the auction sale confirmation with price and price with tax */        \
  CALL(Target, TargetShowWindowSellToAuctionHouse, 0x6D07, int32_t, uint32_t, uint32_t)                      \
  /* (itemsAuctionHouse) append auction offers to the buy window */                                          \
  CALL(Target, TargetAddAuctionHouseItems, 0x8C27, std::vector<ItemAuctionHouse>)                            \
  /* empty the buy window's offers */                                                                        \
  CALL(Target, TargetCleanAuctionHouseItems, 0x9A91)                                                         \
  /* (indicatorPoint) place the indicator at that point when the target is an NPC */                         \
  CALL(Target, TargetSetIndicator, 0xE7F6, Vec2)                                                             \
  /* forget the sign-in token and disconnect */                                                              \
  CALL(Target, TargetKickByServer, 0x7397)                                                                   \
  /* (message, r, g, b) add a line to the loot feed */                                                       \
  CALL(Target, TargetMsgLoot, 0x045D, std::string, uint8_t, uint8_t, uint8_t)                                \
  /* (itemSlot) add a looted item to the loot feed */                                                        \
  CALL(Target, TargetAddLoot, 0xCF83, ItemSlot)                                                              \
  /* (index) spin the prize wheel to that index */                                                           \
  CALL(Target, TargetLaunchRoulette, 0xAD8F, int32_t)                                                        \
  /* raise the arena call */                                                                                 \
  CALL(Target, TargetArenaCall, 0x15D0)                                                                      \
  /* close the arena call */                                                                                 \
  CALL(Target, TargetCallFailed, 0xF7B2)                                                                     \
  /* (serverIP) switch to the server at that address */                                                      \
  CALL(Target, TargetSwitchServer, 0x3B34, std::string)                                                      \
  /* switch back to the previous server */                                                                   \
  CALL(Target, TargetSwitchServerBack, 0x3F55)                                                               \
  /* (captcha) open the captcha with 60 seconds */                                                           \
  CALL(Target, TargetOpenBotChecker, 0x3853, std::string)                                                    \
  /* open the permanent-death notice */                                                                      \
  CALL(Target, TargetOpenPermaDeathPanel, 0xB162)

#define AMBREL_DECLARE_CALL(Kind, name, id, ...) inline constexpr Kind<__VA_ARGS__> name{#name, id};
#define AMBREL_DECLARE_CALL_AS(Kind, name, wireName, id, ...) \
  inline constexpr Kind<__VA_ARGS__> name{wireName, id};
AMBREL_PLAYER_CALLS(AMBREL_DECLARE_CALL, AMBREL_DECLARE_CALL_AS)
#undef AMBREL_DECLARE_CALL
#undef AMBREL_DECLARE_CALL_AS

/// Every row, in registration order.
#define AMBREL_CALL_INFO(Kind, name, ...) InfoOf(name),
inline constexpr CallInfo kPlayerCalls[] = {AMBREL_PLAYER_CALLS(AMBREL_CALL_INFO, AMBREL_CALL_INFO)};
#undef AMBREL_CALL_INFO

}  // namespace ambrel
