// Runs the scene's routines: starts them, resumes those whose wait is over once a frame, and ends
// them with their owner. Owned by the scene; one thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace ambrel {

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs the routine at once up to its first wait. `owner` may be null for a scene-wide routine.
  RoutineHandle Start(Routine routine, const Tracked* owner);
  /// Calls `fn` after `delay` seconds, then every `interval` seconds (never when interval <= 0).
  RoutineHandle InvokeRepeating(std::function<void()> fn, double delay, double interval,
                                const Tracked* owner);
  /// Ends every routine that `owner` started.
  void StopOwnedBy(const Tracked* owner);
  /// Resumes each routine whose wait is over, in the order they were started.
  void Tick();

  const Time& time() const { return time_; }
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<detail::RoutineState> state;
    Routine::Handle top;
    const Tracked* owner = nullptr;
    std::weak_ptr<void> ownerAlive;
    bool hasOwner = false;
  };
  bool Due(const detail::RoutineState& s) const;
  void Resume(Entry& e);
  void Finish(Entry& e);
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  bool ticking_ = false;
};

}  // namespace ambrel
