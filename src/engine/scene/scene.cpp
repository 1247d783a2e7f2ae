#include "engine/scene/scene.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ambrel {

namespace {
// A slow frame runs at most this many fixed steps; the rest of the backlog is dropped, so one long
// stall cannot make every later frame slower (the spiral of death).
constexpr int kMaxFixedSteps = 8;
}  // namespace

int Random::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::Value() {
  return std::uniform_real_distribution<float>(0.f, std::nextafter(1.f, 2.f))(engine_);
}

Vec2 Random::InsideUnitCircle() {
  float angle = Value() * 2 * std::numbers::pi_v<float>;
  float radius = std::sqrt(std::min(Value(), 1.f));
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Scene::Scene() { time_.SetRealTimeSource(SteadyRealTime()); }

Scene::~Scene() {
  // Objects go first (their OnDestroy may still use services), then services in reverse order.
  tearingDown_ = true;
  for (auto& o : objects_) {
    if (!o->destroyed_) MarkDestroyed(*o);
  }
  DestroyPending();
  while (!services_.empty()) services_.pop_back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), nextIndex_++);
  GameObject& o = *object;
  objects_.push_back(std::move(object));
  if (parent) {
    o.transform().parent_ = parent;
    parent->children_.push_back(&o.transform());
    o.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    o.shownInHierarchy_ = parent->gameObject().shownInHierarchy();
    o.layer_ = parent->gameObject().layer();
  }
  return o;
}

void Scene::EndConstruct() {
  if (--constructing_ > 0) return;
  auto made = std::move(constructed_);
  constructed_.clear();
  for (Component* c : made) {
    if (!c->destroyed_ && !c->awake_ && c->object_->activeInHierarchy()) {
      c->awake_ = true;
      c->Awake();
    }
  }
  for (Component* c : made) CallEnable(*c);
}

void Scene::Register(Component& c) {
  c.creationIndex_ = nextIndex_++;
  // Made during a frame: starts in the next one. Made between frames: starts in the coming one.
  c.createdInFrame_ = inFrame_ ? time_.frameCount + 1 : time_.frameCount;
  unstarted_.push_back(&c);
  if (c.frameCalls_ & kCallsFixedUpdate) fixedUpdaters_.push_back(&c);
  if (c.frameCalls_ & kCallsUpdate) updaters_.push_back(&c);
  if (c.frameCalls_ & kCallsLateUpdate) lateUpdaters_.push_back(&c);
  if (constructing_ > 0) {
    constructed_.push_back(&c);
    return;
  }
  Wake(c);
}

void Scene::Wake(Component& c) {
  if (c.awake_ || c.destroyed_ || !c.object_->activeInHierarchy()) return;
  c.awake_ = true;
  c.Awake();
  CallEnable(c);
}

void Scene::CallEnable(Component& c) {
  if (c.enabledCalled_ || !c.awake_ || !c.isActiveAndEnabled()) return;
  c.enabledCalled_ = true;
  c.OnEnable();
}

void Scene::CallDisable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Scene::ActivationChanged(GameObject& o) {
  const size_t n = o.components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (o.activeInHierarchy()) {
      if (constructing_ > 0 && !c.awake_) continue;  // woken when the build ends
      if (!c.awake_) {
        c.awake_ = true;
        c.Awake();
      }
      CallEnable(c);
    } else {
      CallDisable(c);
      scheduler_.StopOwnedBy(&c);
    }
  }
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  MarkDestroyed(object);
  pendingObjects_.push_back(&object);
}

void Scene::MarkDestroyed(GameObject& o) {
  o.destroyed_ = true;
  for (auto& c : o.components_) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    pendingComponents_.push_back(c.get());
  }
  for (Transform* child : o.transform().children()) {
    if (!child->gameObject().destroyed_) MarkDestroyed(child->gameObject());
  }
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  pendingComponents_.push_back(&component);
}

void Scene::AddHook(Phase phase, std::function<void()> hook, const Tracked* owner) {
  hooks_.push_back(
      {phase, std::move(hook), owner ? owner->lifeline() : std::weak_ptr<void>{}, owner != nullptr});
}

void Scene::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Scene::RunHooks(Phase phase) {
  const size_t n = hooks_.size();
  for (size_t i = 0; i < n; ++i) {
    if (hooks_[i].phase != phase) continue;
    if (hooks_[i].hasOwner && hooks_[i].owner.expired()) continue;
    auto fn = hooks_[i].fn;  // a hook may add hooks
    fn();
  }
  std::erase_if(hooks_, [](const Hook& h) { return h.hasOwner && h.owner.expired(); });
}

template <typename F>
void Scene::Each(const std::vector<Component*>& list, F call) {
  // By index over those present now: a call may add components, which start in a later frame anyway.
  // Components and their objects lie all over the heap: each is asked for a little ahead (the
  // component first, its object once the component has arrived), so that the waits overlap.
  constexpr size_t kAhead = 8;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 2 * kAhead < count) __builtin_prefetch(list[i + 2 * kAhead]);
    if (i + kAhead < count) __builtin_prefetch(list[i + kAhead]->object_);
    Component* c = list[i];
    if (c->started_ && c->isActiveAndEnabled()) call(*c);
  }
}

void Scene::Frame(float deltaSeconds) {
  if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) deltaSeconds = 0;
  inFrame_ = true;
  time_.inFrame = true;
  time_.unscaledDeltaTime = deltaSeconds;
  time_.unscaledTime += deltaSeconds;
  time_.deltaTime = deltaSeconds * time_.timeScale;
  time_.time += time_.deltaTime;

  // 1. network receive, and what other threads handed back.
  RunHooks(Phase::NetworkReceive);
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postMutex_);
    posted.swap(posted_);
  }
  for (auto& fn : posted) fn();

  // 2 and 3 happen as objects are made and enabled. 4. first frame: what is made during it waits.
  const size_t n = unstarted_.size();
  bool started = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = unstarted_[i];
    if (!c->awake_ || c->createdInFrame_ > time_.frameCount || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    started = true;
    c->Start();
  }
  if (started) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });

  // 5. fixed step.
  if (time_.fixedDeltaTime > 0) {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < kMaxFixedSteps) {
      time_.fixedTime += time_.fixedDeltaTime;
      fixedAccumulator_ -= time_.fixedDeltaTime;
      Each(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
      ++steps;
    }
    if (steps == kMaxFixedSteps) fixedAccumulator_ = std::fmod(fixedAccumulator_, time_.fixedDeltaTime);
  }

  // 6. update, then routines.
  Each(updaters_, [](Component& c) { c.Update(); });
  scheduler_.Tick();

  // 7. after-frame.
  Each(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
  RunHooks(Phase::AfterFrame);

  // 8. network send.
  RunHooks(Phase::NetworkSend);

  // 9 and 10. disabled and destroyed.
  DestroyPending();
  ++time_.frameCount;
  inFrame_ = false;
  time_.inFrame = false;
}

void Scene::DestroyPending() {
  while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    std::sort(comps.begin(), comps.end(),
              [](Component* a, Component* b) { return a->creationIndex_ < b->creationIndex_; });

    for (Component* c : comps) CallDisable(*c);
    for (Component* c : comps) {
      scheduler_.StopOwnedBy(c);
      if (c->awake_) c->OnDestroy();
    }

    // Objects destroyed by an OnDestroy above wait for the next round, after their own OnDestroy.
    std::vector<GameObject*> freeing;
    for (GameObject* o : objs) CollectTree(*o, freeing);
    for (GameObject* o : freeing) o->freeing_ = true;
    for (auto* list : {&unstarted_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
      std::erase_if(*list, [](const Component* c) { return c->destroyed_; });

    // Free what was marked: lone components first, then whole objects (children with them).
    for (Component* c : comps) {
      GameObject& o = *c->object_;
      if (o.freeing_) continue;  // goes with its object below
      std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* o : objs) {
      if (Transform* p = o->transform().parent(); p && !p->gameObject().freeing_) {
        std::erase(p->children_, &o->transform());
        o->transform().parent_ = nullptr;
      }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->freeing_; });
  }
}

void Scene::CollectTree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectTree(c->gameObject(), out);
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (!o->destroyed_ && !o->transform().parent()) out.push_back(o.get());
  }
  return out;
}

GameObject* Scene::FindObject(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  for (auto& o : objects_) {
    if (o->destroyed_ || o->name() != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (o->transform().parent()) continue;
    if (Transform* t = o->transform().Find(nameOrPath.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace ambrel
