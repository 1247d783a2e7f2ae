// The player's attack rule, guild and party tests, and the PvP prices: two players in one scene with
// the zones, states, guilds and parties of each case, and creatures of every kind.
#include "game/player/pvp_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/support/bare_player.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

// Sets up two players, or a player and a dummy creature, in a fresh scene and checks what the
// attack rule, the guild and party tests and the price functions answer. The attack table fills in
// zones and the attacker's state first, then lets each row adjust guilds, parties, protection or
// training before Ann tries Bob. The constants are single bits, so a row can join them into one
// zone set. The price table works on one player's level and needs no opponent.
constexpr int32_t kPvp = 1, kGuildPvp = 4, kFriendly = 32, kRanked = 2048, kVillage = 64;

Player& MakePlayer(Scene& scene, const char* name, uint32_t id) {
  Player& player = testing::MakeBarePlayer(scene, name);
  player.id = id;
  return player;
}

/// Ann attacks, Bob is attacked; every case sets what it needs from these defaults.
struct Duel {
  // Declared before the players: members are initialised in this order, and both players are made
  // in this scene.
  Scene scene;
  Player& ann = MakePlayer(scene, "Ann", 1);
  Player& bob = MakePlayer(scene, "Bob", 2);

  // Replaces the whole stored set instead of adding to it, so a row that wants two zones passes
  // them joined: 1 | 2048 gives 2049.
  void Zones(Player& p, int32_t flags) { p._flagArea = static_cast<eZoneType>(flags); }
  void State(Player& p, uint8_t state) { p.owned().pvpState = state; }
  // Makes a new dummy on each call; its `as` field decides which kind of entity the attack rule
  // meets.
  testing::Dummy& Creature(EntityKind kind) {
    auto& dummy = *testing::MakeDummy(scene).GetComponent<testing::Dummy>();
    dummy.as = kind;
    return dummy;
  }
};

TEST(CanAttack, PlayersByZoneStateGuildAndParty) {
  struct Case {
    const char* what;
    int32_t annZones, bobZones;
    uint8_t annState;
    // Runs after the zones and Ann's state are in place, so a row can change anything the other
    // columns set.
    std::function<void(Duel&)> setUp;
    bool expected;
  };
  const auto none = [](Duel&) {};
  const Case cases[] = {
      {"state 3 in a plain PvP zone attacks a player there", kPvp, kPvp, 3, none, true},
      {"state 3 in a plain zone cannot reach a player in a ranked zone", kPvp, kPvp | kRanked, 3, none,
       false},
      {"a victim outside every PvP zone", kPvp, kVillage, 3, none, false},
      {"state 0 in a plain zone never attacks", kPvp, kPvp, 0, none, false},
      {"state 1 never attacks, even in a special zone", kGuildPvp, kPvp, 1, none, false},
      {"in a guild PvP zone the state does not matter", kGuildPvp, kPvp, 0, none, true},
      {"in a friendly zone a victim in a special zone is fair too", kFriendly, kFriendly, 0, none, true},
      {"state 2 against a player-killer", kPvp, kPvp, 2, [](Duel& d) { d.bob.pvpLvl = 1; }, true},
      {"state 2 against its attacker", kPvp, kPvp, 2,
       [](Duel& d) { d.ann.owned().attackersPvp.Set(d.bob.id, 5.0); }, true},
      {"state 2 against anyone else", kPvp, kPvp, 2, none, false},
      {"a party member is spared", kGuildPvp, kPvp, 3,
       [](Duel& d) {
         // The ids 1 and 2 are those the fixture gave Ann and Bob, and both hold party 7. With
         // these zones a lone Ann may attack, so the shared party is what refuses.
         d.ann.party = Party{7, {1, 2}, false, false};
         d.bob.party = Party{7, {1, 2}, false, false};
       },
       false},
      {"the party test needs both in a party", kGuildPvp, kPvp, 3,
       [](Duel& d) {
         // Bob keeps no party, so there is no shared id to compare, even though Ann's member list
         // names him.
         d.ann.party = Party{7, {1, 2}, false, false};
       },
       true},
      {"the same guild in a guild PvP zone is spared", kGuildPvp, kGuildPvp, 3,
       [](Duel& d) {
         // Both stand in the guild PvP zone here, unlike the party rows, where Bob is in a plain
         // one.
         d.ann.guild = std::optional<std::string>("Oaks");
         d.bob.guild = std::optional<std::string>("Oaks");
       },
       false},
      {"another guild in a guild PvP zone is fair", kGuildPvp, kGuildPvp, 3,
       [](Duel& d) {
         d.ann.guild = std::optional<std::string>("Oaks");
         d.bob.guild = std::optional<std::string>("Elms");
       },
       true},
      {"a victim in training", kPvp, kPvp, 3, [](Duel& d) { d.bob.timeEndTraining = 1e9; }, false},
      {"a dead victim fails the entity rule", kPvp, kPvp, 3,
       [](Duel& d) { d.bob._state = std::string("DEAD"); }, false},
      {"a protected account in a PvP zone at state 0", kPvp, kPvp, 3,
       [](Duel& d) { d.bob.pvpProtected = true; }, false},
      {"a protected account at state 1", kGuildPvp, kPvp, 3,
       [](Duel& d) {
         // Ann's guild PvP zone would let her attack at any state but 1, so the refusal comes from
         // Bob's protection and his own state 1.
         d.bob.pvpProtected = true;
         d.State(d.bob, 1);
       },
       false},
      {"a protected account that chose state 2 is fair", kPvp, kPvp, 3,
       [](Duel& d) {
         d.bob.pvpProtected = true;
         // State 2 on the victim lifts the protection; the row with the same zones and Bob's state
         // left alone is refused.
         d.State(d.bob, 2);
       },
       true},
      {"protection holds only in a plain PvP zone", kGuildPvp, kGuildPvp, 3,
       [](Duel& d) { d.bob.pvpProtected = true; }, true},
  };
  for (const Case& c : cases) {
    // A new duel for each row, so a guild, party or attacker entry from one row cannot leak into
    // the next.
    Duel duel;
    duel.Zones(duel.ann, c.annZones);
    duel.Zones(duel.bob, c.bobZones);
    duel.State(duel.ann, c.annState);
    c.setUp(duel);
    EXPECT_EQ(duel.ann.CanAttack(&duel.bob), c.expected) << c.what;
  }
}

TEST(CanAttack, OnlyMonstersAndPlayersAndNeverItself) {
  Duel duel;
  duel.Zones(duel.ann, kPvp);
  duel.Zones(duel.bob, kPvp);
  // State 3 in a plain PvP zone is what lets Ann attack Bob in the table, so the refusals below
  // come from the target and not from her own state.
  duel.State(duel.ann, 3);
  EXPECT_FALSE(duel.ann.CanAttack(&duel.ann));
  EXPECT_FALSE(duel.ann.CanAttack(nullptr));
  EXPECT_TRUE(duel.ann.CanAttack(&duel.Creature(EntityKind::Monster)));
  EXPECT_FALSE(duel.ann.CanAttack(&duel.Creature(EntityKind::Npc)));
  EXPECT_FALSE(duel.ann.CanAttack(&duel.Creature(EntityKind::Chest)));
  EXPECT_FALSE(duel.ann.CanAttack(&duel.Creature(EntityKind::Other)));
}

TEST(CanAttack, AGuildCrystalNeedsAGuildThatDoesNotHoldIt) {
  Duel duel;
  testing::Dummy& crystal = duel.Creature(EntityKind::Monster);
  // Still of kind Monster, which is otherwise attackable; the flag adds the guild condition on
  // top.
  crystal.isGuildCrystal = true;
  EXPECT_FALSE(duel.ann.CanAttack(&crystal)) << "no guild";
  duel.ann.guild = std::optional<std::string>("   ");
  EXPECT_FALSE(duel.ann.CanAttack(&crystal)) << "a guild of spaces is none";
  duel.ann.guild = std::optional<std::string>("Oaks");
  EXPECT_TRUE(duel.ann.CanAttack(&crystal)) << "no arena running";
  // The arena's holder is kept per scene and compared with Ann's guild, so changing it alone turns
  // the answer.
  duel.scene.Get<GuildArenaState>().actualGuild = "Elms";
  EXPECT_TRUE(duel.ann.CanAttack(&crystal)) << "another guild holds it";
  duel.scene.Get<GuildArenaState>().actualGuild = "Oaks";
  EXPECT_FALSE(duel.ann.CanAttack(&crystal)) << "its own guild holds it";
}

TEST(GuildAndParty, BlankGuildsAndPartyIds) {
  Duel duel;
  EXPECT_FALSE(InGuild(duel.ann));
  // White space is Unicode's: a no-break or an ideographic space is no guild either.
  for (const char* name : {"", " ", "\t ", "\u00a0", " \u3000\u2003"}) {
    duel.ann.guild = std::optional<std::string>(name);
    EXPECT_FALSE(InGuild(duel.ann)) << "'" << name << "'";
  }
  // One character that is not white space makes a guild, wherever the blanks stand. The byte 0xff
  // cannot occur in valid UTF-8, yet it counts as such a character and not as a blank.
  for (const char* name : {" Oaks", "\u00a0\u00e9", "\xff "}) {
    duel.ann.guild = std::optional<std::string>(name);
    EXPECT_TRUE(InGuild(duel.ann)) << "'" << name << "'";
  }
  EXPECT_FALSE(duel.ann.InParty());
  // A party of one member is still a party.
  duel.ann.party = Party{3, {1}, false, false};
  EXPECT_TRUE(duel.ann.InParty());
  EXPECT_EQ(duel.ann.PartyId(), 3);
}

TEST(PvpPrices, ALevelTenPlayerAndTheThirtyTwoBitWrap) {
  struct Case {
    int32_t level, levelPvp, price, diff;
  };
  // The price is 150 x level x 3^levelPvp, with a negative levelPvp taken as 0: level 10 at 2
  // gives 1500 x 9 = 13500.
  const Case cases[] = {
      {10, 0, 1500, 1500},
      {10, 1, 4500, 3000},
      {10, 2, 13500, 9000},
      {10, 3, 40500, 27000},
      {10, -4, 1500, 1500},
      // 150000 x 3^9 = 2952450000 wraps to a negative price; 3^10 wraps past 2^32 twice.
      {1000, 9, -1342517296, 1968300000},
      {1000, 10, 267415408, 1609932704},
      // A huge level of PvP still takes no time: powers by squaring, modulo 2^32.
      {1, 2000000000, 364863638, -1188413340},
  };
  for (const Case& c : cases) {
    Duel duel;
    duel.ann.level = c.level;
    EXPECT_EQ(PricePVP(duel.ann, c.levelPvp), c.price) << c.level << " " << c.levelPvp;
    // The difference is the price less that of the level below, 13500 - 4500 = 9000 at 2; at 0 or
    // less it is the full price. It wraps like the price: 267415408 + 1342517296 = 1609932704 at
    // level 1000 and 10.
    EXPECT_EQ(PricePVPDiff(duel.ann, c.levelPvp), c.diff) << c.level << " " << c.levelPvp;
  }
}

}  // namespace
}  // namespace ambrel
