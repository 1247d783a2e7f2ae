// A replicated variable: one member line in the declaring class, whose place in declaration order
// gives its dirty bit. `SyncVar<double> reflect{this, 0.0, &Player::OnReflectChange};`
// Its setter marks the bit only on change; the declaring class's hook runs on a client right after a
// received value changed it (on a host, from the setter too). Anyone else listens through OnChange,
// bounded by its owner's life, or compares version() from frame to frame.
// Never use it outside a SyncHost, nor copy or move it.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include <boost/pfr.hpp>

#include "engine/scene/signal.h"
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
  /// Moves on every change of the value on this side, set here or received.
  uint64_t version() const { return version_; }
  /// `fn(old, new)` after every change of the value on this side, until `owner` is destroyed; after the
  /// declaring class's hook.
  void OnChange(const Tracked* owner, std::function<void(const T&, const T&)> fn) {
    changed_.Connect(owner, std::move(fn));
  }
  [[nodiscard]] Connection OnChange(std::function<void(const T&, const T&)> fn) {
    return changed_.Connect(std::move(fn));
  }
  operator const T&() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }

  void Set(T value) {
    if (SameValue(value, value_)) return;
    T old = std::exchange(value_, std::move(value));
    MarkDirty();
    ++version_;
    // A hook that sets its own variable again does not run itself once more.
    if (HookOnSet() && !InHook()) RunHook(old);
    changed_.Emit(old, value_);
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
    if (RelayReceived()) MarkDirty();
    ++version_;
    RunHook(old);
    changed_.Emit(old, value_);
  }

 private:
  void RunHook(const T& old) {
    if (!hook_) return;
    const bool outer = !InHook();
    SetInHook(true);
    hook_(old, value_);
    if (outer) SetInHook(false);
  }

  T value_;
  Hook hook_;
  uint64_t version_ = 0;
  Signal<const T&, const T&> changed_;
};

}  // namespace ambrel
