// Routines: timers written as C++20 coroutines that run on the main thread, resumed by the scene.
//
//   Routine UISoftPopup::HideLater() {
//     co_await Seconds(kToastSeconds);
//     panel->SetActive(false);
//   }
//
// A routine belongs to the component that started it and ends with it (destroyed, or its object
// deactivated). It never runs on another thread; results from other threads come back through
// AsyncResult. Nothing here touches the wall clock: waits are measured on the scene's clocks.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace ambrel {

class Scheduler;

namespace detail {

/// What a suspended routine waits for. Shared by a routine and the routines it awaits.
struct RoutineState {
  enum class Wait { None, Frame, Time, RealTime, Until, Done };
  Wait wait = Wait::None;
  double until = 0;                 // for Time and RealTime
  int64_t afterFrame = -1;          // for Frame: resume in a frame after this one
  std::function<bool()> predicate;  // for Until
  std::coroutine_handle<> leaf;     // the innermost suspended routine: the one to resume
  Scheduler* scheduler = nullptr;
  bool stopped = false;
};

}  // namespace detail

/// The return type of a routine. Move-only; owns its coroutine frame until a component starts it.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Resume {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          auto& p = h.promise();
          if (p.continuation) {
            p.state->leaf = p.continuation;
            return p.continuation;
          }
          p.state->wait = detail::RoutineState::Wait::Done;
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Resume{};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Awaiting a routine runs it to its end inside the awaiting one, with the same owner.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <typename P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = handle_;
    child.state->wait = detail::RoutineState::Wait::None;
    return handle_;
  }
  void await_resume() const noexcept {}

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Something a routine can wait on: sets the shared state's condition and suspends.
struct RoutineWait {
  detail::RoutineState::Wait kind;
  double seconds = 0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

/// Waits this many scaled seconds of the frame clock (at least until the next frame).
inline RoutineWait Seconds(double s) { return {detail::RoutineState::Wait::Time, s, {}}; }
/// Waits this many real seconds, unaffected by the time scale.
inline RoutineWait RealSeconds(double s) { return {detail::RoutineState::Wait::RealTime, s, {}}; }
/// Waits for the next frame.
inline RoutineWait NextFrame() { return {detail::RoutineState::Wait::Frame, 0, {}}; }
/// Checks the condition once a frame, from the next frame on.
inline RoutineWait WaitUntil(std::function<bool()> condition) {
  return {detail::RoutineState::Wait::Until, 0, std::move(condition)};
}

/// A value that another thread hands back to the main thread. A routine awaits it with
/// `T value = co_await result.Wait();` and resumes on the main thread in the frame after it is set.
template <typename T>
class AsyncResult {
 public:
  AsyncResult() : shared_(std::make_shared<Shared>()) {}

  /// Safe from any thread; the first value wins.
  void Set(T value) const {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->value) shared_->value = std::move(value);
  }
  bool Ready() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->value.has_value();
  }
  /// Only once Ready().
  T Take() const {
    std::lock_guard lock(shared_->mutex);
    return std::move(*shared_->value);
  }

  auto Wait() const {
    struct Awaiter {
      std::shared_ptr<Shared> shared;
      RoutineWait wait;
      bool await_ready() const {
        std::lock_guard lock(shared->mutex);
        return shared->value.has_value();
      }
      void await_suspend(std::coroutine_handle<Routine::promise_type> h) { wait.await_suspend(h); }
      T await_resume() {
        std::lock_guard lock(shared->mutex);
        return std::move(*shared->value);
      }
    };
    auto shared = shared_;
    return Awaiter{shared, WaitUntil([shared] {
                     std::lock_guard lock(shared->mutex);
                     return shared->value.has_value();
                   })};
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::optional<T> value;
  };
  std::shared_ptr<Shared> shared_;
};

/// A handle to a started routine or repeating invocation; Stop() ends it. Empty handles are fine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  void Stop();
  bool Running() const;

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace ambrel
