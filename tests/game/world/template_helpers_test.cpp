// The small template components: a text's fade runs on past zero, a body set off by its starting
// velocity, a copied position keeps the axes it does not copy, and a timed destruction takes its object.
#include "game/world/template_helpers.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace ambrel {
namespace {

// Each test puts the component it checks on a new object in an empty scene and moves time on by
// hand with Frame, so what it expects follows from the number of frames times their length.
// Nothing here needs a player or a network.
TEST(TextMeshFadeAlpha, FallsToZeroOverItsDurationAfterItsDelayAndOnBelow) {
  Scene scene;
  GameObject& label = scene.CreateObject("Damage");
  TextRenderer& text = label.AddComponent<TextRenderer>();
  TextMeshFadeAlpha& fade = label.AddComponent<TextMeshFadeAlpha>();
  fade.delay = 1;
  fade.duration = 2;
  // The fade counts its time from this frame on, so this one adds nothing: the next four make up
  // the delay of 1 s, and the eight after them the duration of 2 s.
  scene.Frame(0.25f);  // the first frame
  for (int i = 0; i < 4; ++i) scene.Frame(0.25f);
  EXPECT_FLOAT_EQ(text.alpha, 1) << "still waiting";
  for (int i = 0; i < 8; ++i) scene.Frame(0.25f);
  EXPECT_NEAR(text.alpha, 0, 1e-5f) << "three seconds after the first frame";
  scene.Frame(0.25f);
  EXPECT_LT(text.alpha, 0);
}

TEST(DefaultVelocity, SetsItsBodyOffAtEachFixedStepInThePlane) {
  Scene scene;
  // With the fixed step as long as a frame, four frames come to one second of movement: (1, 1)
  // plus (2, -1) gives (3, 0).
  scene.time().fixedDeltaTime = 0.25f;
  GameObject& smoke = scene.CreateObject("Smoke");
  smoke.transform().SetPosition({1, 1, 7});
  smoke.AddComponent<Body2D>();
  smoke.AddComponent<DefaultVelocity>().velocity = Vec2(2, -1);
  // A body without the component, to show that nothing else in the scene moves a body.
  GameObject& still = scene.CreateObject("Still");
  still.AddComponent<Body2D>();
  for (int i = 0; i < 4; ++i) scene.Frame(0.25f);
  EXPECT_EQ(smoke.transform().position(), Vec3(3, 0, 7)) << "one second at (2, -1); its depth kept";
  EXPECT_EQ(still.transform().position(), Vec3(0, 0, 0));
  smoke.SetActive(false);
  scene.Frame(0.25f);
  EXPECT_EQ(smoke.transform().position(), Vec3(3, 0, 7)) << "a put-away body stays where it is";
}

TEST(TemplateHelpers, CopyPositionKeepsItsOwnAxesAndDestroyAfterTakesTheObject) {
  Scene scene;
  GameObject& hero = scene.CreateObject("Hero");
  hero.transform().SetPosition({3, 4, 5});
  GameObject& shadow = scene.CreateObject("Shadow");
  // Its depth differs from the hero's 5, so a copied z would show.
  shadow.transform().SetPosition({0, 0, 9});
  shadow.AddComponent<CopyPosition>().target = &hero;
  shadow.AddComponent<DestroyAfter>().time = 0.5f;
  // The reference reads as empty once the object is destroyed, so the test can ask about it
  // without touching `shadow`, which dangles by then.
  Ref<GameObject> held(&shadow);
  scene.Frame(0.1f);
  EXPECT_EQ(shadow.transform().position(), Vec3(3, 4, 9));
  // Four frames make 0.4 s, short of the 0.5 s; the three after the check make 0.7 s, well past
  // it.
  for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
  EXPECT_TRUE(held);
  for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace ambrel
