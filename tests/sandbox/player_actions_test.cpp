// Stories of the player's own actions through the sandbox: a Mage's basic attack puts every class's
// basic attack on one cooldown, a class skill is cast only by its class and the special spells only
// under their gate, the dead cast nothing, and a fallen player dies, revives where it fell or
// respawns at the village once the timer allows.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/geometry.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/monster.h"
#include "game/model/entity/npc.h"
#include "game/model/world_map.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/player_actions.h"
#include "sandbox/grid_walker.h"
#include "sandbox/player_states.h"
#include "sandbox/regeneration.h"
#include "tests/sandbox/still_slime.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }

class PlayerActions : public ::testing::Test {
 protected:
  void SetUp() override {
    // Held still, every change of health and mana is the story's own.
    realm.server().Destroy(*server().GetComponent<Regeneration>());
    realm.Run(0.2);
  }
  Player& mine() { return PlayerOf(ann.player()); }
  Player& server() { return PlayerOf(realm.ServerPlayerOf(ann)); }
  double cooldownEnd(size_t index) { return server().skills()[index].cooldownEnd; }
  void Settle() { realm.Run(0.2); }

  /// A slime on the cell east of Ann, with health to spare and no brain: it stands and takes it.
  Monster& SlimeBesideAnn() { return StillSlimeEastOf(realm, ann); }

  /// An elder who sends travellers to `to`, on the first walkable cell `dx` or more east of Ann.
  Npc& FerrymanEastOfAnn(int dx, Cell to) {
    const WorldMap& world = realm.server().Get<WorldMap>();
    Cell at = TileMap::WorldToCell(server().position2()) + Cell{dx, 0};
    while (!world.Walkable(at)) at.x += 1;
    NetworkIdentity& id = realm.SpawnOnServer(kElderTemplate, TileMap::CellCenter(at));
    auto& npc = *id.GetComponent<Npc>();
    npc.teleportTo = TileMap::CellCenter(to);
    return npc;
  }

  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
};

TEST_F(PlayerActions, EveryClassHasItsFourSlotsThenTheHarvestingSkills) {
  ASSERT_EQ(mine().skills().size(), 18u);
  EXPECT_EQ(GetSkillIndexByName(mine(), "Mage Attack"), 8);
  EXPECT_EQ(GetSkillIndexByName(mine(), "Priest3"), 15);
  EXPECT_EQ(GetSkillIndexByName(mine(), "Mine"), 16);
  EXPECT_EQ(GetSkillIndexByName(mine(), "Tree"), 17);
  EXPECT_EQ(GetSkillIndexByName(mine(), "No Such Skill"), -1);
}

TEST_F(PlayerActions, AMagesBasicAttackPutsEveryBasicAttackOnItsCooldown) {
  Monster& slime = SlimeBesideAnn();
  mine().Send(CmdSetTarget, RefTo(ann.Find(slime.netId())));
  ASSERT_TRUE(realm.RunUntil([&] { return static_cast<bool>(mine().indicatorEnemy); }, 1))
      << "the enemy's marks";
  realm.Step();
  EXPECT_EQ(Vec2(mine().indicatorEnemy->transform().position()),
            ann.Find(slime.netId())->GetComponent<Monster>()->position2());
  SwitchClass(mine(), 2);
  EXPECT_EQ(mine().currentClass, 2) << "shown at once";
  Settle();
  ASSERT_EQ(server().currentClass, 2);

  TryUseSpell(mine(), 0);  // index 8, "Mage Attack"
  Settle();
  const double end = cooldownEnd(8);
  ASSERT_GT(end, server().NetworkTime());
  for (size_t basic : {0u, 4u, 12u}) EXPECT_EQ(cooldownEnd(basic), end) << basic;
  EXPECT_LT(slime.health(), slime.healthMax());

  const double others[] = {cooldownEnd(0), cooldownEnd(10)};
  TryUseSpell(mine(), 1);  // index 9, "Fireball"
  Settle();
  EXPECT_GT(cooldownEnd(9), server().NetworkTime());
  EXPECT_EQ(cooldownEnd(0), others[0]);
  EXPECT_EQ(cooldownEnd(10), others[1]);
}

TEST_F(PlayerActions, APriestsBodyTurnsToItsTargetWhileItStrikesFromAfar) {
  Monster& slime = SlimeBesideAnn();  // to the east
  SwitchClass(mine(), 3);
  Settle();
  ASSERT_TRUE(mine().animator);
  const Animator& body = *mine().animator;
  EXPECT_NE(body.GetFloat("direction"), 2.f) << "not yet facing right";
  mine().Send(CmdSetTarget, RefTo(ann.Find(slime.netId())));
  Settle();
  TryUseSpell(mine(), 0);  // index 12, the Priest's basic attack
  ASSERT_TRUE(realm.RunUntil([&] { return mine().inAttackingAnim; }, 1)) << "she strikes";
  realm.Step();
  EXPECT_EQ(body.GetFloat("direction"), 2.f) << "the body faces the slime with its layers";
  EXPECT_EQ(mine().directionAnimLook, Vec2(1, 0));
}

TEST_F(PlayerActions, TheServerCastsOnlyTheClassesOwnSkillsAndSpells) {
  const int32_t mana = server().mana();
  const auto anyCooling = [&] {
    for (const Skill& skill : server().skills())
      if (skill.IsOnCooldown(server().NetworkTime())) return true;
    return false;
  };
  mine().Send(CmdUseSkill, 5);   // a Hunter's spell, asked by a Warrior
  mine().Send(CmdUseSkill, 13);  // a Priest's
  mine().Send(CmdUseSpell, 5);   // no fifth spell
  mine().Send(CmdUseSpell, -1);
  Settle();
  EXPECT_FALSE(anyCooling());
  EXPECT_EQ(server().mana(), mana);

  // The special spells wait for their class to be the current one.
  server().SetCurrentSpecialSpellClass(1);
  Settle();
  mine().Send(CmdUseSpell, 3);  // "Iron Skin" needs no target
  mine().Send(CmdUseSkill, 3);
  Settle();
  EXPECT_FALSE(server().skills()[3].IsOnCooldown(server().NetworkTime())) << "the gate holds";
  EXPECT_EQ(server().mana(), mana);

  mine().Send(CmdChangeSpellClassToCurrent);
  Settle();
  TryUseSpell(mine(), 3);
  Settle();
  EXPECT_TRUE(server().skills()[3].IsOnCooldown(server().NetworkTime())) << "open once the class is switched";
  EXPECT_LT(server().mana(), mana);
}

TEST_F(PlayerActions, AFallenPlayerDiesRevivesAndRespawns) {
  ASSERT_TRUE(mine().spriteContent && mine().spriteGhostContent);
  GameObject& body = *mine().spriteContent;
  GameObject& ghost = *mine().spriteGhostContent;

  server().SetHealth(0);
  ASSERT_TRUE(realm.RunUntil([&] { return mine().stateInt == StateType::DEAD; }, 1));
  realm.Step();
  EXPECT_FALSE(body.activeSelf()) << "the body hides while dead";
  EXPECT_TRUE(ghost.activeSelf()) << "and the ghost shows";
  mine().Send(CmdUseSpell, 2);  // "War Cry", no target needed
  Settle();
  EXPECT_FALSE(server().skills()[2].IsOnCooldown(server().NetworkTime())) << "the dead cast nothing";

  mine().Send(CmdRevive);
  ASSERT_TRUE(realm.RunUntil([&] { return mine().stateInt == StateType::IDLE; }, 1));
  realm.Step();
  EXPECT_NEAR(mine().health(), server().healthMax() / 2.0, 1) << "revived where she fell, at half health";
  EXPECT_TRUE(body.activeSelf());
  EXPECT_FALSE(ghost.activeSelf());

  // Away from the village, a respawn asked for at once waits for the timer.
  const WorldMap& world = realm.server().Get<WorldMap>();
  const Cell village = world.ObjectCell(kPlayerSpawn).value_or(world.size() / 2);
  server().GetComponent<GridWalker>()->Place(village + Cell{0, -3});
  server().SetHealth(0);
  ASSERT_TRUE(realm.RunUntil([&] { return mine().stateInt == StateType::DEAD; }, 1));
  mine().Send(CmdRespawn);
  Settle();
  EXPECT_EQ(server().stateInt, StateType::DEAD) << "too soon";
  realm.Run(PlayerStates::kRespawnWaitSeconds);
  mine().Send(CmdRespawn);
  ASSERT_TRUE(realm.RunUntil([&] { return mine().stateInt == StateType::IDLE; }, 1));
  EXPECT_EQ(server().health(), server().healthMax());
  EXPECT_EQ(server().GetComponent<GridWalker>()->cell(), village);
}

TEST_F(PlayerActions, AnNpcTeleportsOnlyAPlayerBesideIt) {
  const WorldMap& world = realm.server().Get<WorldMap>();
  const Cell village = world.ObjectCell(kPlayerSpawn).value_or(world.size() / 2);
  Cell far = village + Cell{0, -4};
  while (!world.Walkable(far)) far.y -= 1;
  const Cell home = server().GetComponent<GridWalker>()->cell();

  // Three cells off, the ferryman is out of reach: nothing moves and the target stays.
  Npc& distant = FerrymanEastOfAnn(3, far);
  server().SetTarget(&distant);
  Settle();
  mine().Send(CmdNpcTeleport);
  Settle();
  EXPECT_EQ(server().GetComponent<GridWalker>()->cell(), home);
  EXPECT_EQ(server().target(), &distant);

  // Beside him, the same word takes her across and clears the target.
  realm.server().Destroy(distant.gameObject());
  Npc& near = FerrymanEastOfAnn(1, far);
  ASSERT_LE(GetDistance(home, TileMap::WorldToCell(near.position2())), 1);
  server().SetTarget(&near);
  Settle();
  mine().Send(CmdNpcTeleport);
  Settle();
  EXPECT_EQ(server().GetComponent<GridWalker>()->cell(), far);
  EXPECT_EQ(server().target(), nullptr);
}

}  // namespace
}  // namespace ambrel::testing
