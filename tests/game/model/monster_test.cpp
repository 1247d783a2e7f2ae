// Monsters and NPCs: the monster's replicated bytes after the entity's, its looks (size, hue, facing,
// the fall), what their templates name, the stats and attack rules other rules query, aggro, respawn timing
// and experience.
#include "game/model/entity/monster.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/animator.h"
#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "engine/render/sprite_renderer.h"
#include "game/model/entity/chest.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/material_floats.h"
#include "game/model/entity/npc.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/other_definitions.h"
#include "tests/engine/content/temp_content.h"
#include "tests/game/shipped_content.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

using testing::Dummy;
using testing::Realm;

std::vector<uint8_t> Bytes(const NetworkWriter& writer) {
  return {writer.bytes().begin(), writer.bytes().end()};
}

/// A monster with a sprite and an animator on its own object, as the templates build it.
GameObject& MakeMonster(Scene& scene) {
  // Everything is added inside one Construct call, with Monster ahead of the sprite and the
  // animator. The tests read the monster's animator without ever setting it, so the monster has to
  // find it on its own object.
  return *scene.Construct([&] {
    GameObject& o = scene.CreateObject("Monster");
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<Monster>();
    o.AddComponent<TransformSync>();
    o.AddComponent<MovementManager>();
    o.AddComponent<SpriteRenderer>();
    o.AddComponent<Animator>();
    return &o;
  });
}
// The template number under which the fixture registers MakeMonster; SpawnOnDead names it again to
// raise a successor.
constexpr uint32_t kMonsterTemplate = 60;

// One monster in a bare scene, with no server or client. The scene is declared first because the
// monster is built in it and lives there.
struct Lone {
  Scene scene;
  Monster& monster = *MakeMonster(scene).GetComponent<Monster>();
};

/// A player on training, whom no monster attacks.
class Trainee : public Dummy {
 public:
  bool isInTraining() const override { return true; }
};

TEST(MonsterBytes, AfterTheEntitysVariablesComeTheSevenThenTheMaskAgainInADelta) {
  Lone lone;
  Monster& m = lone.monster;
  m.element = Element::Water;
  m.skill = Skill{781547, 0};
  m.dungeonMod = 2;
  m._healthMax = 300;
  m.eliteLvl = 15;
  m.miniBoss = true;
  m.hue = -40;
  m.SetHealth(300);
  // Forgets the changes made by the setup; otherwise the later delta would carry these fields
  // along with the hue.
  m.ClearChanges();

  NetworkWriter full;
  m.SerializeState(full, true);
  const std::vector<uint8_t> bytes = Bytes(full);
  // The monster's seven close the spawn: element 3; the skill's hash as a var-int (zigzag 1563094,
  // three bytes after 0xFA) and its cooldown 0; dungeon 2 (zigzag 4); 300 (zigzag 600: 0xF2 0x68);
  // elite 15; mini-boss; hue -40 (zigzag 79).
  const std::vector<uint8_t> tail{0x03, 0xFA, 0xD6, 0xD9, 0x17, 0,    0,    0,    0,   0,
                                  0,    0,    0,    0x04, 0xF2, 0x68, 0x0F, 0x01, 0x4F};
  // The comparison below steps back from the end by the tail's length, so a shorter message has to
  // stop the test first.
  ASSERT_GE(bytes.size(), tail.size());
  // Only the end is compared, which leaves the entity's own leading variables out of this check.
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

  // A change of only the hue: the empty list section; the mask (bit 18: 0xFA and three bytes) with
  // none of the entity's variables after it; the same mask again at the monster's level; then 25.
  m.hue = 25;
  NetworkWriter delta;
  m.SerializeState(delta, false);
  // Bit 18 is 262144, or 0x040000, written low byte first as 00 00 04 after the marker. The new
  // hue 25 is zig-zagged to 50, which is 0x32.
  const std::vector<uint8_t> expected{0,    0,    0,    0,    0,    0,    0,    0,   0xFA,
                                      0x00, 0x00, 0x04, 0xFA, 0x00, 0x00, 0x04, 0x32};
  EXPECT_EQ(Bytes(delta), expected);

  Lone other;
  NetworkReader reader(full.bytes());
  other.monster.DeserializeState(reader, true);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(other.monster.healthMax(), 300);
  EXPECT_EQ(other.monster.hue, -40);
  // The delta goes onto the monster that has already read the spawn. It carries the hue alone, so
  // the elite level checked below must still be the one from the spawn.
  NetworkReader deltaReader(delta.bytes());
  other.monster.DeserializeState(deltaReader, false);
  EXPECT_EQ(deltaReader.remaining(), 0u);
  EXPECT_EQ(other.monster.hue, 25);
  EXPECT_EQ(other.monster.eliteLvl, 15);
}

TEST(MonsterLooks, AMiniBossGrowsWithItsEliteLevelAndTheHueShiftsTheSprite) {
  struct Case {
    bool miniBoss;
    uint8_t elite;
    float size;
  };
  // The size is 1 + elite / 15 for a mini-boss, so 15 gives 2 and 30 gives 3. Without the flag,
  // elite 30 still leaves the size at 1.
  for (const Case& c : {Case{true, 15, 2.f}, Case{true, 0, 1.f}, Case{false, 30, 1.f}, Case{true, 30, 3.f}}) {
    Lone lone;
    lone.monster.miniBoss = c.miniBoss;
    lone.monster.eliteLvl = c.elite;
    lone.monster.hue = 90;
    SpriteRenderer* sprite = lone.monster.GetComponent<SpriteRenderer>();
    // Starts with the hit effect fully on, so the zero checked below proves that UpdateVisual
    // clears it.
    SetHitEffectBlend(*sprite, 1);
    lone.monster.UpdateVisual();
    EXPECT_EQ(lone.monster.transform().localScale(), Vec3(c.size, c.size, 1)) << int(c.elite);
    EXPECT_FLOAT_EQ(HsvShift(*sprite), 90);
    EXPECT_EQ(HitEffectBlend(*sprite), 0);
  }
}

TEST(MonsterLooks, WalkingRightTurnsLeftResetsUpAndDownKeepTheFacing) {
  Lone lone;
  Monster& m = lone.monster;
  m._healthMax = 10;
  m.SetHealth(10);
  MovementManager& movement = *m.GetComponent<MovementManager>();
  const Transform& body = m.animator->transform();
  struct Step {
    Vec2 direction;
    bool right;
  };
  // The order of the steps matters: up follows right and down follows left, so each vertical step
  // must show the facing left by the step before it. The last step proves that a monster turned
  // left can turn right again.
  for (const Step& s : {Step{{1, 0}, true}, Step{{0, 1}, true}, Step{{-1, 0}, false}, Step{{0, -1}, false},
                        Step{{1, 0}, true}}) {
    movement.SetDirectionView(s.direction);
    m.LateUpdate();
    const Quat expected = s.right ? m.rotationRight : Quat(1, 0, 0, 0);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(body.localRotation(), expected)), 1.f, 1e-6f)
        << s.direction.x << "," << s.direction.y;
  }
}

// This monster is built by hand because MakeMonster adds a sprite. The facing must then be applied
// through the animator alone.
TEST(MonsterLooks, WithoutASpriteTheWalkStillReachesTheController) {
  Scene scene;
  GameObject& o = *scene.Construct([&] {
    GameObject& made = scene.CreateObject("Monster");
    made.AddComponent<NetworkIdentity>();
    made.AddComponent<Monster>();
    made.AddComponent<TransformSync>();
    made.AddComponent<MovementManager>();
    made.AddComponent<Animator>();
    return &made;
  });
  Monster& m = *o.GetComponent<Monster>();
  m._healthMax = 10;
  m.SetHealth(10);
  o.GetComponent<MovementManager>()->SetDirectionView({1, 0});
  m.LateUpdate();
  EXPECT_NEAR(std::abs(glm::dot(m.animator->transform().localRotation(), m.rotationRight)), 1.f, 1e-6f);
}

TEST(MonsterLooks, ADeathHidesTheBodyAndARevivalRestoresTheLooks) {
  Lone lone;
  Monster& m = lone.monster;
  m._healthMax = 10;
  m.SetHealth(10);
  m.miniBoss = true;
  m.eliteLvl = 15;
  m.LateUpdate();
  GameObject& body = m.GetComponent<SpriteRenderer>()->gameObject();

  // No server runs in this bare scene, so health and state are both set by hand, here and for the
  // revival.
  m.SetHealth(0);
  m.stateInt = StateType::DEAD;
  m.LateUpdate();
  EXPECT_FALSE(body.shown());

  // Undoes the mini-boss size, so the scale of 2 checked at the end can only come from the revival
  // applying the looks again.
  m.transform().SetLocalScale(Vec3(1, 1, 1));
  m.SetHealth(10);
  m.stateInt = StateType::IDLE;
  m.LateUpdate();
  EXPECT_TRUE(body.shown());
  EXPECT_EQ(m.transform().localScale(), Vec3(2, 2, 1)) << "the size is applied again";
}

// Walks all the creature templates, skips those without a Monster, and builds each named effect
// from the same content. A name that leads to no template then fails here and not when the monster
// falls.
TEST(MonsterContent, EveryMonsterFallsAndEveryEffectItNamesIsATemplate) {
  GameContent& content = testing::ShippedContent();
  Scene scene;
  int monsters = 0, floating = 0;
  for (const CreatureTemplate& creature : kCreatureTemplates) {
    SCOPED_TRACE(std::string(creature.reference));
    GameObject& object = Instantiate(scene, content.documents, content.registry, creature.reference);
    const Monster* m = object.GetComponent<Monster>();
    if (!m) continue;
    ++monsters;
    EXPECT_FALSE(m->spawnPrefab.empty()) << "every monster leaves its fall";
    // Adds one when the popup name is set; the count feeds the last two checks.
    floating += !m->damageNumberPopupPrefabNormal.empty();
    for (const std::string* effect :
         {&m->spawnPrefab, &m->deadPrefab, &m->damageNumberPopupPrefabNormal, &m->damageNumberPopupPrefabCrit,
          &m->damageNumberPopupPrefabHeal, &m->damageNumberPopupPrefabExp, &m->damageNumberPopupPrefabMana,
          &m->damageNumberPopupPrefaStamina}) {
      // An empty name means no such effect and is allowed, except for spawnPrefab, which was
      // checked above.
      if (effect->empty()) continue;
      EXPECT_NO_THROW(Instantiate(scene, content.documents, content.registry, *effect)) << *effect;
    }
  }
  // A lower bound keeps the test from passing when the loop finds few monsters or none.
  EXPECT_GE(monsters, 12);
  EXPECT_GE(floating, 1) << "some numbers float";
  EXPECT_LT(floating, monsters) << "and others fly, so both styles are seen";
}

TEST(NpcContent, EveryServiceOfTheTalkIsReadFromTheTemplate) {
  TempContent files(std::map<std::string, std::string>{
      {"templates/keeper.xml",
       "<Object name=\"Keeper\">\n  <Npc teleportTo=\"100.5,24.5\" questList=\"Rats in the Cellar;Wolf "
       "Pelts\" "
       "onlyCastleOwner=\"true\" topDef=\"true\" topMelee=\"true\" topDist=\"true\" topMagic=\"true\" "
       "topPriest=\"true\" topGem=\"true\" topGuild=\"true\" topLvl=\"true\" topPvp=\"true\" "
       "topMine=\"true\" "
       "topLog=\"true\" merchantPlace=\"North Row\" patreon=\"true\" snailRace=\"true\" "
       "leaderBoardPvpGuild=\"false\" leaderBoardLevel=\"false\" subscribeRankedPvp=\"true\"/>\n</Object>"},
      {"templates/plain.xml", "<Object name=\"Plain\">\n  <Npc teleportTo=\"\"/>\n</Object>"},
      {"templates/lost.xml", "<Object name=\"Lost\">\n  <Npc teleportTo=\"north\"/>\n</Object>"},
      {"templates/unknown.xml", "<Object name=\"Unknown\">\n  <Npc questList=\"No Such Quest\"/>\n</Object>"},
  });
  // The documents come from the temporary files while the registry is the shipped one, so the
  // small templates are read by the real component readers.
  ContentDocuments documents(files.paths);
  const ContentRegistry& registry = testing::ShippedContent().registry;
  Scene scene;
  const Npc& keeper = *Instantiate(scene, documents, registry, "@templates/keeper").GetComponent<Npc>();
  ASSERT_TRUE(keeper.teleportTo.has_value());
  EXPECT_EQ(*keeper.teleportTo, Vec2(100.5f, 24.5f));
  // The list is split at the semicolon and keeps its order. The count is asserted before the
  // entries are indexed.
  ASSERT_EQ(keeper.questList.size(), 2u);
  EXPECT_EQ(keeper.questList[0]->questNb, 1);
  EXPECT_EQ(keeper.questList[1]->questName, "Wolf Pelts");
  EXPECT_TRUE(keeper.onlyCastleOwner);
  for (bool board :
       {keeper.topDef, keeper.topMelee, keeper.topDist, keeper.topMagic, keeper.topPriest, keeper.topGem,
        keeper.topGuild, keeper.topLvl, keeper.topPvp, keeper.topMine, keeper.topLog})
    EXPECT_TRUE(board);
  EXPECT_EQ(keeper.merchantPlace, "North Row");
  EXPECT_TRUE(keeper.patreon && keeper.snailRace && keeper.subscribeRankedPvp);
  // These two are on by default, as the plain keeper shows below, so only a false in the template
  // proves that they are read.
  EXPECT_FALSE(keeper.leaderBoardPvpGuild || keeper.leaderBoardLevel);

  const Npc& plain = *Instantiate(scene, documents, registry, "@templates/plain").GetComponent<Npc>();
  EXPECT_FALSE(plain.teleportTo.has_value()) << "an empty destination is none";
  EXPECT_TRUE(plain.leaderBoardPvpGuild && plain.leaderBoardLevel && plain.craftManagement) << "defaults";

  // A malformed destination and an unknown quest must each stop the load with an error that names
  // the culprit.
  for (auto [reference, name] :
       {std::pair{"@templates/lost", "teleportTo"}, {"@templates/unknown", "No Such Quest"}}) {
    try {
      Instantiate(scene, documents, registry, reference);
      // Reached only when nothing was thrown; without it a silent load would pass.
      ADD_FAILURE() << reference << " loaded";
    } catch (const ContentError& error) {
      // The Npc element stands on the second line of both templates, and the error has to point
      // there.
      EXPECT_EQ(error.line(), 2) << error.what();
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
}

TEST(MonsterStats, LevelScaleCritAndElementFollowTheSettings) {
  Lone lone;
  Monster& m = lone.monster;
  m.level = 33;
  struct Case {
    int32_t min, max, check, expected;
    bool scaling;
  };
  // Scaling needs a minimum above zero and below the maximum; the checked level is then clamped,
  // so 7 gives 10 and 70 gives 50 in 10..50. With a minimum of 0, equal bounds or reversed bounds,
  // the monster's own level 33 is used.
  for (const Case& c : {Case{10, 50, 7, 10, true}, Case{10, 50, 70, 50, true}, Case{10, 50, 20, 20, true},
                        Case{0, 50, 7, 33, false}, Case{50, 50, 7, 33, false}, Case{60, 50, 7, 33, false}}) {
    m.scalingLevelMin = c.min;
    m.scalingLevelMax = c.max;
    EXPECT_EQ(m.GetLevelScale(c.check), c.expected) << c.min << ".." << c.max << " at " << c.check;
    EXPECT_EQ(m.isScaling(), c.scaling);
  }
  EXPECT_FLOAT_EQ(m.crit(), Entity::kBaseCrit);
  m.isBoss = true;
  // Being a boss multiplies the base critical chance by five.
  EXPECT_FLOAT_EQ(m.crit(), Entity::kBaseCrit * 5);
  m.element = Element::Fire;
  // The coefficient is 1 for the monster's own element and 0 for the other one tried, and its
  // attacks carry that same element.
  EXPECT_EQ(m.GetarmorElemCoeff(Element::Fire), 1);
  EXPECT_EQ(m.GetarmorElemCoeff(Element::Water), 0);
  EXPECT_EQ(m.getElementalDamage(), Element::Fire);
  EXPECT_EQ(m.actualClassStat(), 33);
}

// The value is 10 * 2^(level / 10) with whole division, so level 25 gives 10 * 4 = 40. Level 590
// gives 10 * 2^59, which still fits in 64 signed bits; 600 would need 10 * 2^60, which does not,
// so the result stops at the maximum.
TEST(MonsterExperience, TenBelowLevelTenThenDoublingEveryTenAndSaturating) {
  const std::pair<int32_t, int64_t> table[] = {
      {1, 10},
      {9, 10},
      {10, 20},
      {19, 20},
      {25, 40},
      {100, 10240},
      {590, 10LL << 59},
      {600, std::numeric_limits<int64_t>::max()},
      {std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max()}};
  for (auto [level, xp] : table) EXPECT_EQ(Monster::GenericExperience(level), xp) << level;
}

TEST(MonsterRespawn, TimingFollowsTheSettingsChestsAndQuickRespawnCarriers) {
  Lone lone;
  Monster& m = lone.monster;
  m.respawnTime = 100;
  m.fixRespawn = true;
  EXPECT_EQ(m.respawnTimeRandom(), 100);

  // Without the fixed flag the wait is drawn at random between 30% and 50% of respawnTime.
  // Repeated draws make a value outside the bounds likely to show.
  m.fixRespawn = false;
  for (int i = 0; i < 50; ++i) {
    const double t = m.respawnTimeRandom();
    EXPECT_GE(t, 30);
    EXPECT_LE(t, 50);
  }
  int carriers = 2;
  // Stands in for the count of carriers near the monster and checks the range it is asked about.
  // With two carriers the wait is divided by nine, so 30 to 50 becomes about 3.3 to 5.6.
  lone.scene.Get<Monsters>().quickRespawnCarriers = [&](Vec2, float range) {
    EXPECT_EQ(range, Monster::kQuickRespawnRange);
    return carriers;
  };
  for (int i = 0; i < 20; ++i) {
    const double t = m.respawnTimeRandom();
    EXPECT_GE(t, 30.0 / 9);
    EXPECT_LE(t, 50.0 / 9);
  }

  m.isChest = true;  // a chest that is no quest's and no door waits 7000 to 9999 whole seconds
  for (int i = 0; i < 20; ++i) {
    const double t = m.respawnTimeRandom();
    EXPECT_GE(t, 7000);
    EXPECT_LT(t, 10000);
    EXPECT_EQ(t, std::floor(t));
  }
  // A quest's chest leaves the long chest wait and returns to the ordinary rule. The carriers
  // still count, hence the bound of 50 / 9.
  m.isChestQuest = 2;
  EXPECT_LE(m.respawnTimeRandom(), 50.0 / 9);
}

class MonsterStory : public ::testing::Test {
 protected:
  // Runs after the members are built, so Ann has already joined when the monster template is
  // registered. That must still happen before the first SpawnMonster.
  void SetUp() override {
    testing::UseShippedContent();
    realm.AddTemplate(kMonsterTemplate, "Monster", &MakeMonster);
  }
  Monster& SpawnMonster(Vec2 at) {
    return *realm
                .SpawnOnServer(kMonsterTemplate, at, nullptr,
                               [](GameObject& o) {
                                 auto* m = o.GetComponent<Monster>();
                                 // Health is set in the spawn callback, so the monster already has
                                 // it when SpawnOnServer returns.
                                 m->_healthMax = 50;
                                 m->SetHealth(50);
                               })
                .GetComponent<Monster>();
  }
  Dummy& SpawnEntity(Vec2 at, EntityKind kind) {
    NetworkIdentity& id = realm.SpawnOnServer(testing::kDummyTemplate, at, nullptr,
                                              [&](GameObject& o) { o.GetComponent<Dummy>()->as = kind; });
    return *id.GetComponent<Dummy>();
  }
  Realm realm;
  // Depends on realm being declared above it, since members are initialized in order of
  // declaration.
  testing::Client& ann = realm.Join("Ann");
};

TEST_F(MonsterStory, AMonsterTakesOnlyPlayersOutOfTrainingAndSwitchesToAMuchNearerOne) {
  Monster& m = SpawnMonster({10, 10});
  Dummy& far = SpawnEntity({15, 10}, EntityKind::Player);
  Dummy& near = SpawnEntity({11, 10}, EntityKind::Player);
  Dummy& npc = SpawnEntity({10, 11}, EntityKind::Npc);
  Dummy& chest = SpawnEntity({10, 12}, EntityKind::Chest);
  // All four get health, so a refusal below comes from the kind of entity and not from its being
  // dead.
  for (Dummy* d : {&far, &near, &npc, &chest}) d->SetHealth(50);
  realm.Run(0.1);

  EXPECT_FALSE(m.CanAttack(&npc));
  EXPECT_FALSE(m.CanAttack(&chest));
  EXPECT_FALSE(m.CanAttack(nullptr));
  // Aggro passes through the same rule as CanAttack: a refused entity never becomes the target.
  m.OnAggro(&npc);
  m.OnAggro(&chest);
  EXPECT_EQ(m.target(), nullptr);

  m.OnAggro(&far);
  EXPECT_EQ(m.target(), &far);
  // A newcomer takes over only when closer than 0.8 of the present target's distance. In the
  // reverse case below, 5 is not under 1 x 0.8, so the target stays.
  m.OnAggro(&near);  // 1 < 5 x 0.8
  EXPECT_EQ(m.target(), &near);
  m.OnAggro(&far);
  EXPECT_EQ(m.target(), &near) << "a farther one never takes over";

  m.isTrainingMonster = true;
  // The old target has to be cleared first, or it would hide whether the training monster took a
  // new one.
  m.SetTarget(nullptr);
  m.OnAggro(&near);
  EXPECT_EQ(m.target(), nullptr);
}

TEST(MonsterRules, ATraineeIsNoTargetAndAnNpcAttacksNoOne) {
  Scene scene;
  Monster& m = *MakeMonster(scene).GetComponent<Monster>();
  m._healthMax = 10;
  m.SetHealth(10);
  GameObject& o = scene.CreateObject("Trainee");
  Trainee& trainee = o.AddComponent<Trainee>();
  trainee.as = EntityKind::Player;
  trainee.SetHealth(10);
  EXPECT_FALSE(m.CanAttack(&trainee));
  // The first refusal came from the training flag on a player; this one shows that the kind Other
  // is refused as well.
  trainee.as = EntityKind::Other;
  EXPECT_FALSE(m.CanAttack(&trainee));
  Npc& npc = scene.CreateObject("Npc").AddComponent<Npc>();
  npc.SetHealth(10);
  EXPECT_FALSE(npc.CanAttack(&m));
  npc.craftIndex = 2;
  EXPECT_EQ(npc.craftLevelNeeded(), 300);
  npc.langueGossip = {{"en", "Hello"}, {"es", "Hola"}};
  EXPECT_EQ(npc.GossipIn("es"), "Hola");
  // A language without an entry falls back to the English line.
  EXPECT_EQ(npc.GossipIn("pt"), "Hello");
}

TEST_F(MonsterStory, OnlineMonstersHoldsThoseStartedUntilTheyGo) {
  Monster& a = SpawnMonster({10, 10});
  Monster& b = SpawnMonster({12, 10});
  realm.Run(0.1);
  // The comparison includes the order: monsters are listed in the order they started.
  EXPECT_EQ(realm.server().Get<Monsters>().onlineMonsters, (std::vector<Monster*>{&a, &b}));
  // The client learns of the monsters through messages, so the test waits for its list instead of
  // reading it at once.
  ASSERT_TRUE(realm.RunUntil([&] { return ann.scene().Get<Monsters>().onlineMonsters.size() == 2; }));
  // The reference to the first monster must not be used after this; only the lists are read from
  // here on.
  realm.net().Destroy(a.gameObject());
  realm.Run(0.1);
  EXPECT_EQ(realm.server().Get<Monsters>().onlineMonsters, (std::vector<Monster*>{&b}));
  EXPECT_EQ(ann.scene().Get<Monsters>().onlineMonsters.size(), 1u);
}

TEST_F(MonsterStory, AFallenMonsterRaisesOneSuccessorFiveLevelsAboveOnItsCell) {
  Monster& m = SpawnMonster({10.3f, 10.7f});
  m.level = 7;
  auto& raise = m.gameObject().AddComponent<SpawnOnDead>();
  raise.monsterToSpawn = kMonsterTemplate;
  realm.Run(0.1);
  // Reads the server's list afresh on each call, leaving out the first monster, which stays listed
  // after its fall.
  const auto others = [&] {
    std::vector<Monster*> out;
    for (Monster* o : realm.server().Get<Monsters>().onlineMonsters)
      if (o != &m) out.push_back(o);
    return out;
  };
  EXPECT_TRUE(others().empty()) << "nothing while it lives";
  m.SetHealth(0);
  realm.Run(0.5);
  ASSERT_EQ(others().size(), 1u);
  const Monster& raised = *others()[0];
  // The successor stands five levels above the fallen one: 7 + 5 = 12.
  EXPECT_EQ(raised.level, 12);
  // The position snaps to the middle of the cell: 10.3 and 10.7 both lie in cell 10 and become
  // 10.5.
  EXPECT_EQ(Vec2(raised.transform().position()), Vec2(10.5f, 10.5f));
  // The successor does not come back once it falls itself, unlike a monster with respawn set.
  EXPECT_FALSE(raised.respawn);
  EXPECT_TRUE(raised.canSpawnWithPlayer);
  EXPECT_EQ(raised.aggroDistance, 3);
  EXPECT_NE(raised.netId(), 0u);
  // Two on the client means that the successor was spawned over the network while the fallen
  // monster is still present there.
  ASSERT_TRUE(realm.RunUntil([&] { return ann.scene().Get<Monsters>().onlineMonsters.size() == 2; }));
}

}  // namespace
}  // namespace ambrel
