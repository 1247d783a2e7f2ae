// A scene: owns its objects, runs one frame at a time in a fixed phase order, and holds the scene
// services (`scene.Get<T>()`) that take the place of statics and singletons.
//
// One frame, in this order (docs/architecture.md):
//   1. network receive    hooks of Phase::NetworkReceive, then work posted from other threads
//   2. created            Awake: runs as an object is made, before the maker gets it back
//   3. enabled            OnEnable: runs as a component becomes active and enabled
//   4. first frame        Start: once, for components made before this frame began
//   5. fixed step         FixedUpdate, zero or more times at Time::fixedDeltaTime
//   6. update             Update, then the routines whose wait is over
//   7. after-frame        LateUpdate, then hooks of Phase::AfterFrame (the UI's draw lists)
//   8. network send       hooks of Phase::NetworkSend
//   9. disabled           OnDisable of what is being destroyed
//  10. destroyed          OnDestroy, then the objects are freed and their Refs read null
// Within a phase, components run in creation order, never pointer or hash order. The app draws
// after Frame returns, so what was destroyed is gone from the picture.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"

namespace ambrel {

enum class Phase { NetworkReceive, AfterFrame, NetworkSend };

/// The scene's random source; seeded so a test gets the same numbers each run.
class Random {
 public:
  explicit Random(uint32_t seed = 12345) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }
  /// A whole number in [min, max); min when the range is empty.
  int Range(int min, int max);
  /// A float in [0, 1].
  float Value();
  /// A point inside the unit circle.
  Vec2 InsideUnitCircle();
  std::mt19937& engine() { return engine_; }

 private:
  std::mt19937 engine_;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// A new active object; Awake and OnEnable of components added later run as they are added.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Builds a whole tree with Awake and OnEnable held back until `build` returns, so that every
  /// field is set before any component wakes (how the content loader instantiates templates).
  template <typename F>
  auto Construct(F&& build) {
    ++constructing_;
    struct Done {
      Scene& s;
      ~Done() { s.EndConstruct(); }
    } done{*this};
    return build();
  }

  /// Asks for destruction at the end of the frame; children go with their parent.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// True while the scene itself is being destroyed: what an OnDestroy would add then is not wanted.
  bool tearingDown() const { return tearingDown_; }

  /// Runs one frame of `deltaSeconds` (unscaled) through every phase.
  void Frame(float deltaSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }

  /// The scene's one instance of T, made on first use (T(Scene&) or T()).
  template <typename T>
  T& Get();
  template <typename T>
  T* Find() const;
  template <typename T>
  T& Set(std::unique_ptr<T> service);

  /// Runs `hook` every frame in `phase` until the owner (if any) is destroyed.
  void AddHook(Phase phase, std::function<void()> hook, const Tracked* owner = nullptr);
  /// Thread-safe: `fn` runs on the main thread at the start of the next frame.
  void Post(std::function<void()> fn);

  /// Root objects in creation order.
  std::vector<GameObject*> roots() const;
  /// The first object (in creation order) with this name, or at this path from a root ("Canvas/Bank").
  GameObject* FindObject(std::string_view nameOrPath) const;
  size_t objectCount() const { return objects_.size(); }
  /// True while Frame runs; between frames tests may inspect and poke.
  bool inFrame() const { return inFrame_; }
  /// Changes whenever an object changes parent, so that what is worked out from an object's chain of
  /// parents (e.g. a renderer's sorting groups) is kept until the chain may have changed.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  void EndConstruct();
  void Register(Component& c);
  void Wake(Component& c);
  void ActivationChanged(GameObject& o);
  void CallEnable(Component& c);
  void CallDisable(Component& c);
  void RunHooks(Phase phase);
  void DestroyPending();
  void MarkDestroyed(GameObject& o);
  static void CollectTree(GameObject& o, std::vector<GameObject*>& out);
  /// Calls `call` on each started, active and enabled component of `list` that was there when it began.
  template <typename F>
  static void Each(const std::vector<Component*>& list, F call);

  struct Hook {
    Phase phase;
    std::function<void()> fn;
    std::weak_ptr<void> owner;
    bool hasOwner;
  };
  /// One address for each service type, told apart by a pointer comparison: a type's identity
  /// compares names when the addresses differ, and services are looked up many times a frame.
  /// Writable, so that no linker folds two of them into one.
  template <typename T>
  static inline char kServiceKey = 0;
  struct Service {
    const void* key;
    std::shared_ptr<void> instance;
  };

  Time time_;
  Random random_;
  Scheduler scheduler_{time_};
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  // Each in creation order: what has yet to start, and who has each per-frame call of its own.
  std::vector<Component*> unstarted_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::vector<Component*> constructed_;  // made while constructing: wake when the build ends
  int constructing_ = 0;
  bool tearingDown_ = false;
  uint64_t nextIndex_ = 1;
  uint64_t hierarchyVersion_ = 0;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  std::vector<Hook> hooks_;
  std::vector<Service> services_;  // in order of creation; torn down in reverse
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
};

template <typename T>
T* Scene::Find() const {
  for (auto& s : services_) {
    if (s.key == &kServiceKey<std::remove_cv_t<T>>) return static_cast<T*>(s.instance.get());
  }
  return nullptr;
}

template <typename T>
T& Scene::Set(std::unique_ptr<T> service) {
  for (auto& s : services_) {
    if (s.key == &kServiceKey<std::remove_cv_t<T>>) {
      s.instance = std::shared_ptr<T>(std::move(service));
      return *static_cast<T*>(s.instance.get());
    }
  }
  services_.push_back({&kServiceKey<std::remove_cv_t<T>>, std::shared_ptr<T>(std::move(service))});
  return *static_cast<T*>(services_.back().instance.get());
}

template <typename T>
T& Scene::Get() {
  if (T* t = Find<T>()) return *t;
  if constexpr (std::is_constructible_v<T, Scene&>) {
    return Set(std::make_unique<T>(*this));
  } else {
    return Set(std::make_unique<T>());
  }
}

}  // namespace ambrel
