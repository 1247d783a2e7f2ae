// The base of every behaviour attached to a scene object, and the frame calls it receives.
// A component never deletes itself or another object directly: it asks the scene to destroy, and
// the scene does it at the end of the frame. It never runs on another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <boost/describe/class.hpp>

#include "engine/scene/object.h"
#include "engine/time/routine.h"

namespace ambrel {

/// The per-frame calls a component's class has of its own: the scene visits a component in those
/// phases only, so a crowd of renderers with no Update costs the Update phase nothing.
enum FrameCalls : uint8_t {
  kCallsFixedUpdate = 1,
  kCallsUpdate = 2,
  kCallsLateUpdate = 4,
  kCallsEvery = kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate,
};

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  Scene& scene() const { return object_->scene(); }

  bool enabled() const { return enabled_; }
  /// Enabling an active component runs OnEnable, disabling it OnDisable; nothing when unchanged.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy() && !destroyed_; }
  bool destroyed() const { return destroyed_; }
  /// Whether its Awake has run (its object has been active since it was added).
  bool awake() const { return awake_; }
  uint64_t creationIndex() const { return creationIndex_; }

  template <typename T>
  T* GetComponent() const {
    return object_->GetComponent<T>();
  }

  /// Runs the routine at once up to its first wait; it ends with this component or its object.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle Invoke(std::function<void()> fn, double delay);
  RoutineHandle InvokeRepeating(std::function<void()> fn, double delay, double interval);
  void StopAllRoutines();

  /// The frame calls, in the scene's phase order (docs/architecture.md).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  uint64_t creationIndex_ = 0;
  int64_t createdInFrame_ = 0;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  // Whether OnEnable ran and OnDisable has not yet: keeps the two calls paired.
  bool enabledCalled_ = false;
  bool destroyed_ = false;
  uint8_t frameCalls_ = kCallsEvery;  // a class of unknown make is visited in every phase
};
// Described with nothing to set, so that a component's own description may name it as its base.
BOOST_DESCRIBE_STRUCT(Component, (), ())

/// Looks up and calls the one-argument methods that components receive by name (SendMessage).
/// Filled at start-up, one line per receiving class, from its described methods.
class MessageReceivers {
 public:
  using Call = std::function<void(Component&, const void* arg)>;
  static void Add(std::type_index component, std::string name, std::type_index arg, Call call);
  static int Dispatch(Component& c, std::string_view name, const void* arg, std::type_index argType);
};

namespace frame_calls {
// True only when T's call is Component's own empty one, found through every class in between; an
// override anywhere on the way, a hidden or overloaded name, or a private one all read as "has its own".
template <typename T>
concept InheritsFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <typename T>
concept InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <typename T>
concept InheritsLateUpdate =
    requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
}  // namespace frame_calls

/// The frame calls of FrameCalls that class T has of its own.
template <typename T>
constexpr uint8_t FrameCallsOf() {
  uint8_t calls = 0;
  if constexpr (!frame_calls::InheritsFixedUpdate<T>) calls |= kCallsFixedUpdate;
  if constexpr (!frame_calls::InheritsUpdate<T>) calls |= kCallsUpdate;
  if constexpr (!frame_calls::InheritsLateUpdate<T>) calls |= kCallsLateUpdate;
  return calls;
}

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->frameCalls_ = FrameCallsOf<T>();
  return static_cast<T&>(Attach(std::move(component)));
}

template <typename T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (c->destroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (c->destroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children()) {
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!includeInactive && !o.activeInHierarchy()) continue;
    if (auto* c = o.GetComponent<T>()) return c;
  }
  return nullptr;
}

template <typename Arg>
int GameObject::SendMessage(std::string_view message, const Arg& arg) {
  return SendMessageAny(message, &arg, typeid(Arg));
}

}  // namespace ambrel
