// The shipped skills: every class has its attack and three spells, each skill has both pictures, a cast
// sound that exists and effect templates that build, and the values by level read from content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "engine/scene/scene.h"
#include "game/common/name_key.h"
#include "game/model/definition_kinds.h"
#include "game/model/skill_definition.h"
#include "game/registration/game_content.h"
#include "game/shipped_content.h"

namespace ambrel {
namespace {

// Finds a shipped skill by the stable hash of its name; the reference points into the catalogues.
const ScriptableSkill& SkillNamed(const Catalogues& catalogues, const std::string& name) {
  return catalogues.GetSkill(GetStableHashCode(name));
}

TEST(SkillContent, EveryClassHasItsAttackAndThreeSpells) {
  const Catalogues& catalogues = testing::UseShippedContent();
  std::map<int32_t, int> perClass;
  for (const char* name : {"Warrior Attack", "Whirlwind", "War Cry", "Iron Skin", "Hunter Attack", "Volley",
                           "Piercing Shot", "Swift Feet", "Mage Attack", "Fireball", "Frost Nova",
                           "Mana Shield", "Priest Attack", "Heal", "Chain Light", "Priest3"}) {
    ++perClass[SkillNamed(catalogues, name).classSkill];
  }
  // Comparing the whole map catches a skill moved to another class (one count of 5, one of 3) as
  // well as an unexpected class number. A class skill missing from the list above is not noticed.
  EXPECT_EQ(perClass, (std::map<int32_t, int>{{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
  // The gathering skills and the ones a potion, a rune or a monster fires are there by their names.
  for (const char* name : {"Mine", "Tree", "Fire Rune Bolt", "Stone Wall", "Taunt", "Slime Attack"})
    EXPECT_NO_THROW(SkillNamed(catalogues, name)) << name;
  // A lower bound, so new skills can be added without touching this test.
  EXPECT_GE(catalogues.skills().size(), 30u);
}

TEST(SkillContent, EverySkillIsPicturedVoicedAndItsEffectsBuild) {
  const Catalogues& catalogues = testing::UseShippedContent();
  // Loaded separately from the catalogues, because the checks below need the picture atlas, the
  // documents and the registry.
  GameContent content(AMBREL_SOURCE_DIR "/content");
  std::string error;
  ASSERT_TRUE(content.Load(error)) << error;
  Scene scene;
  // A set, so a template shared by several skills is built once.
  std::set<std::string> templates;
  for (const auto& [key, skill] : catalogues.skills()) {
    SCOPED_TRACE(skill->name);
    // Both pictures are dereferenced below, so a missing one must end the test here.
    ASSERT_NE(skill->image, nullptr);
    ASSERT_NE(skill->imageCooldown, nullptr);
    EXPECT_TRUE(content.atlas.Find(skill->image->name)) << skill->image->name;
    // The cooldown picture is tied to the skill's own by name: the same name with "_cooldown"
    // added.
    EXPECT_EQ(skill->imageCooldown->name, skill->image->name + "_cooldown");
    EXPECT_TRUE(content.atlas.Find(skill->imageCooldown->name));
    // An empty name would otherwise be looked up as a file called just ".wav".
    ASSERT_FALSE(skill->castSound.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(AMBREL_SOURCE_DIR "/content/sounds/") +
                                                 skill->castSound + ".wav"));
    for (const std::string* reference : {&skill->animationOnCaseTarget, &skill->animationOnCaseCaster})
      if (!reference->empty()) templates.insert(*reference);
    // Skills are held by their base type, so each kind's own template fields are reached by a
    // cast. A kind that names a template in a field not listed here needs its own line, or that
    // template goes unbuilt.
    if (const auto* shot = dynamic_cast<const TargetProjectileSkill*>(skill))
      templates.insert(shot->projectile);
    if (const auto* jump = dynamic_cast<const TargetProjectileSkillJump*>(skill))
      templates.insert(jump->projectile);
    if (const auto* buff = dynamic_cast<const BuffSkill*>(skill); buff && !buff->effect.empty())
      templates.insert(buff->effect);
    if (const auto* area = dynamic_cast<const SpawnArea*>(skill)) templates.insert(area->gob);
  }
  // The projectile and area references were inserted without a test for empty, so an unset one is
  // dropped here.
  templates.erase("");
  // Keeps the loop below from passing with nothing to build.
  EXPECT_GE(templates.size(), 10u);
  for (const std::string& reference : templates) {
    SCOPED_TRACE(reference);
    EXPECT_NO_THROW(Instantiate(scene, content.documents, content.registry, reference));
  }
}

TEST(SkillContent, ValuesByLevelAndReferencesReadFromContent) {
  const Catalogues& catalogues = testing::UseShippedContent();
  // A cast to a reference throws when the skill is of another kind, so this also checks the kind
  // read from content.
  const auto& skin = dynamic_cast<const BuffSkill&>(SkillNamed(catalogues, "Iron Skin"));
  EXPECT_FLOAT_EQ(skin.buffTime.Get(3), 24.f);
  EXPECT_EQ(skin.defenseBonus.Get(4), 8);
  const auto& blessing = dynamic_cast<const BuffSkill&>(SkillNamed(catalogues, "Priest3"));
  EXPECT_EQ(blessing.healthPerSecondBonus.Get(2), 4);
  const auto& shot = dynamic_cast<const TargetProjectileSkill&>(SkillNamed(catalogues, "Hunter Attack"));
  // The ammunition is a reference to another definition, resolved while reading; it must be set
  // before its name is read.
  ASSERT_NE(shot.ammoNeeded, nullptr);
  EXPECT_EQ(shot.ammoNeeded->name, "Arrow");
  EXPECT_EQ(dynamic_cast<const TargetProjectileSkill&>(SkillNamed(catalogues, "Mage Attack")).nbTarget, 1);
  const auto& hat = dynamic_cast<const HatAuraSkill&>(SkillNamed(catalogues, "Straw Hat Aura"));
  ASSERT_NE(hat.hat, nullptr);
  EXPECT_EQ(hat.hat->name, "Straw Hat");
  const auto& rune = dynamic_cast<const RuneItem&>(catalogues.GetItem(GetStableHashCode("Fire Rune")));
  // Compares addresses: the rune must point at the catalogue's own skill, not at an equal copy.
  EXPECT_EQ(rune.bulletSkill, &SkillNamed(catalogues, "Fire Rune Bolt"));
}

TEST(SkillContent, AValueByLevelMustBeTwoNumbers) {
  ContentDocuments& documents = testing::ShippedContent().documents;
  // One number, three numbers, a word, and 2147483648, which is one more than an int32_t holds.
  for (const char* bad : {"5", "5,1,2", "five,1", "2147483648,0"}) {
    // The file is well-formed XML and is parsed outside the expectation, so the error has to come
    // from reading the value. A throw from Parse would fail the test instead of satisfying it.
    ContentTemplate file =
        documents.Parse("definitions/Skills/bad.xml",
                        std::string("<Definitions>\n  <BuffSkill name=\"Odd\" defenseBonus=\"") + bad +
                            "\"/>\n</Definitions>\n");
    // The definitions are read from a list of files, here a list of one.
    const ContentTemplate* files[] = {&file};
    EXPECT_THROW(ReadGameDefinitions(testing::ShippedContent().registry, files), ContentError) << bad;
  }
}

}  // namespace
}  // namespace ambrel
