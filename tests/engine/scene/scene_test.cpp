// Stories through the scene: phase order, end-of-frame destruction, routines on a manual clock.
#include <gtest/gtest.h>
#include <boost/describe.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/messages.h"
#include "engine/scene/scene.h"
#include "engine/scene/signal.h"

namespace ambrel {
namespace {

using Log = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Hit(const int& damage) { Note("Hit " + std::to_string(damage)); }

  std::function<void()> onUpdate;

 private:
  void Note(const std::string& what) { log_.push_back(tag_ + "." + what); }
  Log& log_;
  std::string tag_;
};
BOOST_DESCRIBE_STRUCT(Recorder, (Component), (Hit))

TEST(Scene, RunsThePhasesInOrderAndDestroysAtTheEndOfTheFrame) {
  Log log;  // outlives the scene, whose teardown still logs
  Scene scene;
  scene.time().fixedDeltaTime = 0.05f;
  GameObject& a = scene.CreateObject("A");
  a.AddComponent<Recorder>(log, "a");
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));  // created and enabled as it is made

  log.clear();
  scene.AddHook(Phase::AfterFrame, [&] { log.push_back("draw"); });
  scene.AddHook(Phase::NetworkSend, [&] { log.push_back("send"); });
  scene.Frame(0.1f);  // two fixed steps fit in 100 ms
  EXPECT_EQ(log,
            (Log{"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate", "draw", "send"}));

  // Made during an update, a component wakes at once but starts only in the next frame.
  log.clear();
  Ref<Recorder> late;
  auto& first = *a.GetComponent<Recorder>();
  first.onUpdate = [&] {
    if (!late) late = &scene.CreateObject("B").AddComponent<Recorder>(log, "b");
  };
  scene.Frame(0.01f);
  EXPECT_EQ(log, (Log{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "draw", "send"}));

  log.clear();
  first.onUpdate = [&] { scene.Destroy(a); };
  Ref<GameObject> refA = &a;
  bool aliveWhileDrawing = false;
  scene.AddHook(Phase::AfterFrame, [&] { aliveWhileDrawing = bool(refA); });
  scene.Frame(0.01f);
  EXPECT_TRUE(aliveWhileDrawing) << "still there until the frame ends";
  // Once asked to go, it gets no more frame calls, only its disable and destroy calls.
  EXPECT_EQ(log, (Log{"b.Start", "a.Update", "b.Update", "b.LateUpdate", "draw", "send", "a.OnDisable",
                      "a.OnDestroy"}));
  EXPECT_FALSE(refA);
  EXPECT_TRUE(late);
  EXPECT_EQ(scene.FindObject("A"), nullptr);
}

// A phase visits only the classes that have that call of their own, so where an override sits must not
// lose it: in a base between, in the class itself, private, or beside an overload of the same name.
class Ticks : public Component {
 public:
  explicit Ticks(Log& log) : log_(log) {}

 protected:
  void Note(const char* what) { log_.push_back(what); }

 private:
  Log& log_;
};
class BaseUpdates : public Ticks {
 public:
  using Ticks::Ticks;
  void Update() override { Note("base.Update"); }
};
class InheritsUpdate : public BaseUpdates {
 public:
  using BaseUpdates::BaseUpdates;
  void LateUpdate() override { Note("derived.LateUpdate"); }
};
class PrivateFixed : public Ticks {
 public:
  using Ticks::Ticks;

 private:
  void FixedUpdate() override { Note("private.FixedUpdate"); }
};
class OverloadedUpdate : public Ticks {
 public:
  using Ticks::Ticks;
  void Update() override { Note("overloaded.Update"); }
  void Update(int) {}
};
class Idle : public Ticks {
 public:
  using Ticks::Ticks;
};

/// Notes whether its scene was being torn down when it went.
class TeardownWitness : public Component {
 public:
  explicit TeardownWitness(Log& log) : log_(log) {}
  void OnDestroy() override { log_.push_back(scene().tearingDown() ? "teardown" : "destroyed"); }

 private:
  Log& log_;
};

TEST(Scene, AnOnDestroyTellsAnObjectDestroyedFromTheWholeScenesTeardown) {
  Log log;
  {
    Scene scene;
    GameObject& alone = scene.CreateObject("Alone");
    alone.AddComponent<TeardownWitness>(log);
    scene.CreateObject("Stays").AddComponent<TeardownWitness>(log);
    scene.Destroy(alone);
    scene.Frame(0.01f);
    EXPECT_EQ(log, (Log{"destroyed"}));
    EXPECT_FALSE(scene.tearingDown());
  }
  EXPECT_EQ(log, (Log{"destroyed", "teardown"}));
}

TEST(Scene, EveryOverrideIsCalledWhereverItSits) {
  static_assert(FrameCallsOf<Idle>() == 0);
  static_assert(FrameCallsOf<InheritsUpdate>() == (kCallsUpdate | kCallsLateUpdate));
  Log log;
  Scene scene;
  scene.time().fixedDeltaTime = 0.05f;
  GameObject& o = scene.CreateObject("O");
  o.AddComponent<Idle>(log);
  o.AddComponent<InheritsUpdate>(log);
  o.AddComponent<PrivateFixed>(log);
  auto& overloaded = o.AddComponent<OverloadedUpdate>(log);
  scene.Frame(0.05f);
  EXPECT_EQ(log, (Log{"private.FixedUpdate", "base.Update", "overloaded.Update", "derived.LateUpdate"}));

  // Disabled, or destroyed (and then freed): out of the phases without a stale visit.
  log.clear();
  overloaded.SetEnabled(false);
  scene.Destroy(*o.GetComponent<PrivateFixed>());
  scene.Frame(0.05f);
  EXPECT_EQ(log, (Log{"base.Update", "derived.LateUpdate"}));
  log.clear();
  scene.Frame(0.05f);
  EXPECT_EQ(log, (Log{"base.Update", "derived.LateUpdate"}));
}

TEST(Scene, DeactivationPairsEnableWithDisableAndChildrenFollowTheirParent) {
  Log log;  // outlives the scene, whose teardown still logs
  Scene scene;
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = scene.CreateObject("Child", &parent.transform());
  child.AddComponent<Recorder>(log, "c");
  parent.SetActive(false);
  parent.SetActive(false);  // unchanged: nothing
  EXPECT_FALSE(child.activeInHierarchy());
  child.SetActive(false);
  parent.SetActive(true);  // the child is still off by itself
  child.SetActive(true);
  EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));

  // Destroying the parent takes the child with it; a component made inactive wakes only when shown.
  log.clear();
  GameObject& hidden = scene.CreateObject("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>(log, "h");
  EXPECT_TRUE(log.empty());
  Ref<GameObject> refChild = &child;
  scene.Destroy(parent);
  scene.Frame(0.01f);
  EXPECT_EQ(log, (Log{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(refChild);
}

// Whether an object is shown in the tree follows hiding and showing anywhere above it, its own
// choice, objects made under a hidden parent and moves to another parent.
TEST(Scene, AnObjectIsShownOnlyWhileEverythingAboveItIs) {
  Scene scene;
  GameObject& top = scene.CreateObject("Top");
  GameObject& middle = scene.CreateObject("Middle", &top.transform());
  GameObject& leaf = scene.CreateObject("Leaf", &middle.transform());
  top.SetShown(false);
  EXPECT_FALSE(leaf.shownInHierarchy());
  EXPECT_TRUE(leaf.shown());
  GameObject& late = scene.CreateObject("Late", &middle.transform());  // made under a hidden parent
  EXPECT_FALSE(late.shownInHierarchy());
  leaf.SetShown(false);  // hidden by itself too: showing the top leaves it hidden
  top.SetShown(true);
  EXPECT_TRUE(late.shownInHierarchy());
  EXPECT_FALSE(leaf.shownInHierarchy());
  leaf.SetShown(true);
  EXPECT_TRUE(leaf.shownInHierarchy());

  GameObject& hidden = scene.CreateObject("Hidden");
  hidden.SetShown(false);
  middle.transform().SetParent(&hidden.transform());  // moved under a hidden object, with its children
  EXPECT_FALSE(middle.shownInHierarchy());
  EXPECT_FALSE(leaf.shownInHierarchy());
  middle.transform().SetParent(nullptr);
  EXPECT_TRUE(leaf.shownInHierarchy());
}

TEST(Scene, ALongStallRunsAFewFixedStepsAndDropsTheRest) {
  Log log;
  Scene scene;
  scene.time().fixedDeltaTime = 0.02f;
  scene.CreateObject("A").AddComponent<Recorder>(log, "a");
  auto fixedSteps = [&] { return std::count(log.begin(), log.end(), "a.FixedUpdate"); };
  scene.Frame(0.01f);
  log.clear();
  scene.Frame(1.0f);  // fifty steps' worth
  EXPECT_EQ(fixedSteps(), 8);
  log.clear();
  scene.Frame(0.02f);  // the backlog is gone: the next frame runs its own step only
  EXPECT_LE(fixedSteps(), 2);
}

TEST(Scene, ConstructionHoldsAwakeUntilTheTreeIsBuilt) {
  Log log;  // outlives the scene, whose teardown still logs
  Scene scene;
  scene.Construct([&] {
    GameObject& root = scene.CreateObject("Window");
    root.AddComponent<Recorder>(log, "w");
    scene.CreateObject("Panel", &root.transform()).AddComponent<Recorder>(log, "p");
    log.push_back("built");
  });
  EXPECT_EQ(log, (Log{"built", "w.Awake", "p.Awake", "w.OnEnable", "p.OnEnable"}));
  EXPECT_NE(scene.FindObject("Window/Panel"), nullptr);
  EXPECT_EQ(scene.FindObject("Window/Nothing"), nullptr);
}

TEST(Scene, FindsComponentsUpAndDownAlsoInactive) {
  Log log;  // outlives the scene, whose teardown still logs
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  GameObject& mid = scene.CreateObject("Mid", &root.transform());
  GameObject& leaf = scene.CreateObject("Leaf", &mid.transform());
  auto& r = mid.AddComponent<Recorder>(log, "m");
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r);
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>(true), &r);
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), nullptr);
}

TEST(Scene, SendsANamedMessageToWhoeverHasIt) {
  RegisterMessageReceivers<Recorder>();
  Log log;  // outlives the scene, whose teardown still logs
  Scene scene;
  GameObject& o = scene.CreateObject("O");
  o.AddComponent<Recorder>(log, "o");
  log.clear();
  EXPECT_EQ(o.SendMessage("Hit", 7), 1);
  EXPECT_EQ(o.SendMessage("Hit", std::string("wrong type")), 0);
  EXPECT_EQ(o.SendMessage("Nobody", 1), 0);
  EXPECT_EQ(log, (Log{"o.Hit 7"}));
}

TEST(Transform, ReadsEulerAnglesBackAndMirrorsOnYaw) {
  Scene scene;
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C", &parent.transform());
  parent.transform().SetLocalPosition({10, 5, 0});
  child.transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(child.transform().position(), Vec3(11, 5, 0));

  parent.transform().SetEulerAngles({0, 180, 0});
  Vec3 e = parent.transform().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.y, 180, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_NEAR(child.transform().position().x, 9, 1e-5) << "yaw 180 mirrors the child to the left";

  child.transform().SetPosition({3, 4, 0});
  EXPECT_NEAR(child.transform().position().x, 3, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 4, 1e-5);
  child.transform().SetLocalEulerAngles({0, 0, -90});
  EXPECT_NEAR(child.transform().localEulerAngles().z, 270, 1e-3);
}

Routine Blink(Log& log, Scene& scene) {
  log.push_back("on");
  co_await Seconds(1);
  log.push_back("off at " + std::to_string(scene.time().time).substr(0, 3));
  co_await NextFrame();
  log.push_back("next");
}

Routine Outer(Log& log, Scene& scene) {
  co_await Blink(log, scene);
  log.push_back("outer done");
}

TEST(Routines, WaitOnTheFrameClockAndEndWithTheirComponent) {
  Log log, unused;
  Scene scene;
  ManualRealTime real;
  scene.time().SetRealTimeSource(real.Source());
  GameObject& o = scene.CreateObject("O");
  auto& owner = o.AddComponent<Recorder>(unused, "o");
  RoutineHandle h = owner.StartRoutine(Outer(log, scene));
  EXPECT_EQ(log, (Log{"on"}));  // ran at once up to its first wait
  for (int i = 0; i < 3; ++i) scene.Frame(0.25f);
  EXPECT_EQ(log, (Log{"on"}));
  scene.Frame(0.25f);
  EXPECT_EQ(log, (Log{"on", "off at 1.0"}));
  scene.Frame(0.25f);
  EXPECT_EQ(log, (Log{"on", "off at 1.0", "next", "outer done"}));
  EXPECT_FALSE(h.Running());

  // Real-time waits ignore the time scale; a deactivated owner ends its routines.
  log.clear();
  scene.time().timeScale = 0;
  auto waitReal = [](Log& log) -> Routine {
    co_await RealSeconds(2);
    log.push_back("real");
  };
  owner.StartRoutine(waitReal(log));
  real.now += 2.5;
  scene.Frame(0.1f);
  EXPECT_EQ(log, (Log{"real"}));

  int ticks = 0;
  RoutineHandle repeat = owner.InvokeRepeating([&] { ++ticks; }, 0, 0);
  scene.time().timeScale = 1;
  owner.InvokeRepeating([&] { ++ticks; }, 0.5, 0.5);
  for (int i = 0; i < 4; ++i) scene.Frame(0.5f);
  EXPECT_EQ(ticks, 1 + 4);
  o.SetActive(false);
  scene.Frame(0.5f);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(scene.scheduler().count(), 0u);
}

TEST(Routines, AwaitAResultHandedBackFromAnotherThread) {
  Log unused;
  Scene scene;
  auto& owner = scene.CreateObject("O").AddComponent<Recorder>(unused, "o");
  AsyncResult<std::string> token;
  std::string got;
  auto signIn = [](AsyncResult<std::string> token, std::string& got) -> Routine {
    got = co_await token.Wait();
  };
  owner.StartRoutine(signIn(token, got));
  scene.Frame(0.1f);
  std::thread([token] { token.Set("abc"); }).join();
  EXPECT_EQ(got, "");
  scene.Frame(0.1f);
  EXPECT_EQ(got, "abc");
}

TEST(Routines, StopThroughTheirHandlesAndWaitForAConditionFromTheNextFrame) {
  Log log, unused;
  Scene scene;
  auto& owner = scene.CreateObject("O").AddComponent<Recorder>(unused, "o");
  bool doorOpen = true;  // already true: the wait still lasts until the next frame
  auto throughTheDoor = [](Log& log, bool& open) -> Routine {
    co_await WaitUntil([&open] { return open; });
    log.push_back("through");
  };
  auto tickForever = [](Log& log) -> Routine {
    for (;;) {
      co_await NextFrame();
      log.push_back("tick");
    }
  };
  RoutineHandle door = owner.StartRoutine(throughTheDoor(log, doorOpen));
  RoutineHandle ticking = owner.StartRoutine(tickForever(log));
  RoutineHandle toast = owner.Invoke([&] { log.push_back("toast"); }, 0.5);
  EXPECT_TRUE(log.empty());
  scene.Frame(0.1f);
  EXPECT_EQ(log, (Log{"through", "tick"}));

  ticking.Stop();
  ticking.Stop();          // twice is harmless
  toast.Stop();            // an invocation stops like a routine
  RoutineHandle().Stop();  // and so does an empty handle
  for (int i = 0; i < 3; ++i) scene.Frame(0.5f);
  EXPECT_EQ(log, (Log{"through", "tick"}));
  EXPECT_FALSE(door.Running());
  EXPECT_FALSE(ticking.Running());
  EXPECT_FALSE(toast.Running());
  EXPECT_EQ(scene.scheduler().count(), 0u);
}

TEST(SmoothDamp, ClosesOnTheTargetWithoutOvershootingAndKeepsToTheSpeedLimit) {
  struct Case {
    const char* what;
    float from, to, smoothTime, deltaTime, maxSpeed;
  };
  const Case cases[] = {
      {"up", 0, 10, 0.3f, 1 / 60.f, INFINITY},         {"down", 10, -2, 0.3f, 1 / 60.f, INFINITY},
      {"a stalled frame", 0, 10, 0.1f, 1.f, INFINITY}, {"no smoothing time", 0, 10, 0, 1 / 60.f, INFINITY},
      {"speed limit", 0, 100, 0.3f, 1 / 60.f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float x = c.from, v = 0;
    const float direction = c.to > c.from ? 1.f : -1.f;
    for (int frame = 0; frame < 120; ++frame) {
      const float before = x;
      x = SmoothDamp(x, c.to, v, c.smoothTime, c.deltaTime, c.maxSpeed);
      ASSERT_TRUE(std::isfinite(x) && std::isfinite(v));
      EXPECT_GE((x - before) * direction, 0) << "never backs away";
      EXPECT_LE((x - c.to) * direction, 0) << "never passes the target";
      EXPECT_LE(std::abs(v), c.maxSpeed * 1.01f);
    }
    if (std::isinf(c.maxSpeed)) {
      EXPECT_NEAR(x, c.to, 0.05f);
    }
  }
  // The camera's two-dimensional form ends on the target too, from any side.
  Vec2 at{0, 0}, velocity{0, 0};
  for (int frame = 0; frame < 120; ++frame) at = SmoothDamp(at, Vec2(3, -4), velocity, 0.2f, 1 / 60.f);
  EXPECT_NEAR(glm::distance(at, Vec2(3, -4)), 0, 1e-3f);
}

TEST(Signals, EndWithTheirOwner) {
  Log log;  // outlives the scene, whose teardown still logs
  Scene scene;
  Signal<int> toast;
  GameObject& o = scene.CreateObject("Toast");
  auto& widget = o.AddComponent<Recorder>(log, "t");
  int shown = 0;
  toast.Connect(&widget, [&](int n) { shown += n; });
  Connection kept = toast.Connect([&](int n) { shown += 10 * n; });
  toast.Emit(1);
  scene.Destroy(o);
  scene.Frame(0);
  kept.Disconnect();
  toast.Emit(1);
  EXPECT_EQ(shown, 11);
  EXPECT_EQ(toast.listenerCount(), 0u);
}

TEST(Signals, AListenerThatEmitsAgainLetsTheOuterEmitFinish) {
  Signal<int> changed;
  Connection gone = changed.Connect([](int) {});
  int echoes = 0;
  std::vector<int> heard;
  Connection echo = changed.Connect([&](int n) {
    if (n == 1) changed.Emit(2);  // as a listener that sets the value it listens to
    ++echoes;
  });
  Connection after = changed.Connect([&](int n) { heard.push_back(n); });
  gone.Disconnect();
  changed.Emit(1);
  // The inner emit reached the last listener with 2, then the outer one still did with 1.
  EXPECT_EQ(heard, (std::vector<int>{2, 1}));
  EXPECT_EQ(echoes, 2);
  EXPECT_EQ(changed.listenerCount(), 2u);
}

TEST(Random, StaysInItsRanges) {
  Scene scene;
  Random& r = scene.random();
  for (int i = 0; i < 1000; ++i) {
    int n = r.Range(3, 6);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);
    float f = r.Value();
    EXPECT_GE(f, 0.f);
    EXPECT_LE(f, 1.f);
    Vec2 p = r.InsideUnitCircle();
    EXPECT_LE(p.x * p.x + p.y * p.y, 1.0001f);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
}  // namespace ambrel
