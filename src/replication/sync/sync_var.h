// A replicated variable: one member line in the declaring class, whose place in declaration order
// gives its dirty bit. `SyncVar<double> reflect{this, 0.0, &Player::OnReflectChange};`
// Its setter marks the bit only on change; its hook runs on a client right after a received value
// changed it. Never use it outside a SyncHost, nor copy or move it.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include <boost/pfr.hpp>

#include "replication/sync/sync_host.h"
#include "replication/wire/serializers.h"

namespace ambrel {

template <typename T>
bool SameValue(const T& a, const T& b);

template <typename T, size_t... I>
bool SameFields(const T& a, const T& b, std::index_sequence<I...>) {
  return (SameValue(boost::pfr::get<I>(a), boost::pfr::get<I>(b)) && ...);
}

/// Value equality: the type's own ==, or field by field for a plain record without one.
template <typename T>
bool SameValue(const T& a, const T& b) {
  if constexpr (std::equality_comparable<T>) {
    return a == b;
  } else {
    return SameFields(a, b, std::make_index_sequence<boost::pfr::tuple_size_v<T>>{});
  }
}

template <typename T>
class SyncVar final : public SyncVarBase {
 public:
  using Hook = std::function<void(const T& oldValue, const T& newValue)>;

  template <typename Owner>
    requires std::derived_from<Owner, SyncHost>
  SyncVar(Owner* owner, T initial) : SyncVarBase(owner, &kSyncLevelTag<Owner>), value_(std::move(initial)) {}

  /// `hook` is a member of the declaring class taking (old, new), by value or by const reference.
  template <typename Owner, typename F>
    requires std::derived_from<Owner, SyncHost> && std::invocable<F, Owner*, const T&, const T&>
  SyncVar(Owner* owner, T initial, F hook)
      : SyncVarBase(owner, &kSyncLevelTag<Owner>),
        value_(std::move(initial)),
        hook_([owner, hook](const T& oldValue, const T& newValue) {
          std::invoke(hook, owner, oldValue, newValue);
        }) {}

  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }

  void Set(T value) {
    if (SameValue(value, value_)) return;
    T old = std::exchange(value_, std::move(value));
    MarkDirty();
    if (HookOnSet()) RunHook(old);
  }
  SyncVar& operator=(T value) {
    Set(std::move(value));
    return *this;
  }

  void WriteValue(NetworkWriter& writer) const override { Write(writer, value_); }

  void ReadValue(NetworkReader& reader) override {
    T received = Read<T>(reader);
    if (!reader.ok() || SameValue(received, value_)) return;
    T old = std::exchange(value_, std::move(received));
    RunHook(old);
  }

 private:
  void RunHook(const T& old) {
    if (!hook_) return;
    // A hook that sets variables of its own host must not run their hooks in turn.
    const bool outer = !host().inHook_;
    host().inHook_ = true;
    hook_(old, value_);
    if (outer) host().inHook_ = false;
  }

  T value_;
  Hook hook_;
};

}  // namespace ambrel
