// Signals: how a lower layer tells a higher one that something happened without including it
// (the player emits a toast; the toast widget listens). A subscription ends with the component or
// object that owns it, or when its Connection is dropped. One thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"

namespace ambrel {

/// Keeps an unowned subscription alive; dropping it unsubscribes.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::shared_ptr<void> token) : token_(std::move(token)) {}
  void Disconnect() { token_.reset(); }
  bool connected() const { return token_ != nullptr; }

 private:
  std::shared_ptr<void> token_;
};

template <typename... Args>
class Signal {
 public:
  /// Listens until `owner` is destroyed.
  void Connect(const Tracked* owner, std::function<void(Args...)> fn) {
    slots_.push_back({std::move(fn), owner->lifeline()});
  }
  /// Listens while the returned Connection is kept.
  [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
    auto token = std::make_shared<char>(0);
    slots_.push_back({std::move(fn), token});
    return Connection{token};
  }

  /// Calls every live listener in the order they connected; listeners added meanwhile wait. A listener
  /// may emit again (a replicated value set from a listener of its own): the slots of ended listeners
  /// are swept only once the outermost emit is done, so no emit loses its place.
  void Emit(Args... args) {
    const size_t n = slots_.size();
    ++emitting_;
    for (size_t i = 0; i < n; ++i) {
      if (slots_[i].alive.expired()) continue;
      auto fn = slots_[i].fn;  // a listener may connect more
      fn(args...);
    }
    if (--emitting_ == 0) std::erase_if(slots_, [](const Slot& s) { return s.alive.expired(); });
  }

  size_t listenerCount() const {
    size_t n = 0;
    for (auto& s : slots_) n += !s.alive.expired();
    return n;
  }

 private:
  struct Slot {
    std::function<void(Args...)> fn;
    std::weak_ptr<void> alive;
  };
  std::vector<Slot> slots_;
  int emitting_ = 0;
};

}  // namespace ambrel
