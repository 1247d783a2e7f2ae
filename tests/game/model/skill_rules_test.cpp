// The skill kinds' rules on entities of a realm's server: what a cast costs, when the caster may cast,
// which targets the kinds accept, how auras give way to each other, and what a jump remembers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/prefabs.h"
#include "game/common/name_key.h"
#include "game/model/skill_definition.h"
#include "game/model/skill_effects.h"
#include "game/model/skill_world.h"
#include "game/shipped_content.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

using testing::Dummy;
using testing::kDummyTemplate;

class SkillRules : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseShippedContent(); }

  /// A level-5 entity of that kind with full health and mana, on the server.
  Dummy& Spawn(Vec2 at, EntityKind kind = EntityKind::Monster) {
    NetworkIdentity& id = realm.SpawnOnServer(kDummyTemplate, at, nullptr,
                                              [&](GameObject& o) { o.GetComponent<Dummy>()->as = kind; });
    Dummy& dummy = *id.GetComponent<Dummy>();
    dummy.level = 5;
    dummy.SetHealth(dummy.healthMax());
    dummy.SetMana(dummy.manaMax());
    return dummy;
  }

  testing::Realm realm;
};

const ScriptableSkill& Shipped(const char* name) {
  return Catalogues::Get().GetSkill(GetStableHashCode(name));
}

TEST_F(SkillRules, ManaCostAddsAShareOfAPlayersMaximumOnly) {
  Dummy& player = Spawn({10, 10}, EntityKind::Player);
  player.level = 23;  // a mana maximum of 330 for its level
  Dummy& monster = Spawn({12, 10});
  TargetDamageSkill skill;
  struct Row {
    int32_t fixed, pct;
    const Entity* caster;
    int32_t cost;
  } rows[] = {
      {0, 50, &player, 0},    // a free skill stays free whatever the share
      {10, 5, &player, 26},   // 10 + whole part of 16.5
      {10, 5, &monster, 10},  // monsters pay the fixed cost
      {10, 5, nullptr, 10},
  };
  for (const Row& row : rows) {
    skill.manaCosts = row.fixed;
    skill.manaCostsPct = row.pct;
    EXPECT_EQ(skill.getManaCost(row.caster), row.cost) << row.fixed << " " << row.pct;
  }
}

TEST_F(SkillRules, OnlyTheLivingWithTheManaMayCastUnlessTheSkillAllowsDeath) {
  Dummy& caster = Spawn({10, 10});
  TargetDamageSkill skill;
  skill.manaCosts = caster.mana();
  EXPECT_TRUE(skill.CheckSelf(caster));
  skill.manaCosts = caster.mana() + 1;
  EXPECT_FALSE(skill.CheckSelf(caster));
  skill.manaCosts = 0;
  caster.SetHealth(0);
  EXPECT_FALSE(skill.CheckSelf(caster));
  skill.canCastOnDeath = true;
  EXPECT_TRUE(skill.CheckSelf(caster));
}

TEST_F(SkillRules, AShotNeedingArrowsWaitsForAPlayerToCarryOne) {
  Dummy& hunter = Spawn({10, 10}, EntityKind::Player);
  const auto& shot = dynamic_cast<const TargetProjectileSkill&>(Shipped("Hunter Attack"));
  EXPECT_FALSE(shot.CheckSelf(hunter)) << "full mana, no arrow";
  const ScriptableItem& arrow = Catalogues::Get().GetItem(GetStableHashCode("Arrow"));
  hunter.inventory.Add(ItemSlot{Item::From(arrow), 3});
  EXPECT_TRUE(shot.CheckSelf(hunter));
  // A monster's shot needs no arrow.
  EXPECT_TRUE(shot.CheckSelf(Spawn({12, 10})));
}

TEST_F(SkillRules, ADamageSkillReachesHalfAUnitPastItsRangeInSight) {
  Dummy& caster = Spawn({10.5f, 10.5f});
  Dummy& target = Spawn({13.9f, 10.5f});
  TargetDamageSkill skill;
  skill.range = 3;
  EXPECT_FALSE(skill.CheckTarget(caster)) << "no target";
  caster.SetTarget(&target);
  EXPECT_TRUE(skill.CheckTarget(caster)) << "3.4 away";
  target.transform().SetPosition({14.1f, 10.5f, 0});
  EXPECT_FALSE(skill.CheckTarget(caster)) << "3.6 away";
  target.transform().SetPosition({12.5f, 10.5f, 0});
  target.SetHealth(0);
  EXPECT_FALSE(skill.CheckTarget(caster)) << "a dead target may not be attacked";
  skill.canCastOnDeath = true;
  EXPECT_TRUE(skill.CheckTarget(caster)) << "unless the skill waives the test";

  // An area skill needs no target from a player, but does from a monster.
  skill.size = 1;
  Dummy& player = Spawn({10.5f, 12.5f}, EntityKind::Player);
  EXPECT_TRUE(skill.CheckTarget(player));
  caster.SetTarget(nullptr);
  EXPECT_FALSE(skill.CheckTarget(caster));
}

TEST_F(SkillRules, AProjectileMeasuresCellsAndAVolleyNeedsNoTarget) {
  Dummy& caster = Spawn({10.2f, 10.2f});
  Dummy& target = Spawn({13.9f, 10.9f});  // three cells east
  TargetProjectileSkill skill;
  skill.range = 3;
  EXPECT_FALSE(skill.CheckTarget(caster));
  caster.SetTarget(&target);
  EXPECT_TRUE(skill.CheckTarget(caster)) << "3.7 apart, but their cells are 3 apart";
  skill.range = 2;
  EXPECT_FALSE(skill.CheckTarget(caster));
  skill.nbTarget = 3;
  caster.SetTarget(nullptr);
  EXPECT_TRUE(skill.CheckTarget(caster));
}

TEST_F(SkillRules, AVolleyOfAWeakPlayerFiresOneMoreShotAtWhatStandsNear) {
  Dummy& hunter = Spawn({10.5f, 10.5f}, EntityKind::Player);  // a dummy's attack is 1
  Dummy& beside = Spawn({11.5f, 10.5f});
  for (Vec2 at : {Vec2{12.5f, 10.5f}, Vec2{13.5f, 10.5f}, Vec2{10.5f, 14.5f}, Vec2{14.5f, 14.5f}}) Spawn(at);
  Spawn({20.5f, 10.5f});  // out of the volley's reach
  std::vector<Entity*> hit;
  realm.server().Get<SkillEffects>().fireProjectile = [&](const ProjectileShot& shot) {
    hit.push_back(shot.target);
    EXPECT_EQ(shot.totalTarget, 4);
  };
  TargetProjectileSkill volley;
  volley.nbTarget = 3;
  volley.projectile = "@templates/network/effects/arrow";
  EXPECT_TRUE(volley.ApplyOnTarget(hunter, &beside));
  ASSERT_EQ(hit.size(), 4u);
  EXPECT_EQ(hit[0], &beside) << "the nearest ring first";

  // One shot follows the given target; a shot in a direction flies the range along the line to it.
  hit.clear();
  TargetProjectileSkill shot;
  shot.projectile = "@templates/network/effects/arrow";
  shot.directionOnly = true;
  shot.range = 4;
  Vec2 aim{0, 0};
  realm.server().Get<SkillEffects>().fireProjectile = [&](const ProjectileShot& s) { aim = s.aim; };
  shot.ApplyOnTarget(hunter, &beside);
  EXPECT_FLOAT_EQ(aim.x, 14.5f);
  EXPECT_FLOAT_EQ(aim.y, 10.5f);
}

TEST_F(SkillRules, AurasGiveWayByKind) {
  Dummy& caster = Spawn({10, 10});
  const auto& names = [&] {
    std::vector<std::string> out;
    for (const Aura& aura : caster.auras) out.push_back(aura.name);
    return out;
  };
  caster.auras.Add(Aura{"Unknown Glow", 100});  // no definition: it stays
  Shipped("Crown of Embers").Apply(caster);
  Shipped("Straw Hat Aura").Apply(caster);
  EXPECT_THAT(names(), ::testing::ElementsAre("Unknown Glow", "Straw Hat Aura")) << "a hat removes a hat";
  Shipped("Giant Aura").Apply(caster);
  Shipped("Giant Growth").Apply(caster);
  EXPECT_THAT(names(), ::testing::ElementsAre("Unknown Glow", "Straw Hat Aura", "Giant Growth"))
      << "a size aura removes only size auras";
  // As written: a body or a spell aura also takes off the hat.
  Shipped("Knight Aura").Apply(caster);
  EXPECT_THAT(names(), ::testing::ElementsAre("Unknown Glow", "Giant Growth", "Knight Aura"));
  Shipped("Crown of Embers").Apply(caster);
  Shipped("Sparkle Aura").Apply(caster);
  EXPECT_THAT(names(), ::testing::ElementsAre("Unknown Glow", "Giant Growth", "Knight Aura", "Sparkle Aura"));
  const double end = caster.auras[3].timerEnd;
  realm.Run(1);
  Shipped("Sparkle Aura").Apply(caster);
  EXPECT_EQ(caster.auras.size(), 4u) << "the same aura is refreshed, not added";
  EXPECT_GT(caster.auras[3].timerEnd, end);
}

TEST_F(SkillRules, AJumpRemembersItsEnemyWithTheCaster) {
  Dummy& priest = Spawn({10.5f, 10.5f}, EntityKind::Player);
  Dummy& far = Spawn({17.5f, 10.5f});  // seven cells: the fallback search reaches it
  Dummy& near = Spawn({12.5f, 10.5f});
  priest.SetTarget(&far);
  const auto& jump = dynamic_cast<const TargetProjectileSkillJump&>(Shipped("Chain Light"));
  ASSERT_TRUE(jump.Apply(priest));
  // Its target is beyond the jump's range of 5 cells: the nearest enemy in sight is taken instead.
  JumpTargets& chosen = JumpTargets::Of(priest);
  EXPECT_EQ(chosen.enemy.get(), &near);
  EXPECT_EQ(chosen.ally.get(), nullptr) << "no party, no ally";
  // Another caster's jump keeps its own memory: the definition holds none.
  Dummy& other = Spawn({17.5f, 12.5f}, EntityKind::Player);
  jump.Apply(other);
  EXPECT_EQ(JumpTargets::Of(other).enemy.get(), &far);
  EXPECT_EQ(JumpTargets::Of(priest).enemy.get(), &near);
}

TEST_F(SkillRules, EffectsShowWhereTheSkillHasThemAndOnlyFromPooledTemplates) {
  Dummy& caster = Spawn({10.5f, 10.5f});
  Dummy& target = Spawn({12.5f, 10.5f});
  Scene& scene = realm.server();
  TargetDamageSkill skill;
  skill.animationOnCaseCaster = "@templates/effects/whirl";
  skill.SpawnEffectCaster(caster);  // no templates in this scene: nothing, and no fault
  EXPECT_EQ(scene.FindObject("Effect_whirl"), nullptr);

  GameContent& content = testing::ShippedContent();
  scene.Set(std::make_unique<Prefabs>(scene, content.documents, content.registry));
  skill.SpawnEffectCaster(caster);
  skill.SpawnEffectTargetEntity(target, 90);
  skill.SpawnEffectTarget(scene, {3, 4}, 0);
  GameObject* whirl = scene.FindObject("Effect_whirl");
  ASSERT_NE(whirl, nullptr) << "only the caster's effect is set";
  EXPECT_EQ(whirl->transform().position(), Vec3(10.5f, 10.5f, 0));

  skill.animationOnCaseTarget = "@templates/effects/slash";
  skill.SpawnEffectTargetEntity(target, 90);
  skill.SpawnEffectTarget(scene, {3, 4}, 0);
  std::vector<Vec3> shown;
  for (GameObject* root : scene.roots())
    if (root->name() == "Effect_slash") shown.push_back(root->transform().position());
  EXPECT_THAT(shown, ::testing::UnorderedElementsAre(Vec3(12.5f, 10.5f, 0), Vec3(3, 4, 0)));

  // A template that cannot go back to the pool is not shown from it.
  skill.animationOnCaseCaster = "@templates/network/effects/arrow";
  skill.SpawnEffectCaster(caster);
  EXPECT_EQ(scene.FindObject("Projectile_arrow"), nullptr);
}

TEST_F(SkillRules, ServerRulesRefuseWhereNoServerIsActive) {
  Scene lone;
  Dummy& dummy = *testing::MakeDummy(lone).GetComponent<Dummy>();
  EXPECT_FALSE(Shipped("Straw Hat Aura").Apply(dummy));
  EXPECT_TRUE(dummy.auras.empty());
  EXPECT_FALSE(Shipped("Iron Skin").Apply(dummy));
  EXPECT_TRUE(dummy.buffs.empty());
}

}  // namespace
}  // namespace ambrel

namespace ambrel {
namespace {

TEST_F(SkillRules, AProjectileJumpsByItsCastersOwnRulesToOneNotHitYet) {
  Dummy& slime = Spawn({10.5f, 10.5f});
  Dummy& chest = Spawn({11.5f, 10.5f}, EntityKind::Chest);  // no one may attack a chest
  Dummy& near = Spawn({12.5f, 10.5f});
  Dummy& far = Spawn({14.5f, 10.5f});
  Spawn({30.5f, 10.5f});  // beyond seven cells
  auto& shot = realm.server().CreateObject("Shot").AddComponent<ProjectileSkillEffect>();
  shot.SetCaster(&slime);
  shot.totalJump = 3;
  shot.Jump(nullptr, true);
  EXPECT_EQ(shot.target(), &chest) << "a monster's ally jump: one it may not attack";
  shot.listEntityHit = {&near};
  shot.Jump(nullptr, false);
  EXPECT_EQ(shot.target(), &far) << "the nearest already hit is passed over";
  EXPECT_TRUE(shot.jump);
  shot.SetTarget(nullptr);
  shot.Jump(nullptr, false);
  EXPECT_EQ(shot.totalJump, 0);
  EXPECT_EQ(shot.target(), nullptr) << "the jumps are used up";
}

TEST_F(SkillRules, APetsShotWithNoTargetEndsBeforeItAsksForHealth) {
  Scene& scene = realm.server();
  auto& shot = scene.CreateObject("PetShot").AddComponent<PetProjectileSkillEffect>();
  Ref<GameObject> held(&shot.gameObject());
  realm.Run(0.05);  // past a physics step
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace ambrel
