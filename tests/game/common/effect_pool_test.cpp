// The effect pool with the shipped effect templates: the copy returned last is reused first, the
// minute's sweep takes only what idled over a minute, copies destroyed some other way are passed over,
// and the small components end, fade and fly their objects on time.
#include "game/common/effects/effect_pool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "game/shipped_content.h"

namespace ambrel {
namespace {

constexpr const char* kSlash = "@templates/effects/slash";

// Fixture whose real-time clock moves only by hand, so idle times in the pool are exact. The pool
// itself comes from the scene.
class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.time().SetRealTimeSource(clock.Source());
    GameContent& content = testing::ShippedContent();
    scene.Set(std::make_unique<Prefabs>(scene, content.documents, content.registry));
  }
  /// Moves the real clock and runs a frame.
  void Wait(double seconds) {
    // The real clock jumps by the whole wait while the scene runs one 0.01 s frame. Copies idle
    // for 58 s without 58 s of frames being run.
    clock.now += seconds;
    scene.Frame(0.01f);
  }
  GameObject* Show(const char* reference = kSlash) {
    return pool().InstantiateOrEnable(reference, {1, 2, 7});
  }
  EffectPool& pool() { return scene.Get<EffectPool>(); }

  // Declared before the scene, so it is destroyed after it: the scene reads its time from this
  // clock.
  ManualRealTime clock;
  Scene scene;
};

TEST_F(Pool, TheCopyReturnedLastIsReusedFirstAtTheNewPlace) {
  GameObject* first = Show();
  GameObject* second = Show();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first, second) << "nothing to reuse yet: two copies";
  EXPECT_EQ(first->name(), "Effect_slash");
  EXPECT_EQ(second->name(), "Effect_slash");
  EXPECT_EQ(first->transform().position(), Vec3(1, 2, 7));
  scene.Frame(0.01f);

  // DestroyAnim switches the copy off and hands it back to the pool. The second copy goes back
  // later, so it has to come out first.
  first->GetComponent<AnimationPooler>()->DestroyAnim();
  Wait(1);
  second->GetComponent<AnimationPooler>()->DestroyAnim();
  EXPECT_FALSE(second->activeSelf());
  GameObject* again = pool().InstantiateOrEnable(kSlash, {5, 6, 0});
  EXPECT_EQ(again, second);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), Vec3(5, 6, 0));
  EXPECT_EQ(Show(), first);
  EXPECT_NE(Show(), first) << "the list is empty again";
}

TEST_F(Pool, TheSweepTakesWhatIdledOverAMinuteAndKeepsTheRestInOrder) {
  GameObject* old = Show();
  GameObject* newer = Show();
  GameObject* newest = Show();
  scene.Frame(0.01f);
  // The Ref turns empty when its object is destroyed, which the plain pointer could not show.
  Ref<GameObject> heldOld(old);
  old->GetComponent<AnimationPooler>()->DestroyAnim();
  Wait(2);
  newer->GetComponent<AnimationPooler>()->DestroyAnim();
  Wait(1);
  newest->GetComponent<AnimationPooler>()->DestroyAnim();
  Wait(58);  // old came back 61 s ago, newer 59 s ago
  pool().RemoveToMuchTimeGobCache();
  scene.Frame(0.01f);
  EXPECT_FALSE(heldOld);
  // The list is keyed by the object's name, with the copy returned last in front: newest has idled
  // 58 s, newer 59 s.
  const auto& list = pool().poolDictionary.at("Effect_slash");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].object.get(), newest);
  EXPECT_EQ(list[1].object.get(), newer);
}

TEST_F(Pool, ACopyDestroyedSomeOtherWayIsPassedOver) {
  GameObject* lost = Show();
  GameObject* kept = Show();
  scene.Frame(0.01f);
  // lost goes back after kept, so the destroyed copy is next in line and must be skipped for kept
  // to come out.
  kept->GetComponent<AnimationPooler>()->DestroyAnim();
  lost->GetComponent<AnimationPooler>()->DestroyAnim();
  scene.Destroy(*lost);
  scene.Frame(0.01f);
  EXPECT_EQ(Show(), kept);
}

TEST_F(Pool, ATemporaryObjectFadesOverItsLastSecondAndGoesBack) {
  // The death puff lasts 1.5 s and fades; a cast effect of 0.6 s does not fade.
  GameObject* puff = Show("@templates/effects/poof");
  GameObject* slash = Show();
  ASSERT_NE(puff, nullptr);
  auto* sprite = puff->GetComponent<SpriteRenderer>();
  // This stops at 0.45 s. The puff lasts 1.5 s, so its last second starts at 0.5 s.
  for (int i = 0; i < 45; ++i) scene.Frame(0.01f);
  EXPECT_EQ(sprite->color.a, 255) << "before the last second";
  EXPECT_TRUE(slash->activeSelf());
  for (int i = 0; i < 10; ++i) scene.Frame(0.01f);
  EXPECT_EQ(sprite->color.a, 229) << "the first fade step, at 0.5 s";
  // Now 0.65 s: past the slash's 0.6 s, well inside the puff's 1.5 s.
  for (int i = 0; i < 10; ++i) scene.Frame(0.01f);
  EXPECT_FALSE(slash->activeSelf()) << "0.6 s, gone without fading";
  EXPECT_EQ(slash->GetComponent<SpriteRenderer>()->color.a, 255);
  EXPECT_TRUE(puff->activeSelf());
  for (int i = 0; i < 100; ++i) scene.Frame(0.01f);
  EXPECT_FALSE(puff->activeSelf());
  EXPECT_EQ(sprite->color.a, 0);
  EXPECT_EQ(Show("@templates/effects/poof"), puff);
  EXPECT_EQ(sprite->color, (Color32{255, 255, 255, 255})) << "a faded copy shows again when reused";
}

TEST(TemporaryGob, FadeStepsTruncateInSinglePrecision) {
  // Alpha falls by a tenth of 255 at each step and is cut to a whole number, so step 1 gives 229
  // from 229.5. Steps 6 and 8 would be exactly 102 and 51, but single precision lands just below,
  // hence 101 and 50.
  const uint8_t expected[] = {229, 204, 178, 153, 127, 101, 76, 50, 25, 0};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(TemporaryGob::FadeAlpha(i), expected[i - 1]) << "step " << i;
}

TEST_F(Pool, AGenericProjectileFliesToItsGoalAndComesBack) {
  GameObject* shot = Show("@templates/effects/projectile");
  ASSERT_NE(shot, nullptr);
  auto* flight = shot->GetComponent<ProjectileGeneric>();
  flight->goal = Vec2(1.05f, 2);
  scene.Frame(0.02f);
  EXPECT_FALSE(shot->activeSelf()) << "0.05 away: back at the next step";
  // The distance is 5, so a step of 2 covers two fifths of (3, 4).
  EXPECT_EQ(MoveTowards({0, 0}, {3, 4}, 2), Vec2(1.2f, 1.6f));
  EXPECT_EQ(MoveTowards({0, 0}, {3, 4}, 9), Vec2(3, 4)) << "an overshoot lands on the goal";
}

TEST(SharedTemplateNames, ListsEveryNameThatTwoFilesShare) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("pool-names-" + std::to_string(::getpid()));
  fs::create_directories(root / "templates/effects/more");
  std::ofstream(root / "templates/effects/a.xml") << "<Object name=\"Effect_hit\"/>";
  // This file lies one folder deeper, so the clash is found only if the search goes into
  // subfolders.
  std::ofstream(root / "templates/effects/more/b.xml") << "<Object name=\"Effect_hit\"/>";
  std::ofstream(root / "templates/effects/c.xml") << "<Object name=\"Effect_other\"/>";
  ContentDocuments documents(ContentPaths{root});
  const std::string found = SharedTemplateNames(documents, "templates/effects");
  EXPECT_EQ(found,
            "templates share the name 'Effect_hit': templates/effects/a.xml templates/effects/more/b.xml\n");
  // Returned copies are listed by object name, so two shipped templates with one name would share
  // a list.
  EXPECT_EQ(SharedTemplateNames(testing::ShippedContent().documents, "templates/effects"), "");
  fs::remove_all(root);
}

}  // namespace
}  // namespace ambrel
