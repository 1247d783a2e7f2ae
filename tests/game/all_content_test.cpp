// Everything in content/ loads with the whole game registered, as the client and the sandbox register
// it: every definition, every object template and every window, against the real art. An unknown
// element, attribute or reference fails with the file, line and name at fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/animator.h"
#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "engine/map/tilemap_renderer.h"
#include "engine/render/camera_component.h"
#include "game/model/definition_kinds.h"
#include "game/registration/game_content.h"
#include "game/shipped_content.h"
#include "tests/engine/content/temp_content.h"

namespace ambrel {
namespace {

using testing::ShippedContent;

// The folders whose every file is an object tree that content builds.
const char* const kTreeFolders[] = {"templates", "windows"};

// Sprites are compared by address in these tests, so expected values must come from the same atlas
// that the shipped definitions were loaded against.
const SpriteAtlas& Art() { return ShippedContent().atlas; }

/// Every template and window file below `root`, relative to it, sorted. A folder may not exist yet.
std::vector<std::string> TreeFiles(const std::filesystem::path& root) {
  std::vector<std::string> files;
  for (const char* folder : kTreeFolders) {
    // recursive_directory_iterator throws on a folder that doesn't exist, so a missing one is
    // skipped first.
    if (!std::filesystem::is_directory(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.is_regular_file() && entry.path().extension() == ".xml")
        files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    }
  }
  // Directory order is unspecified. Sorting makes the order of the faults predictable, and the
  // broken-file test below matches them by index.
  std::sort(files.begin(), files.end());
  return files;
}

/// Builds each file's tree in a scene of its own; the faults, one a file.
std::vector<ContentError> InstantiateEach(ContentDocuments& documents, const ContentRegistry& registry) {
  std::vector<ContentError> faults;
  for (const std::string& file : TreeFiles(documents.paths().root)) {
    // The try block sits inside the loop, so one bad file doesn't hide the faults of the next.
    // Load is inside it too, which means that a file that can't be parsed is reported like one
    // that can't be built. The first throw ends a file, hence one fault each; an exception of
    // another type is not caught and fails the test.
    try {
      Scene scene;
      Instantiate(scene, documents, registry, documents.Load(file));
    } catch (const ContentError& error) {
      faults.push_back(error);
    }
  }
  return faults;
}

TEST(AllContent, BuildsEveryTemplateAndWindowWithTheWholeGameRegistered) {
  GameContent& content = ShippedContent();
  // The cast gives null both for a missing definition and for one of another kind, so one check
  // covers the two.
  EXPECT_TRUE(dynamic_cast<const AnimatorController*>(content.definitions.Find("hero")));
  EXPECT_TRUE(dynamic_cast<const AnimatorController*>(content.definitions.Find("slime")));
  // Without known names in the list, an empty or wrong folder would leave the loop below nothing
  // to build and the test would pass. The leading colons pick GoogleTest's namespace, as plain
  // "testing" is the one ShippedContent comes from.
  EXPECT_THAT(TreeFiles(content.folder()),
              ::testing::IsSupersetOf({"templates/network/player.xml", "templates/world.xml"}));
  for (const ContentError& fault : InstantiateEach(content.documents, content.registry))
    ADD_FAILURE() << fault.what();
}

TEST(AllContent, AnUnknownElementAttributeOrReferenceFailsWithFileLineAndName) {
  TempContent broken(std::map<std::string, std::string>{
      {"templates/element.xml", "<Object name=\"A\">\n  <CameraMMO2D/>\n  <CameraMMO2d/>\n</Object>"},
      {"templates/attribute.xml", "<Object name=\"B\">\n  <CameraMMO2D dampp=\"1\"/>\n</Object>"},
      {"windows/reference.xml",
       "<Object name=\"C\">\n\n  <SpriteRenderer sprite=\"characters/nobody\"/>\n</Object>"},
  });
  // The files are temporary, but the registry is the game's own, so CameraMMO2D is a known element
  // here.
  ContentDocuments documents(broken.paths);
  std::vector<ContentError> faults = InstantiateEach(documents, ShippedContent().registry);
  // This has to stop the test on failure, because the loop below uses the fault's index in a table
  // of three.
  ASSERT_EQ(faults.size(), 3u);
  // The rows follow the sorted file names, not the order in which the files were written above:
  // attribute, element, then the windows folder.
  const struct {
    std::string file;
    int line;
    std::string name;
  } kExpected[] = {{"templates/attribute.xml", 2, "dampp"},
                   {"templates/element.xml", 3, "CameraMMO2d"},
                   {"windows/reference.xml", 3, "characters/nobody"}};
  for (size_t i = 0; i < faults.size(); ++i) {
    EXPECT_EQ(faults[i].file(), kExpected[i].file) << faults[i].what();
    EXPECT_EQ(faults[i].line(), kExpected[i].line) << faults[i].what();
    EXPECT_EQ(faults[i].name(), kExpected[i].name) << faults[i].what();
  }
}

TEST(AllContent, EngineElementsTakeSpritesControllersAndCameraSettingsByName) {
  GameContent& content = ShippedContent();
  // The tree is parsed from the string itself; the path gives it a name and no such file has to
  // exist.
  const ContentTemplate tree = content.documents.Parse("templates/figure.xml", R"(<Object name="Figure">
  <SpriteRenderer sprite="characters/hero_0" sortingLayer="2" orderInLayer="1" color="#ff800080"/>
  <Animator controller="hero" speed="2"/>
  <CameraComponent orthographicSize="7.5" cullingMask="3" depth="1" clear="false" clearColor="16,32,48"/>
  <TilemapRenderer layer="floor"/>
  <TextRenderer text="Ann" size="12" align="kCenter"/>
</Object>)");
  Scene scene;
  GameObject& figure = Instantiate(scene, content.documents, content.registry, tree);
  const SpriteRenderer* body = figure.GetComponent<SpriteRenderer>();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->sprite, Art().Find("characters/hero_0"));
  EXPECT_EQ(body->sortingLayer, 2);
  EXPECT_EQ(body->orderInLayer, 1);
  // The colour is read as red, green, blue, alpha: ff, 80, 00, 80 gives 255, 128, 0, 128.
  EXPECT_EQ(body->color, (Color32{255, 128, 0, 128}));
  const Animator* animator = figure.GetComponent<Animator>();
  EXPECT_EQ(animator->controller, content.definitions.Find("hero"));
  // No frame has run yet, so the controller must enter its first state while the tree is built.
  EXPECT_TRUE(animator->IsPlaying("idle_down"));
  const CameraComponent* camera = figure.GetComponent<CameraComponent>();
  EXPECT_EQ(camera->camera.orthographicSize, 7.5f);
  // 3 sets bits 0 and 1 of the mask.
  EXPECT_EQ(camera->camera.cullingMask, 3u);
  EXPECT_EQ(camera->depth, 1);
  EXPECT_FALSE(camera->clear);
  // Three decimal components are given, and the alpha left out becomes 255.
  EXPECT_EQ(camera->clearColor.To32(), (Color32{16, 32, 48, 255}));
  EXPECT_EQ(figure.GetComponent<TilemapRenderer>()->layer, "floor");
  const TextRenderer* name = figure.GetComponent<TextRenderer>();
  EXPECT_EQ(name->text, "Ann");
  EXPECT_EQ(name->settings.size, 12);
  EXPECT_EQ(name->settings.align, TextAlign::kCenter);
}

TEST(AllContent, TheHeroWalksAndStandsInFourDirections) {
  GameContent& content = ShippedContent();
  auto* hero = dynamic_cast<const AnimatorController*>(content.definitions.Find("hero"));
  ASSERT_TRUE(hero);
  Scene scene;
  Animator& animator = scene.CreateObject("Hero").AddComponent<Animator>();
  animator.SetController(hero);
  EXPECT_TRUE(animator.IsPlaying("idle_down"));
  auto frame = [](int i) { return Art().Find("characters/hero_" + std::to_string(i)); };
  // A missing sprite would be null and could equal a null currentSprite(), so the first and last
  // of the sixteen frames are checked up front.
  ASSERT_TRUE(frame(0) && frame(15));
  const char* kDirections[] = {"down", "left", "right", "up"};
  // The index is both the value of the "direction" parameter and the row of four sprites. For
  // "right", k is 2: standing is sprite 8 and the walk shows 9, 10, 11, 10.
  for (int k = 0; k < 4; ++k) {
    const std::string direction = kDirections[k];
    animator.SetFloat("direction", static_cast<float>(k));
    animator.SetBool("moving", true);
    // A hundredth of a second is enough to take the transition but too short to leave the walk's
    // first sprite. The steps of 0.125 s after it then advance one sprite each, to 0.135, 0.26 and
    // 0.385 s.
    scene.Frame(0.01f);
    EXPECT_TRUE(animator.IsPlaying("walk_" + direction)) << direction;
    EXPECT_EQ(animator.currentSprite(), frame(4 * k + 1)) << direction << ": the stride first";
    scene.Frame(0.125f);
    EXPECT_EQ(animator.currentSprite(), frame(4 * k + 2)) << direction << ": it goes on, not entered again";
    scene.Frame(0.125f);
    EXPECT_EQ(animator.currentSprite(), frame(4 * k + 3)) << direction;
    scene.Frame(0.125f);
    EXPECT_EQ(animator.currentSprite(), frame(4 * k + 2)) << direction << ": back through the pass";
    // Each round ends standing, so the next direction enters its walk from an idle state and
    // starts at the first sprite again.
    animator.SetBool("moving", false);
    scene.Frame(0.01f);
    EXPECT_TRUE(animator.IsPlaying("idle_" + direction)) << direction;
    EXPECT_EQ(animator.currentSprite(), frame(4 * k)) << direction;
  }
}

TEST(AllContent, TheSlimeBreathesInPlace) {
  GameContent& content = ShippedContent();
  Scene scene;
  Animator& animator = scene.CreateObject("Slime").AddComponent<Animator>();
  animator.SetController(dynamic_cast<const AnimatorController*>(content.definitions.Find("slime")));
  std::vector<const Sprite*> shown;
  for (int i = 0; i < 3; ++i) {
    // The sprite is noted before time advances, so the samples fall at 0, 0.34 and 0.68 s: the
    // first sprite, the second, and the first again after the loop.
    shown.push_back(animator.currentSprite());
    scene.Frame(0.34f);
  }
  const Sprite* a = Art().Find("characters/slime_0");
  const Sprite* b = Art().Find("characters/slime_1");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(shown, (std::vector<const Sprite*>{a, b, a}));
}

TEST(AllContent, AWrongNameInAnimationFailsWithFileLineAndName) {
  struct Broken {
    const char* what;
    std::string body;
    std::string name;
    int line;
  };
  const Broken kCases[] = {
      {"sprite", R"(<SpriteClip name="walk" frameRate="8"
    frames="characters/hero_1;characters/hero_99"/>)",
       "characters/hero_99", 3},
      {"clip", R"(<AnimatorController name="c">
  <AnimatorState name="idle" clip="hero_idle_dwon"/>
</AnimatorController>)",
       "hero_idle_dwon", 3},
      {"state", R"(<AnimatorController name="c">
  <AnimatorState name="idle"/>
  <AnimatorTransition to="idel"/>
</AnimatorController>)",
       "idel", 2},
      {"parameter", R"(<AnimatorController name="c">
  <AnimatorParameter name="moving"/>
  <AnimatorState name="idle"/>
  <AnimatorTransition to="idle"><TransitionCondition parameter="movin"/></AnimatorTransition>
</AnimatorController>)",
       "movin", 2},
  };
  const std::string kFile = "definitions/Animation/broken.xml";
  for (const Broken& c : kCases) {
    // Each case gets a content folder of its own, so the error caught can come from no other
    // case's body.
    TempContent content(
        std::map<std::string, std::string>{{kFile, "<Definitions>\n" + c.body + "\n</Definitions>"}});
    try {
      ContentDocuments documents(content.paths);
      LoadGameDefinitions(documents, ShippedContent().registry);
      // Reached when nothing was thrown; without it a wrong name that loads quietly would pass.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.file(), kFile) << c.what << ": " << error.what();
      EXPECT_EQ(error.line(), c.line) << c.what << ": " << error.what();
      EXPECT_EQ(error.name(), c.name) << c.what << ": " << error.what();
    }
  }
}

TEST(AllContent, NoTwoNetworkTemplatesShareASpawnId) {
  EXPECT_EQ(SharedTemplateIds(ShippedContent().networkTemplates), "");
  const std::vector<NetworkTemplate> clash{{60, "@templates/a"}, {61, "@templates/b"}, {60, "@templates/c"}};
  // The report lists the templates sharing id 60 in their given order and leaves out 61, which is
  // used once. For the shipped templates the same text would appear in the failure message and
  // name the clash.
  EXPECT_EQ(SharedTemplateIds(clash), "templates share the spawn id 60: @templates/a @templates/c\n");
}

}  // namespace
}  // namespace ambrel
