/*
 * Passes a component's enabling and timed work on to its scene, and keeps the table that finds
 * message methods by name. Timed work is started with the component as owner, which is what
 * stopping it all later matches on. Table entries are keyed by class and method name together.
 */
#include "engine/scene/component.h"

#include <map>
#include <string>
#include <typeindex>

#include "engine/scene/scene.h"

namespace ambrel {

// A change of value needs an attached component: scene() goes through object_, which is still null
// in the constructor.
void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Scene& s = scene();
  if (enabled) {
    if (!awake_) {
      s.Wake(*this);
    } else {
      s.CallEnable(*this);
    }
  } else {
    s.CallDisable(*this);
  }
}

// enabled_ is not consulted, so a disabled component on an active object can still start routines.
RoutineHandle Component::StartRoutine(Routine routine) {
  // Like an inactive object, a destroyed component starts nothing.
  if (destroyed_ || !object_->activeInHierarchy()) return {};
  return scene().scheduler().Start(std::move(routine), this);
}

RoutineHandle Component::Invoke(std::function<void()> fn, double delay) {
  if (destroyed_ || !object_->activeInHierarchy()) return {};
  return scene().scheduler().InvokeRepeating(std::move(fn), delay, 0, this);
}

RoutineHandle Component::InvokeRepeating(std::function<void()> fn, double delay, double interval) {
  if (destroyed_ || !object_->activeInHierarchy()) return {};
  return scene().scheduler().InvokeRepeating(std::move(fn), delay, interval, this);
}

void Component::StopAllRoutines() { scene().scheduler().StopOwnedBy(this); }

namespace {
struct Receiver {
  std::type_index arg;
  MessageReceivers::Call call;
};
// Filled once at start-up, before the first scene exists; read-only afterwards.
std::multimap<std::pair<std::type_index, std::string>, Receiver, std::less<>>& Table() {
  static std::multimap<std::pair<std::type_index, std::string>, Receiver, std::less<>> table;
  return table;
}
}  // namespace

void MessageReceivers::Add(std::type_index component, std::string name, std::type_index arg, Call call) {
  auto key = std::pair{component, std::move(name)};
  auto [begin, end] = Table().equal_range(key);
  // Registering a class twice must not make each message arrive twice.
  for (auto it = begin; it != end; ++it) {
    if (it->second.arg == arg) return;
  }
  Table().emplace(std::move(key), Receiver{arg, std::move(call)});
}

int MessageReceivers::Dispatch(Component& c, std::string_view name, const void* arg,
                               std::type_index argType) {
  // typeid gives the most derived class, so a method registered only for a base class is not
  // found.
  auto key = std::pair{std::type_index(typeid(c)), std::string(name)};
  auto [begin, end] = Table().equal_range(key);
  int n = 0;
  for (auto it = begin; it != end; ++it) {
    // Types must match exactly because the callee casts the bare pointer back: an int 5 does not
    // reach a method taking a float.
    if (it->second.arg != argType) continue;
    it->second.call(c, arg);
    ++n;
  }
  return n;
}

}  // namespace ambrel
