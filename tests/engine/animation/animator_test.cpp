// Stories through the animator: a walker moves between idle, walk, run and attack on its
// parameters, hands each frame's sprite on, and its clips' events call methods on its object.
#include <gtest/gtest.h>
#include <boost/describe.hpp>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene.h"

namespace ambrel {
namespace {

// Stand-ins for atlas sprites: the animator hands them on and never looks inside.
const Sprite* Frame(int i) {
  static const char frames[32] = {};
  return reinterpret_cast<const Sprite*>(&frames[i]);
}

SpriteClip Clip(std::string name, std::vector<int> frames, float frameRate, bool loop = true) {
  SpriteClip c;
  c.name = std::move(name);
  for (int f : frames) c.frames.push_back(Frame(f));
  c.frameRate = frameRate;
  c.loop = loop;
  return c;
}

TransitionCondition When(std::string parameter, ConditionMode mode, float threshold = 0) {
  return {std::move(parameter), mode, threshold};
}

struct Walker {
  SpriteClip idle = Clip("idle", {0, 1}, 4);
  SpriteClip walk = Clip("walk", {2, 3, 4, 5}, 8);
  SpriteClip run = Clip("run", {6, 7}, 8);
  SpriteClip attack = Clip("attack", {8, 9, 10}, 10, /*loop=*/false);
  AnimatorController controller;

  Walker() {
    using M = ConditionMode;
    controller.name = "walker";
    controller.parameters = {{"walking", ParameterType::Bool},
                             {"speed", ParameterType::Float},
                             {"Attack", ParameterType::Trigger}};
    controller.states = {{"Idle", &idle}, {"Walk", &walk}, {"Run", &run}, {"Attack", &attack, 2}};
    controller.defaultState = "Idle";
    controller.transitions = {
        {"Idle", "Walk", {When("walking", M::IsTrue)}},
        {"Walk", "Idle", {When("walking", M::IsFalse)}},
        {"Walk", "Run", {When("speed", M::Greater, 2)}},
        {"Run", "Walk", {When("speed", M::Less, 2)}},
        {"", "Attack", {When("Attack", M::IsTrue)}},
        {"Attack", "Idle", {}, /*hasExitTime=*/true, /*exitTime=*/1},
    };
  }
};

TEST(Animator, WalksRunsAndAttacksOnItsParameters) {
  Walker w;
  Scene scene;
  Animator& animator = scene.CreateObject("Hero").AddComponent<Animator>();
  std::vector<const Sprite*> shown;
  animator.spriteChanged.Connect(&animator, [&](const Sprite* s) { shown.push_back(s); });
  animator.SetController(&w.controller);
  EXPECT_TRUE(animator.IsPlaying("Idle"));
  EXPECT_EQ(animator.currentSprite(), Frame(0));

  scene.Frame(0.25f);  // idle at 4 fps: its second frame
  EXPECT_EQ(animator.currentSprite(), Frame(1));

  animator.SetBool("walking", true);
  scene.Frame(0.1f);
  EXPECT_TRUE(animator.IsPlaying("Walk"));
  EXPECT_FALSE(animator.IsPlaying("Idle"));
  EXPECT_EQ(animator.currentSprite(), Frame(2)) << "a new state shows its first frame at once";
  scene.Frame(0.125f);
  EXPECT_EQ(animator.currentSprite(), Frame(3));

  animator.SetFloat("speed", 3);
  scene.Frame(0.01f);
  EXPECT_TRUE(animator.IsPlaying("Run"));
  animator.SetFloat("speed", 1);
  scene.Frame(0.01f);
  EXPECT_TRUE(animator.IsPlaying("Walk"));

  // A trigger fires its transition once and is used up; the attack plays at twice the pace and
  // goes back to idle when its clip has played through.
  animator.SetBool("walking", false);
  animator.SetTrigger("Attack");
  scene.Frame(0.01f);
  EXPECT_TRUE(animator.IsPlaying("Attack"));
  scene.Frame(0.1f);
  EXPECT_TRUE(animator.IsPlaying("Attack")) << "used up: it does not restart the attack";
  EXPECT_EQ(animator.currentSprite(), Frame(10));
  scene.Frame(0.1f);
  EXPECT_TRUE(animator.IsPlaying("Idle"));
  EXPECT_EQ(shown, (std::vector<const Sprite*>{Frame(0), Frame(1), Frame(2), Frame(3), Frame(6), Frame(2),
                                               Frame(8), Frame(10), Frame(0)}));

  // A reset trigger does nothing; names that are not there, or of another type, change nothing.
  animator.SetTrigger("Attack");
  animator.ResetTrigger("Attack");
  animator.SetTrigger("walking");
  animator.SetBool("Jump", true);
  scene.Frame(0.01f);
  EXPECT_TRUE(animator.IsPlaying("Idle"));
  EXPECT_FALSE(animator.GetBool("walking"));
}

TEST(Animator, BadControllerDataCostsOnlyItsOwnTransition) {
  Walker w;
  w.controller.transitions.push_back({"Idle", "Fly", {}});  // no such state
  w.controller.transitions.insert(
      w.controller.transitions.begin(),
      {"Idle", "Run", {When("speed", ConditionMode::IsTrue)}});  // a float as a bool
  Scene scene;
  Animator& animator = scene.CreateObject("Hero").AddComponent<Animator>();
  animator.controller = &w.controller;  // as content sets it, before the object wakes
  animator.Awake();
  animator.SetFloat("speed", 5);
  animator.SetBool("walking", true);
  scene.Frame(0.01f);
  EXPECT_TRUE(animator.IsPlaying("Walk"));
}

class Footsteps : public Component {
 public:
  std::vector<std::string> heard;
  void Footstep() { heard.push_back("step"); }
  void Hit(const int& damage) { heard.push_back("hit " + std::to_string(damage)); }
  void DestroyAnim() { heard.push_back("done"); }
};
BOOST_DESCRIBE_STRUCT(Footsteps, (Component), (Footstep, Hit, DestroyAnim))

TEST(Animator, ClipEventsCallANamedMethodOncePerPass) {
  RegisterMessageReceivers<Footsteps>();
  RegisterMessageReceivers<Footsteps>();             // registering twice must not double the calls
  SpriteClip walk = Clip("walk", {0, 1, 2, 3}, 10);  // 0.4 s a pass
  walk.events = {{.time = 0.2f, .function = "Footstep"},
                 {.time = 0.3f, .function = "Hit", .arg = AnimationEventArg::Int, .intValue = 7},
                 {.time = 0.1f, .function = "Nobody"}};
  SpriteClip pop = Clip("pop", {4, 5}, 10, /*loop=*/false);
  pop.events = {{.time = 0.2f, .function = "DestroyAnim"}};  // at its very end
  AnimatorController controller;
  controller.parameters = {{"Pop", ParameterType::Trigger}};
  controller.states = {{"Walk", &walk}, {"Pop", &pop}};
  controller.transitions = {{"", "Pop", {When("Pop", ConditionMode::IsTrue)}}};

  Scene scene;
  GameObject& hero = scene.CreateObject("Hero");
  Footsteps& ears = hero.AddComponent<Footsteps>();
  Animator& animator = hero.AddComponent<Animator>();
  animator.SetController(&controller);
  for (int i = 0; i < 24; ++i) scene.Frame(0.05f);  // three passes in small steps
  EXPECT_EQ(ears.heard, (std::vector<std::string>{"step", "hit 7", "step", "hit 7", "step", "hit 7"}));

  ears.heard.clear();
  scene.Frame(0.9f);  // one long frame still hears each pass it covered, in order
  EXPECT_EQ(ears.heard, (std::vector<std::string>{"step", "hit 7", "step", "hit 7"}));

  ears.heard.clear();
  animator.SetTrigger("Pop");
  for (int i = 0; i < 10; ++i) scene.Frame(0.05f);
  EXPECT_EQ(ears.heard, (std::vector<std::string>{"done"})) << "a clip that does not loop ends once";
  EXPECT_EQ(animator.currentSprite(), Frame(5)) << "and holds its last frame";
}

}  // namespace
}  // namespace ambrel
