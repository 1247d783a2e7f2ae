// Stories of zones and PvP standing in the sandbox: the server tells a player its zones and its PvP
// timer, the owner's client greets a dungeon and counts the timer down where it should, and the
// server's timer rules, the bounty and the experience level-down reach the client.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/net/player_calls.h"
#include "game/player/battle_royal.h"
#include "game/player/player.h"
#include "game/player/player_experience.h"
#include "game/player/player_stats.h"
#include "game/player/player_zones.h"
#include "game/player/pvp_rules.h"
#include "game/player/soft_popup.h"
#include "sandbox/pvp_standing.h"
#include "tests/engine/log_capture.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }

// Each story writes through server(), the server's player, and reads through own(), the same
// player on its owner's client. A Settle() between the two gives the change time to travel.
class PvpStory : public ::testing::Test {
 protected:
  // This is simulated time, so a PvP timer that is counting down loses these 0.2 seconds as well.
  void Settle() { realm.Run(0.2); }
  Player& server(Client& c) { return PlayerOf(realm.ServerPlayerOf(c)); }
  Player& own(Client& c) { return PlayerOf(c.player()); }
  // Reads the popup history rather than what is on screen, so counts taken from it add up over a
  // whole test.
  std::vector<std::string> Toasts(Client& c) {
    std::vector<std::string> texts;
    for (const SoftPopup& p : c.scene().Get<SoftPopups>().history) texts.push_back(p.text);
    return texts;
  }
  int DungeonToasts(Client& c) {
    const auto texts = Toasts(c);
    return static_cast<int>(std::count(texts.begin(), texts.end(), std::string(kDungeonAreaText)));
  }

  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
};

TEST_F(PvpStory, ADungeonIsGreetedOnceAChangeUnlessItIsAlsoAPvpZone) {
  Client& bob = realm.Join("Bob");
  ASSERT_TRUE(realm.RunUntil([&] { return bob.ViewOf(ann) != nullptr; }));
  Settle();
  EXPECT_TRUE(inVillageArea(own(ann))) << "the tile the server placed Ann on";
  // The toast count is cumulative. Flags 8 greet once, and 520 (8 | 512) is a change that is still
  // a dungeon, so it makes 2. Flags 9 and 40 carry a PvP bit and stay at 2, and the return to 8
  // makes 3.
  struct Step {
    int32_t flags;
    int toasts;
  };
  // 8 dungeon; 9 dungeon and PvP; 40 dungeon and friendly PvP; 8 again after a change.
  const Step steps[] = {{8, 1}, {8 | 512, 2}, {9, 2}, {40, 2}, {8, 3}};
  for (const Step& s : steps) {
    server(ann).flagArea = s.flags;
    Settle();
    EXPECT_EQ(ZonesOf(own(ann)), static_cast<eZoneType>(s.flags));
    EXPECT_EQ(DungeonToasts(ann), s.toasts) << "after flags " << s.flags;
  }
  // The last step left the flags at 8, so Bob's copy should hold Dungeon alone.
  EXPECT_EQ(ZonesOf(PlayerOf(bob.ViewOf(ann))), eZoneType::Dungeon) << "Bob's copy of Ann follows";
  EXPECT_EQ(DungeonToasts(bob), 0) << "another player's zones greet no one";
}

TEST_F(PvpStory, TheOwnersTimerRunsDownOnlyInAPlainPvpZone) {
  Settle();
  Player& mine = own(ann);
  ResetPvpTimer(server(ann));
  Settle();
  ASSERT_NEAR(pvpTimer(mine), 60, 0.5) << "told by the server, counted from then on in no zone";
  // Compared exactly after a further second: even one frame of countdown would make the two values
  // differ.
  const double village = pvpTimer(mine);
  realm.Run(1);
  EXPECT_EQ(pvpTimer(mine), village) << "the village stands still";

  // Bit 1 alone lets the timer run, as the next step shows; adding 2048 stops it.
  server(ann).flagArea = 1 | 2048;
  Settle();
  const double ranked = pvpTimer(mine);
  realm.Run(1);
  EXPECT_EQ(pvpTimer(mine), ranked) << "PvP and ranked stands still";

  server(ann).flagArea = 1;
  Settle();
  const double plain = pvpTimer(mine);
  realm.Run(1);
  // The small tolerance allows for rounding when the second is summed from many frame steps.
  EXPECT_NEAR(pvpTimer(mine), plain - 1, 1e-6);
  // Longer than the 60 seconds the timer began with, so without a floor at 0 it would go negative.
  realm.Run(70);
  EXPECT_EQ(pvpTimer(mine), 0) << "down to 0 and no further";
}

TEST_F(PvpStory, KillsExtendTheTimerUpToAnHour) {
  Settle();
  Player& onServer = server(ann);
  // The sandbox's countdown holds still: no PvP zone.
  struct Case {
    double before;
    int32_t pkLvl;
    double after;
  };
  // From 0, level 1 adds 300 and level 2 adds 1800. The other two cases meet the 3600 cap: 3500 +
  // 300 would be 3800, and 1000 with level 3 also ends at 3600.
  const Case cases[] = {{0, 1, 300}, {1000, 3, 3600}, {0, 2, 1800}, {3500, 1, 3600}};
  for (const Case& c : cases) {
    // Written straight to the field, so each case starts from its own value and not from the
    // previous result.
    onServer._pvpTimer = c.before;
    AddPvpTimerPK(onServer, c.pkLvl);
    EXPECT_EQ(pvpTimer(onServer), c.after);
    Settle();
    EXPECT_EQ(pvpTimer(own(ann)), c.after) << c.before << " + level " << c.pkLvl;
  }
}

TEST_F(PvpStory, ATimerRunningOutPaysThePlayerKillersBountyInSixtyFourBits) {
  Settle();
  Player& onServer = server(ann);
  onServer.level = 10;
  onServer.pvpLvl = 2;
  onServer.SetGold(7);
  onServer.flagArea = 1;
  // Half a second is left, so the one-second run below takes the timer to 0 and triggers the
  // payment.
  onServer._pvpTimer = 0.5;
  realm.Run(1);
  // The power of three is the PvP level less one: level 2 gives 10 x 150 x 3 = 4500, added to the
  // 7 gold already held.
  EXPECT_EQ(onServer.gold(), 7 + 10 * 150 * 3);
  EXPECT_EQ(own(ann).gold(), 7 + 10 * 150 * 3);
  // Paying out also sets the PvP level back to 0, so the same kills are not paid twice.
  EXPECT_EQ(own(ann).pvpLvl, 0);

  // A bounty past 32 bits: 1000 x 150 x 3^24.
  onServer.level = 1000;
  onServer.pvpLvl = 25;
  onServer.SetGold(0);
  EXPECT_EQ(PvpTimerBounty(onServer), 150000LL * 282429536481LL);
  // Setting the timer to 0 pays within the call, so the server's gold is read without a Settle().
  SetPvpTimerOnServer(onServer, 0);
  EXPECT_EQ(onServer.gold(), 150000LL * 282429536481LL);
  // Far past 64 bits the bounty saturates instead of wrapping.
  onServer.pvpLvl = 255;
  EXPECT_EQ(PvpTimerBounty(onServer), INT64_MAX);
  // A timer still running pays nothing.
  onServer.pvpLvl = 1;
  SetPvpTimerOnServer(onServer, 5);
  EXPECT_EQ(onServer.pvpLvl, 1);
}

TEST_F(PvpStory, TheServerLowersALevelButNeverBelowOne) {
  Settle();
  Player& onServer = server(ann);
  // The list is padded to eight entries so that the Mage slot exists before Set writes to it.
  auto& list = onServer.owned().experienceSkillList;
  while (list.size() < 8) list.Add(Experience{1, 0});
  struct Case {
    uint32_t level;
    int32_t nb;
    uint32_t after;
  };
  // Going down 10 from level 5 stops at 1, where plain unsigned subtraction would wrap. Level 0
  // stays 0 instead of being raised to 1, and a negative count leaves the level at 5.
  const Case cases[] = {{5, 2, 3}, {5, 10, 1}, {1, 3, 1}, {0, 3, 0}, {5, -2, 5}};
  for (const Case& c : cases) {
    // Starting with 40 experience makes the reset visible: it reads 0 after every case, even those
    // where the level does not move.
    list.Set(static_cast<size_t>(ExperienceType::Mage), Experience{c.level, 40});
    SetDownLevel(onServer, c.nb, ExperienceType::Mage);
    Settle();
    const Experience seen = own(ann).skillExperienceList()[static_cast<size_t>(ExperienceType::Mage)];
    EXPECT_EQ(seen.level, c.after) << c.level << " down " << c.nb;
    EXPECT_EQ(seen.experience, 0);
  }
  // On the client it is refused.
  SetDownLevel(own(ann), 1, ExperienceType::Mage);
  // The last case left the level at 5, so an unchanged 5 shows that the client's call did nothing
  // to its own copy.
  EXPECT_EQ(own(ann).skillExperienceList()[static_cast<size_t>(ExperienceType::Mage)].level, 5u);
}

TEST_F(PvpStory, TheServerTakesOffAWornItemAndItsBagSlots) {
  Settle();
  ASSERT_EQ(inventorySize(own(ann)), 10) << "the sandbox's first bag";
  // This item is not worn, so the call reports false and leaves the bag in place for the next
  // line.
  EXPECT_FALSE(EquipmentRemove(server(ann), "Leather Backpack"));
  EXPECT_TRUE(EquipmentRemove(server(ann), "Small Bag"));
  Settle();
  // All ten slots came from the bag, so none remain without it.
  EXPECT_EQ(inventorySize(own(ann)), 0);
  EXPECT_FALSE(EquipmentRemove(server(ann), "Small Bag")) << "no longer worn";
}

TEST_F(PvpStory, TheStateCommandsKeepToTheStatesThatExist) {
  Settle();
  own(ann).Send(CmdChangePvpStateValue, uint8_t{2});
  Settle();
  EXPECT_EQ(own(ann).pvpState(), 2);
  own(ann).Send(CmdChangePvpStateValue, uint8_t{9});
  Settle();
  EXPECT_EQ(own(ann).pvpState(), 2) << "no state 9";
  // From state 2 this command leads to 0, while CmdActivePvp below goes straight to 3.
  own(ann).Send(CmdChangePvpState);
  Settle();
  EXPECT_EQ(own(ann).pvpState(), 0);
  own(ann).Send(CmdActivePvp);
  Settle();
  EXPECT_EQ(own(ann).pvpState(), 3);
}

TEST_F(PvpStory, BattleRoyalCallsReachTheEventAndThePanelOrAreDropped) {
  // Must exist before the first sends, since the dropped calls are seen only through their log
  // lines.
  LogCapture log;
  Settle();
  Player& onServer = server(ann);
  onServer.Send(TargetUpdateAliveBR, 3, 10);
  onServer.Send(TargetSetBattleRoyalRedZone, 40.f, Vec2{0, 0}, 30.f, Vec2{6, 8}, 2.f);
  Settle();
  EXPECT_TRUE(log.Has("TargetUpdateAliveBR dropped: the scene has no battle-royal panel"));
  EXPECT_TRUE(log.Has("TargetSetBattleRoyalRedZone dropped: the scene has no battle-royal event"));

  // The views will hold a pointer to this circle and a callback that writes to the string, so both
  // must outlive every call that reaches them.
  SafeAreaCircle circle;
  std::string panel;
  BattleRoyalViews& views = ann.scene().Get<BattleRoyalViews>();
  views.safeArea = &circle;
  views.updateAlive = [&](int32_t alive, int32_t total) { panel = AliveText(alive, total); };
  onServer.Send(TargetUpdateAliveBR, 3, 10);
  onServer.Send(TargetSetBattleRoyalRedZone, 40.f, Vec2{0, 0}, 30.f, Vec2{6, 8}, 2.f);
  Settle();
  EXPECT_EQ(panel, "Alive: 3/10");
  EXPECT_EQ(circle.radius(), 40);
  EXPECT_TRUE(circle.moving());
  onServer.Send(TargetResetRedZone);
  Settle();
  EXPECT_EQ(circle.radius(), SafeAreaCircle::kResetRadius);
  // The scene belongs to the fixture and outlives this function, so the views are emptied before
  // the circle and the string they refer to go out of scope.
  views = BattleRoyalViews{};
}

TEST_F(PvpStory, AnArenaCallsAndFails) {
  Settle();
  ArenaCalls& calls = ann.scene().Get<ArenaCalls>();
  int failures = 0;
  const Connection heard = calls.callFailed.Connect([&] { ++failures; });
  server(ann).Send(TargetArenaCall);
  Settle();
  EXPECT_TRUE(calls.arenaIsCalling);
  server(ann).Send(TargetCallFailed);
  Settle();
  EXPECT_FALSE(calls.arenaIsCalling);
  EXPECT_EQ(failures, 1);
  // The failed call cleared the flag, so a new call has to raise it again before accepting can be
  // seen to lower it.
  server(ann).Send(TargetArenaCall);
  Settle();
  // Accepting acts on the client's own scene at once, so no Settle() is needed before the check.
  AcceptArenaCall(own(ann));
  EXPECT_FALSE(calls.arenaIsCalling) << "the panel opened";
}

}  // namespace
}  // namespace ambrel::testing
