// Stories of casting in the sandbox: Ann picks Bob as her target and strikes; the server checks the
// cast, takes its mana, starts its cooldown and deals the blow, and both clients see it.
#include <gtest/gtest.h>

#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/movement/movement_manager.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "sandbox/player_states.h"
#include "sandbox/regeneration.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }

class SandboxPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // Regeneration ticks once a second from each spawn and would land inside some of the windows
    // below; held still, every change of health and mana here is the cast's or the potion's alone.
    for (Client* c : {&ann, &bob})
      realm.server().Destroy(*realm.ServerPlayerOf(*c)->GetComponent<Regeneration>());
    // Players fight players only in a PvP zone, and only once they chose to: once both stand on
    // their tiles, the server says they are in one.
    Settle();
    for (Client* c : {&ann, &bob}) PlayerOf(realm.ServerPlayerOf(*c)).flagArea = 1;
    PlayerOf(realm.ServerPlayerOf(ann)).SetPvpState(3);
    Settle();
  }
  void Settle() { realm.Run(0.2); }
  Player& mine() { return PlayerOf(ann.player()); }
  const SyncListSkill& skills() { return mine().GetComponent<PlayerSyncToOwner>()->skills; }
  /// What the action bar does: the skill's checks on Ann's side, then the command.
  bool Cast(int32_t index) {
    const Skill& skill = skills()[static_cast<size_t>(index)];
    if (!mine().CastCheckSelf(skill) || !mine().CastCheckTarget(skill)) return false;
    mine().Send(CmdUseSkill, index);
    Settle();
    return true;
  }

  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");  // on the cell beside hers
};

TEST_F(SandboxPlay, AStrikeAtATargetSpendsItsCooldownAndASpellItsMana) {
  ASSERT_TRUE(realm.RunUntil([&] { return ann.ViewOf(bob) != nullptr; }));
  ASSERT_EQ(skills().size(), 18u);
  EXPECT_FALSE(Cast(0)) << "no target yet";
  mine().Send(CmdSetTarget, RefTo(ann.ViewOf(bob)));
  Settle();
  ASSERT_EQ(mine().target(), ann.ViewOf(bob)->GetComponent<Player>());

  Player& bobOnServer = PlayerOf(realm.ServerPlayerOf(bob));
  const int32_t before = bobOnServer.health();
  ASSERT_TRUE(Cast(0));  // "Warrior Attack": 10, free, one second
  EXPECT_EQ(bobOnServer.health(), before - 10);
  EXPECT_EQ(PlayerOf(bob.player()).health(), before - 10) << "Bob sees his own health fall";
  EXPECT_EQ(PlayerOf(ann.ViewOf(bob)).healthPct, PlayerOf(bob.player()).healthPct) << "and Ann sees it";
  EXPECT_TRUE(skills()[0].IsOnCooldown(mine().NetworkTime()));
  EXPECT_FALSE(Cast(0)) << "cooling down";
  // A command sent anyway is refused by the server.
  mine().Send(CmdUseSkill, 0);
  Settle();
  EXPECT_EQ(bobOnServer.health(), before - 10);

  const int32_t mana = mine().mana();
  ASSERT_TRUE(Cast(1));  // "Whirlwind": 14 to all around, 8 mana
  EXPECT_EQ(mine().mana(), mana - 8);
  EXPECT_EQ(bobOnServer.health(), before - 24);
  EXPECT_TRUE(skills()[1].IsOnCooldown(mine().NetworkTime()));

  realm.Run(1);
  EXPECT_TRUE(Cast(0)) << "ready again after its second";
}

TEST_F(SandboxPlay, APlayerStruckDownStandsUpAgain) {
  ASSERT_TRUE(realm.RunUntil([&] { return ann.ViewOf(bob) != nullptr; }));
  Player& bobOnServer = PlayerOf(realm.ServerPlayerOf(bob));
  bobOnServer.SetHealth(5);
  mine().Send(CmdSetTarget, RefTo(ann.ViewOf(bob)));
  Settle();
  ASSERT_TRUE(Cast(0));
  EXPECT_EQ(PlayerOf(bob.player()).health(), 0);
  EXPECT_EQ(mine().target(), nullptr) << "the fallen are no target";
  EXPECT_EQ(PlayerOf(bob.player()).stateInt, StateType::DEAD);
  realm.Run(PlayerStates::kAutoRespawnSeconds + 0.5);
  EXPECT_EQ(PlayerOf(bob.player()).health(), bobOnServer.healthMax()) << "the sandbox brings him back";
  EXPECT_EQ(PlayerOf(bob.player()).stateInt, StateType::IDLE);
}

TEST_F(SandboxPlay, ABuffRunsOnItsCasterAndBadCommandsCostOnlyThemselves) {
  const int32_t mana = mine().mana();
  ASSERT_TRUE(Cast(3));  // "Iron Skin": 10 + 5% of the 150 mana of a warrior of level 5
  EXPECT_EQ(mine().mana(), mana - 17);
  ASSERT_EQ(mine().buffs.size(), 1u);
  EXPECT_EQ(mine().buffs[0].hash, GetStableHashCode("Iron Skin"));
  EXPECT_NEAR(mine().buffs[0].BuffTimeRemaining(mine().NetworkTime()), 20, 0.5);

  for (int32_t index : {-1, 4, 1 << 30}) mine().Send(CmdUseSkill, index);
  mine().Send(CmdSetTarget, ObjectRef{987654});
  Settle();
  EXPECT_EQ(mine().target(), nullptr);
  EXPECT_EQ(mine().mana(), mana - 17);
  EXPECT_TRUE(Cast(2)) << "still served";  // "War Cry" needs no target
}

TEST_F(SandboxPlay, KeysAndClicksDrinkEquipTargetAndStrike) {
  ASSERT_TRUE(realm.RunUntil([&] { return ann.ViewOf(bob) != nullptr; }));
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));
  const int32_t hurt = annOnServer.health();
  ann.Hold(KeyCode::Digit1, 0.2);  // the first slot: small health potions
  EXPECT_GE(mine().health(), hurt + 40);
  EXPECT_EQ(mine().inventory[0].amount, 4);
  EXPECT_EQ(mine().potionHealth(), 4) << "the server keeps count for the quick key";
  realm.Run(1);  // the potion's cooldown
  annOnServer.SetHealth(hurt);
  ann.Hold(KeyCode::F1, 0.2);  // the health potion's quick key
  EXPECT_EQ(mine().inventory[0].amount, 3);
  EXPECT_EQ(mine().potionHealth(), 3);

  ann.Hold(KeyCode::Digit4, 0.2);  // the fourth: the leather backpack
  EXPECT_EQ(mine().inventory.size(), 20u);
  EXPECT_EQ(mine().inventory[0].amount, 3) << "the bag's slots move into the new one as they were";
  EXPECT_EQ(mine().inventory[0].item.hash, GetStableHashCode("Small Health Potion"));
  EXPECT_GT(mine().inventory[1].amount, 0);

  ann.Click(Vec2(ann.ViewOf(bob)->transform().position()));
  Settle();
  ASSERT_EQ(mine().target(), ann.ViewOf(bob)->GetComponent<Player>());
  EXPECT_EQ(mine().movementManager->IsMoving(), false) << "a click on Bob targets him, it walks nowhere";
  const int32_t before = PlayerOf(bob.player()).health();
  ann.Hold(KeyCode::F3, 0.2);  // the first spell: "Whirlwind", 14 to all around
  EXPECT_EQ(PlayerOf(bob.player()).health(), before - 14);
  EXPECT_EQ(mine().target(), ann.ViewOf(bob)->GetComponent<Player>()) << "the spell keeps the target";
}

}  // namespace
}  // namespace ambrel::testing
