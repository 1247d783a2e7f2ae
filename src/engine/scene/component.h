// The base of every behaviour attached to a scene object, and the frame calls it receives.
// A component never deletes itself or another object directly: it asks the scene to destroy, and
// the scene does it at the end of the frame. It never runs on another thread.
#pragma once

#include <functional>
#include <string_view>
#include <typeindex>

#include <boost/describe/class.hpp>

#include "engine/scene/object.h"
#include "engine/time/routine.h"

namespace ambrel {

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

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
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
