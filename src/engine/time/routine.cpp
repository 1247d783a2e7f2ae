/*
 * Drives coroutine timers from a list of entries, each pairing a top-level coroutine handle with
 * state shared by any routines nested inside it. Start runs a routine to its first wait, a wait
 * records its condition in that state, and Tick resumes the innermost routine once Due accepts the
 * condition. Stopping only sets a flag; frames are destroyed later by Compact, which is held off
 * while ticking_ is set because a routine may be running then.
 */
#include "engine/time/routine.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <utility>

#include "engine/time/scheduler.h"

namespace ambrel {

using Wait = detail::RoutineState::Wait;

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown so the handlers can tell its type; swallowed here, so an awaiting routine carries
    // on as if this one had returned.
    throw;
  } catch (const std::exception& e) {
    spdlog::error("routine ended by an exception: {}", e.what());
  } catch (...) {
    spdlog::error("routine ended by an unknown exception");
  }
  // The routine is over; final_suspend hands control back to whoever awaited it.
}

void RoutineWait::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& s = *h.promise().state;
  s.leaf = h;
  s.wait = kind;
  s.predicate = std::move(predicate);
  if (!s.scheduler) return;
  const Time& t = s.scheduler->time();
  // Between frames frameCount already names the coming frame. A wait made inside frame 5 or just
  // after it (count now 6) stores 5 either way, so frame 6 may resume it.
  s.afterFrame = t.inFrame ? t.frameCount : t.frameCount - 1;
  if (kind == Wait::Time) s.until = t.time + seconds;
  if (kind == Wait::RealTime) s.until = t.realtimeSinceStartup() + seconds;
}

void RoutineHandle::Stop() {
  if (auto s = state_.lock()) s->stopped = true;
}

bool RoutineHandle::Running() const {
  auto s = state_.lock();
  return s && !s->stopped && s->wait != Wait::Done;
}

Scheduler::~Scheduler() {
  for (auto& e : entries_) Finish(e);
}

RoutineHandle Scheduler::Start(Routine routine, const Tracked* owner) {
  Routine::Handle top = routine.release();
  if (!top) return {};
  auto state = std::make_shared<detail::RoutineState>();
  state->scheduler = this;
  state->leaf = top;
  top.promise().state = state;
  Entry e{state, top, owner, owner ? owner->lifeline() : std::weak_ptr<void>{}, owner != nullptr};
  // Listed before it runs, so that stopping its owner from inside its first steps reaches it too.
  entries_.push_back(e);
  // Restored rather than cleared, so a Start made from inside Tick does not let Compact destroy
  // the frame still running.
  const bool wasTicking = std::exchange(ticking_, true);
  Resume(e);
  ticking_ = wasTicking;
  if (!ticking_) Compact();
  return RoutineHandle{state};
}

namespace {
Routine Repeat(std::function<void()> fn, double delay, double interval) {
  co_await Seconds(delay);
  fn();
  if (interval <= 0) co_return;
  while (true) {
    // Counted from the frame that resumed, so lateness adds up: with interval 0.5, a call at 2.1
    // puts the next at 2.6 or later.
    co_await Seconds(interval);
    fn();
  }
}
}  // namespace

RoutineHandle Scheduler::InvokeRepeating(std::function<void()> fn, double delay, double interval,
                                         const Tracked* owner) {
  return Start(Repeat(std::move(fn), delay, interval), owner);
}

void Scheduler::StopOwnedBy(const Tracked* owner) {
  for (auto& e : entries_) {
    if (e.hasOwner && e.owner == owner) e.state->stopped = true;
  }
  if (!ticking_) Compact();
}

bool Scheduler::Due(const detail::RoutineState& s) const {
  switch (s.wait) {
    case Wait::None:
      return true;
    case Wait::Frame:
      return time_.frameCount > s.afterFrame;
    // The frame test makes even Seconds(0) wait for a later frame.
    case Wait::Time:
      return time_.frameCount > s.afterFrame && time_.time >= s.until;
    case Wait::RealTime:
      return time_.frameCount > s.afterFrame && time_.realtimeSinceStartup() >= s.until;
    case Wait::Until:
      return time_.frameCount > s.afterFrame && (!s.predicate || s.predicate());
    case Wait::Done:
      return false;
  }
  return false;
}

void Scheduler::Resume(Entry& e) {
  e.state->wait = Wait::None;
  e.state->leaf.resume();
}

void Scheduler::Finish(Entry& e) {
  // Destroying the top frame also destroys the nested routines it is awaiting, since their Routine
  // objects live in it.
  if (e.top) e.top.destroy();
  e.top = {};
  e.state->wait = Wait::Done;
}

void Scheduler::Tick() {
  ticking_ = true;
  // Routines started while ticking wait for the next tick: they already ran to their first wait.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.top || e.state->stopped) continue;
    if (e.hasOwner && e.ownerAlive.expired()) {
      e.state->stopped = true;
      continue;
    }
    if (!Due(*e.state)) continue;
    Entry local = e;  // resuming may start routines and grow the vector
    Resume(local);
  }
  ticking_ = false;
  Compact();
}

void Scheduler::Compact() {
  std::erase_if(entries_, [this](Entry& e) {
    bool over =
        !e.top || e.state->stopped || e.state->wait == Wait::Done || (e.hasOwner && e.ownerAlive.expired());
    if (over) Finish(e);
    return over;
  });
}

}  // namespace ambrel
