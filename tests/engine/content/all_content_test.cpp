// Everything in content/ loads against the real art: the animation definitions, and every object
// template whose elements are registered here. A wrong sprite, clip or state name fails with the
// file, line and name at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "engine/animation/animator.h"
#include "engine/content/definitions.h"
#include "engine/content/engine_content.h"
#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "engine/map/tilemap_renderer.h"
#include "engine/render/camera_component.h"
#include "engine/render/sprite_atlas.h"
#include "temp_content.h"

namespace ambrel {
namespace {

// Root for the art, the definitions and the templates. Template names are made relative to it
// before they are loaded.
const std::filesystem::path kContent = std::filesystem::path(AMBREL_SOURCE_DIR) / "content";
// Folders below definitions/ that are read as one set. The broken-file test writes into
// definitions/Animation, so it relies on that folder being listed here.
const std::string kDefinitionFolders[] = {"Animation"};

/// Every element content may use. The game's and the app's registration functions join here as they
/// come; until then a template using one of their elements is skipped, and named in the output.
void RegisterAll(ContentRegistry& registry) { RegisterEngineContent(registry); }

// Loads the atlas once, on first use, and shares it between tests. The tests compare sprites by
// address, so the resolver and the expectations must use this same atlas. A failed load is
// reported through EXPECT, because ASSERT cannot be used in a function that returns a value.
const SpriteAtlas& Art() {
  static const SpriteAtlas atlas = [] {
    SpriteAtlas a;
    std::string error;
    EXPECT_TRUE(a.LoadFolder(kContent / "art", error)) << error;
    return a;
  }();
  return atlas;
}

// A content set ready for instantiating templates. The constructor runs the whole load, so a
// ContentError from a definition escapes from it and no Loaded object comes to exist.
struct Loaded {
  ContentRegistry registry;
  ContentDocuments documents;
  DefinitionSet definitions;

  explicit Loaded(ContentPaths paths) : documents(std::move(paths)) {
    // The order matters: LoadDefinitions needs the element types to bind attributes and the
    // resolver to turn sprite names into pointers. UseDefinitions comes last, once there is a set
    // for later templates to look names up in.
    RegisterAll(registry);
    SetSpriteResolver(registry, Art());
    definitions = LoadDefinitions(documents, registry, kDefinitionFolders);
    UseDefinitions(registry, definitions);
  }
};

/// The first element of `node` that no one registered, or null.
const ContentNode* Unregistered(const ContentNode& node, const ContentRegistry& registry) {
  // "Object" is not looked up in the registry and counts as known; any other type must be found
  // there.
  const ElementType* type = node.type == "Object" ? nullptr : registry.Find(node.type);
  if (node.type != "Object" && !type) return &node;
  for (const ContentNode& child : node.children) {
    // A list item may have no registry entry of its own, so looking it up would wrongly mark the
    // whole template as unknown. The skip covers the item's own children too.
    if (type && type->binding->List(child.type)) continue;  // an item of a list, bound with its owner
    // The search goes depth first in document order, so the node returned is the first one a
    // reader of the file would meet.
    if (const ContentNode* found = Unregistered(child, registry)) return found;
  }
  return nullptr;
}

std::vector<std::string> Templates() {
  std::vector<std::string> files;
  const std::filesystem::path root = kContent / "templates";
  // A missing templates folder gives an empty list, which leaves the caller checking definitions
  // alone.
  if (!std::filesystem::is_directory(root)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".xml")
      files.push_back(std::filesystem::relative(entry.path(), kContent).generic_string());
  }
  // Directory iteration has no fixed order; sorting keeps the output and the first failure the
  // same on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(AllContent, LoadsEveryDefinitionAndTemplate) {
  try {
    // Constructing this already loads every definition. The two lookups below then check that the
    // named controllers exist and have the expected type.
    Loaded content(ContentPaths{kContent});
    EXPECT_TRUE(dynamic_cast<const AnimatorController*>(content.definitions.Find("hero")));
    EXPECT_TRUE(dynamic_cast<const AnimatorController*>(content.definitions.Find("slime")));
    for (const std::string& file : Templates()) {
      const ContentTemplate& tree = content.documents.Load(file);
      if (const ContentNode* unknown = Unregistered(tree.root, content.registry)) {
        std::cout << "not instantiated: " << file << ":" << unknown->site.line << " uses " << unknown->type
                  << ", registered outside the engine\n";
        // A skipped template does not fail the test; the printed line is its one trace.
        continue;
      }
      // Each template gets a fresh scene, so objects left by one cannot influence the next.
      Scene scene;
      Instantiate(scene, content.documents, content.registry, tree);
    }
  } catch (const ContentError& error) {
    // The exception ends the loop, so a run reports the first broken template and not the ones
    // after it.
    FAIL() << error.what();
  }
}

TEST(AllContent, EngineElementsTakeSpritesControllersAndCameraSettingsByName) {
  Loaded content(ContentPaths{kContent});
  // Parse takes its text from the argument, so the path serves as a label and no such file is
  // needed.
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
  // The last hex pair is alpha: #ff800080 reads as 255, 128, 0, 128.
  EXPECT_EQ(body->color, (Color32{255, 128, 0, 128}));
  const Animator* animator = figure.GetComponent<Animator>();
  EXPECT_EQ(animator->controller, content.definitions.Find("hero"));
  // No frame has run yet, so the controller's start state must be entered while the object is
  // being instantiated.
  EXPECT_TRUE(animator->IsPlaying("idle_down"));
  const CameraComponent* camera = figure.GetComponent<CameraComponent>();
  EXPECT_EQ(camera->camera.orthographicSize, 7.5f);
  EXPECT_EQ(camera->camera.cullingMask, 3u);
  EXPECT_EQ(camera->depth, 1);
  EXPECT_FALSE(camera->clear);
  // Three numbers leave alpha at 255.
  EXPECT_EQ(camera->clearColor.To32(), (Color32{16, 32, 48, 255}));
  EXPECT_EQ(figure.GetComponent<TilemapRenderer>()->layer, "floor");
  const TextRenderer* name = figure.GetComponent<TextRenderer>();
  EXPECT_EQ(name->text, "Ann");
  EXPECT_EQ(name->settings.size, 12);
  EXPECT_EQ(name->settings.align, TextAlign::kCenter);
}

TEST(AllContent, TheHeroWalksAndStandsInFourDirections) {
  Loaded content(ContentPaths{kContent});
  auto* hero = dynamic_cast<const AnimatorController*>(content.definitions.Find("hero"));
  ASSERT_TRUE(hero);
  Scene scene;
  Animator& animator = scene.CreateObject("Hero").AddComponent<Animator>();
  animator.SetController(hero);
  EXPECT_TRUE(animator.IsPlaying("idle_down"));
  // The sheet holds four sprites per direction: standing at 4k, then a stride, the pass and the
  // other stride. For "right", k = 2, the walk shows 9, 10, 11, 10 and the stand shows 8.
  auto frame = [](int i) { return Art().Find("characters/hero_" + std::to_string(i)); };
  // Find gives null for an unknown sprite, and a null expectation could match a null current
  // sprite. Checking the first and last of the sixteen catches a missing sheet.
  ASSERT_TRUE(frame(0) && frame(15));
  // The order is the contract with the controller: the index is the value of its "direction"
  // parameter.
  const char* kDirections[] = {"down", "left", "right", "up"};
  for (int k = 0; k < 4; ++k) {
    const std::string direction = kDirections[k];
    animator.SetFloat("direction", static_cast<float>(k));
    animator.SetBool("moving", true);
    // A step of 0.01 s is enough to take the transition but too short to move on to the next
    // sprite. Each 0.125 s step after it advances the walk by one.
    scene.Frame(0.01f);
    EXPECT_TRUE(animator.IsPlaying("walk_" + direction)) << direction;
    EXPECT_EQ(animator.currentSprite(), frame(4 * k + 1)) << direction << ": the stride first";
    scene.Frame(0.125f);
    EXPECT_EQ(animator.currentSprite(), frame(4 * k + 2)) << direction << ": it goes on, not entered again";
    scene.Frame(0.125f);
    EXPECT_EQ(animator.currentSprite(), frame(4 * k + 3)) << direction;
    scene.Frame(0.125f);
    EXPECT_EQ(animator.currentSprite(), frame(4 * k + 2)) << direction << ": back through the pass";
    animator.SetBool("moving", false);
    scene.Frame(0.01f);
    EXPECT_TRUE(animator.IsPlaying("idle_" + direction)) << direction;
    EXPECT_EQ(animator.currentSprite(), frame(4 * k)) << direction;
  }
}

TEST(AllContent, TheSlimeBreathesInPlace) {
  Loaded content(ContentPaths{kContent});
  Scene scene;
  Animator& animator = scene.CreateObject("Slime").AddComponent<Animator>();
  animator.SetController(dynamic_cast<const AnimatorController*>(content.definitions.Find("slime")));
  std::vector<const Sprite*> shown;
  for (int i = 0; i < 3; ++i) {
    // Samples before stepping, so the sprites are those at 0, 0.34 and 0.68 s. The first must be
    // there as soon as the controller is set.
    shown.push_back(animator.currentSprite());
    scene.Frame(0.34f);
  }
  const Sprite* a = Art().Find("characters/slime_0");
  const Sprite* b = Art().Find("characters/slime_1");
  // Without this, two missing sprites would be equal nulls and the order check would prove
  // nothing.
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
    TempContent content(
        std::map<std::string, std::string>{{kFile, "<Definitions>\n" + c.body + "\n</Definitions>"}});
    try {
      // The constructor is expected to throw. ADD_FAILURE records a case that loads and, unlike
      // FAIL, lets the remaining cases run.
      Loaded loaded(content.paths);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.file(), kFile) << c.what << ": " << error.what();
      EXPECT_EQ(error.line(), c.line) << c.what << ": " << error.what();
      EXPECT_EQ(error.name(), c.name) << c.what << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace ambrel
