// The value records that the features' calls and replicated lists carry: auction offers, progress,
// friends, guild members, party, boards, pets and crafts. Their wire form is their fields in order, so
// fields are never added, removed or reordered here. Plain data: the rules that read them live with
// their features.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/enums.h"
#include "game/model/records.h"

namespace ambrel {

/// An offer of the auction house.
struct ItemAuctionHouse {
  uint32_t id = 0;
  ItemSlot itemSlot;
  uint32_t price = 0;
  std::string owner;
  uint32_t secondEnd = 0;  // whole seconds of network time; 0 for none
};

/// Progress in one achievement.
struct Achievement {
  uint16_t achivementNb = 0;
  uint16_t amount = 0;
  uint8_t level = 0;
};

/// Progress in one quest; the amount may be negative.
struct Quest {
  uint16_t questNb = 0;
  int16_t amount = 0;
};

/// The level and experience of one experience kind.
struct Experience {
  uint32_t level = 0;
  int64_t experience = 0;
};

struct Friend {
  uint32_t id = 0;
  bool online = false;
  std::string name;
};

struct Title {
  std::string name;
};

/// A guild member as the members' list shows it.
struct SoftGuildMember {
  uint32_t id = 0;
  uint32_t rank = 0;  // a GuildRank number
  std::string name;
  bool online = false;
  double lastTimeCo = 0;  // network time of the last connection
};

struct Party {
  int32_t partyId = 0;
  std::vector<uint32_t> members;  // players' ids
  bool shareExperience = false;
  bool shareGold = false;
};

/// A line of a leaderboard.
struct ScoreLeaderBoard {
  uint32_t level = 0;
  std::string name;
};

/// A board of names and levels, in rank order.
struct TopBoard {
  std::vector<std::string> name;
  std::vector<int32_t> lvl;
};

/// A pet or mount owned.
struct PetData {
  std::string namePet;
  int32_t equiped = 0;
  uint32_t level = 0;
  int64_t xp = 0;
  int64_t bonus = 0;  // bit 0 critical chance, 1 defence, 2 health regeneration, 3 mana regeneration
};

/// A craft running in one horn of a crafting station.
struct CraftItemNetworkInfo {
  CraftType type = CraftType::Normal;
  uint8_t hornIndex = 0;
  std::string itemName;
  uint8_t rarety = 0;
  uint8_t rank = 0;
  uint8_t elem = 0;
  uint32_t level = 0;
  double timer = 0;  // network time at which it is done
  int32_t data0 = 0;
};

}  // namespace ambrel
