// The townsfolk: an entity that never fights and carries the service flags that the NPC dialogue reads
// to choose which windows it offers. It has no client state of its own and opens no window itself.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/model/entity/entity.h"

namespace ambrel {

class ScriptableItem;
class ScriptableQuest;

/// One article an NPC sells.
struct NpcSaleEntry {
  const ScriptableItem* item = nullptr;
  int32_t amount = 1;
};
BOOST_DESCRIBE_STRUCT(NpcSaleEntry, (), (item, amount))

/// A gossip line in one language.
struct NpcGossip {
  std::string language;
  std::string text;
};
BOOST_DESCRIBE_STRUCT(NpcGossip, (), (language, text))

class Npc : public Entity {
 public:
  std::vector<NpcSaleEntry> saleItems;
  /// The world point talking teleports to; none for an NPC that does not teleport.
  std::optional<Vec2> teleportTo;
  std::vector<const ScriptableQuest*> questList;
  bool onlyCastleOwner = false;
  bool craftManagement = true;
  bool craft = false;
  uint8_t craftIndex = 0;
  bool repairGear = false;
  bool dungeonCraft = false;
  uint8_t dungeonCraftIndex = 0;
  bool craftSwitch = false;
  bool topDef = false, topMelee = false, topDist = false, topMagic = false, topPriest = false, topGem = false,
       topGuild = false, topLvl = false, topPvp = false, topMine = false, topLog = false;
  bool bank = false;
  /// The name of the rented market place this NPC lets; empty for none.
  std::string merchantPlace;
  bool rename = false;
  uint8_t grade = 0;
  bool pvp = false;
  bool patreon = false;
  bool potHealth = false, potMana = false;
  bool snailRace = false;
  bool guild = false;
  bool gossip = false;
  std::vector<NpcGossip> langueGossip;
  std::string gossipSprite;
  bool serverList = false;
  int32_t SmithRecyclelvlMin = -1, SmithRecyclelvlMax = -1;
  int32_t SmithUpdatelvlMin = -1, SmithUpdatelvlMax = -1;
  bool leaderBoardPvpGuild = true, leaderBoardLevel = true;
  bool delivery = false, auctionhouse = false, roulette = false;
  int32_t indexRoulette = -1;
  bool dailyReward = false, subscribeRankedPvp = false;
  /// Where the camera looks while talking; (0, 0) leaves it.
  Vec2 foceCameraPosition{0, 0};

  /// The level a rarity or dungeon craft needs: 150 for each step of its index.
  static constexpr int32_t kCraftLevelPerIndex = 150;
  int32_t craftLevelNeeded() const { return craftIndex * kCraftLevelPerIndex; }
  int32_t dungeonCraftLevelNeeded() const { return dungeonCraftIndex * kCraftLevelPerIndex; }
  /// The gossip text in `language`, else the first one, else empty.
  const std::string& GossipIn(const std::string& language) const;

  EntityKind kind() const override { return EntityKind::Npc; }
  void OnStartServer() override {}
  std::string UpdateServer() override;
  void UpdateClient() override;
  bool CanAttack(const Entity*) const override { return false; }
};
BOOST_DESCRIBE_STRUCT(Npc, (Entity),
                      (saleItems, teleportTo, questList, onlyCastleOwner, craftManagement, craft, craftIndex,
                       repairGear, dungeonCraft, dungeonCraftIndex, craftSwitch, topDef, topMelee, topDist,
                       topMagic, topPriest, topGem, topGuild, topLvl, topPvp, topMine, topLog, bank,
                       merchantPlace, rename, grade, pvp, patreon, potHealth, potMana, snailRace, guild,
                       gossip, langueGossip, gossipSprite, serverList, SmithRecyclelvlMin, SmithRecyclelvlMax,
                       SmithUpdatelvlMin, SmithUpdatelvlMax, leaderBoardPvpGuild, leaderBoardLevel, delivery,
                       auctionhouse, roulette, indexRoulette, dailyReward, subscribeRankedPvp,
                       foceCameraPosition))

}  // namespace ambrel
