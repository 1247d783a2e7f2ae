/*
 * Turns a controller's named data into index-based tables and plays them. Resolve builds the
 * parameter and transition tables and enters the first state; each Update then advances the clock
 * and raises events, takes at most one transition and shows the resulting frame, in that order.
 * The parameter setters only store values, which the next TakeTransition reads. State indices
 * refer to resolved_, so Update, Play and the setters first compare it with controller and resolve
 * again when they differ. state_ is -1 while nothing plays.
 */
#include "engine/animation/animator.h"

#include <boost/container/small_vector.hpp>

#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"

namespace ambrel {

namespace {

// A frame far longer than this (a stall, a debugger) raises a looping clip's events only this many
// passes over, instead of a burst of hundreds.
constexpr int kMaxPassesPerFrame = 4;

const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Float:
      return "float";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

void Animator::Awake() { Resolve(); }

void Animator::SetController(const AnimatorController* c) {
  controller = c;
  Resolve();
}

void Animator::Update() {
  if (controller != resolved_) Resolve();
  if (state_ < 0) return;
  // The factors multiply: a 0.02 s frame at animator speed 2 and state speed 0.5 adds 0.02 s. A
  // product of zero or less leaves the clock still.
  Advance(static_cast<double>(scene().time().deltaTime) * speed * resolved_->states[state_].speed);
  // Checked again because an event raised by Advance can lead to SetController, which may leave no
  // state.
  if (state_ >= 0) TakeTransition();
  ShowFrame();
}

// Starts from nothing, so parameter values set earlier are lost. Parameters are filled before
// transitions because MakeCondition looks up their indices. The tables keep pointers into the
// controller, which must outlive them unchanged.
void Animator::Resolve() {
  resolved_ = controller;
  parameters_.clear();
  transitions_.clear();
  state_ = -1;
  if (!controller) return ShowFrame();
  for (const AnimatorParameter& p : controller->parameters) {
    // Only a bool takes defaultBool; a trigger starts unset whatever its data says.
    parameters_.push_back({&p, p.type == ParameterType::Bool && p.defaultBool, p.defaultFloat});
  }
  for (const AnimatorTransition& t : controller->transitions) {
    const int from = t.from.empty() ? -1 : FindState(t.from);
    const int to = FindState(t.to);
    // An index of -1 for the source means either "any state" or a failed lookup, and the empty
    // name tells them apart. Without this test a misspelt source would turn into an any-state
    // transition.
    if (to < 0 || (from < 0 && !t.from.empty())) {
      spdlog::error("animator '{}': transition '{}' -> '{}' names no state", controller->name, t.from, t.to);
      continue;
    }
    Transition resolved{from, to, {}, &t};
    for (const TransitionCondition& c : t.conditions) resolved.conditions.push_back(MakeCondition(c));
    transitions_.push_back(std::move(resolved));
  }
  if (controller->states.empty()) return ShowFrame();
  const int first = controller->defaultState.empty() ? 0 : FindState(controller->defaultState);
  if (first < 0)
    spdlog::error("animator '{}': no default state '{}'", controller->name, controller->defaultState);
  // An unknown default falls back to state 0, which exists because an empty list has returned
  // above.
  Enter(std::max(first, 0));
  ShowFrame();
}

// Finds the parameter by name, then checks that the mode suits its type: Greater and Less need a
// float, IsTrue takes a bool or a trigger, IsFalse only a bool. A misfit gets index -1, which
// Holds refuses, so its whole transition is never taken.
Animator::Condition Animator::MakeCondition(const TransitionCondition& c) const {
  const bool numeric = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
  for (size_t i = 0; i < parameters_.size(); ++i) {
    const Parameter& p = parameters_[i];
    if (p.data->name != c.parameter) continue;
    const bool isFloat = p.data->type == ParameterType::Float;
    const bool fits =
        numeric ? isFloat
                : !isFloat && (c.mode == ConditionMode::IsTrue || p.data->type == ParameterType::Bool);
    if (fits) return {static_cast<int>(i), &c};
    spdlog::error("animator '{}': condition on {} '{}' cannot be tested that way", controller->name,
                  TypeName(p.data->type), c.parameter);
    return {-1, &c};
  }
  spdlog::error("animator '{}': condition on unknown parameter '{}'", controller->name, c.parameter);
  return {-1, &c};
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < controller->states.size(); ++i) {
    if (controller->states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Animator::FindParameter(std::string_view name, ParameterType type) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    const AnimatorParameter& p = *parameters_[i].data;
    if (p.name != name) continue;
    if (p.type == type) return static_cast<int>(i);
    spdlog::warn("animator '{}': '{}' is a {}, not a {}", resolved_->name, name, TypeName(p.type),
                 TypeName(type));
    return -1;
  }
  if (resolved_) spdlog::warn("animator '{}': no parameter '{}'", resolved_->name, name);
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (controller != resolved_) Resolve();
  if (int i = FindParameter(name, ParameterType::Bool); i >= 0) parameters_[i].on = value;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (controller != resolved_) Resolve();
  if (int i = FindParameter(name, ParameterType::Float); i >= 0) parameters_[i].value = value;
}

void Animator::SetTrigger(const std::string& name) {
  if (controller != resolved_) Resolve();
  if (int i = FindParameter(name, ParameterType::Trigger); i >= 0) parameters_[i].on = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (controller != resolved_) Resolve();
  if (int i = FindParameter(name, ParameterType::Trigger); i >= 0) parameters_[i].on = false;
}

// Being const, this cannot resolve: after a direct change of the controller field it still answers
// from the old tables until something else resolves.
bool Animator::GetBool(std::string_view name) const {
  const int i = FindParameter(name, ParameterType::Bool);
  return i >= 0 && parameters_[i].on;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = FindParameter(name, ParameterType::Float);
  return i >= 0 ? parameters_[i].value : 0.f;
}

void Animator::Play(const std::string& stateName) {
  if (controller != resolved_) Resolve();
  const int s = controller ? FindState(stateName) : -1;
  if (s < 0) {
    spdlog::warn("animator '{}': no state '{}' to play", controller ? controller->name : "", stateName);
    return;
  }
  // Enter does not look at the current state, so playing the state already running restarts it.
  Enter(s);
  ShowFrame();
}

bool Animator::IsPlaying(std::string_view stateName) const { return currentState() == stateName; }

std::string_view Animator::currentState() const {
  if (state_ < 0) return {};
  return resolved_->states[state_].name;
}

const SpriteClip* Animator::clip() const { return state_ < 0 ? nullptr : resolved_->states[state_].clip; }

float Animator::normalizedTime() const {
  const SpriteClip* c = clip();
  const float length = c ? c->length() : 0;
  // Not wrapped for loops: 1.5 s into a 1 s clip gives 1.5. Without a usable length the result is
  // 1, so an exit time of 1 or less is met at once.
  return length > 0 ? static_cast<float>(time_ / length) : 1.f;
}

bool Animator::Holds(const Transition& t) const {
  if (t.from >= 0 && t.from != state_) return false;
  // Without this, an any-state transition whose conditions stay true would enter its target again
  // every frame and hold it at its start.
  if (t.from < 0 && t.to == state_ && !t.data->toSelf) return false;
  if (t.data->hasExitTime && normalizedTime() < t.data->exitTime) return false;
  for (const Condition& c : t.conditions) {
    if (c.parameter < 0) return false;
    const Parameter& p = parameters_[c.parameter];
    switch (c.data->mode) {
      case ConditionMode::IsTrue:
        if (!p.on) return false;
        break;
      case ConditionMode::IsFalse:
        if (p.on) return false;
        break;
      case ConditionMode::Greater:
        // Negating the comparison makes a NaN value fail the condition.
        if (!(p.value > c.data->threshold)) return false;
        break;
      case ConditionMode::Less:
        if (!(p.value < c.data->threshold)) return false;
        break;
    }
  }
  return true;
}

bool Animator::TakeTransition() {
  // Any-state transitions first, then the current state's own; at most one a frame.
  for (bool any : {true, false}) {
    for (const Transition& t : transitions_) {
      if ((t.from < 0) != any || !Holds(t)) continue;
      // Clears only the triggers this transition read; others stay set for a later one. Holds has
      // already refused a parameter of -1, so the index is in range.
      for (const Condition& c : t.conditions) {
        if (parameters_[c.parameter].data->type == ParameterType::Trigger)
          parameters_[c.parameter].on = false;
      }
      Enter(t.to);
      return true;
    }
  }
  return false;
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  // Rises even when the same state is entered again, a restart that state_ alone would not reveal
  // to FireEvents.
  ++entries_;
}

void Animator::Advance(double seconds) {
  if (!(seconds > 0)) return;
  const double from = time_;
  // The clock moves before events fire, so a receiver that calls Play keeps its reset to 0.
  time_ += seconds;
  if (const SpriteClip* c = clip()) FireEvents(*c, from, time_);
}

// Raises the events that fall in the span from `from` up to but not including `to`, so one on the
// border of two frames fires once, in the later frame. A loop's clock keeps growing: for a 1 s
// clip, a step from 0.9 to 2.1 covers passes 0 to 2, and an event at 0.5 fires once, at 1.5.
void Animator::FireEvents(const SpriteClip& clip, double from, double to) {
  const double length = clip.length();
  if (clip.events.empty() || !(length > 0)) return;
  // Events fire in time order, ties in the clip's order. A clip's few events are listed without an
  // allocation, and sorted only when the clip has them out of order (this runs every frame).
  const auto earlier = [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; };
  boost::container::small_vector<const AnimationEvent*, 4> ordered;
  for (const AnimationEvent& e : clip.events) ordered.push_back(&e);
  if (!std::is_sorted(ordered.begin(), ordered.end(), earlier))
    std::stable_sort(ordered.begin(), ordered.end(), earlier);

  const uint64_t entry = entries_;
  // For a 1 s loop stepping from 0.2 to 10.5, the first pass is max(0, 10 - 4 + 1) = 7, so passes
  // 7 to 10 are raised and the earlier ones skipped.
  const double firstPass =
      clip.loop ? std::max(std::floor(from / length), std::floor(to / length) - kMaxPassesPerFrame + 1) : 0;
  const int passes = clip.loop ? static_cast<int>(std::floor(to / length) - firstPass) + 1 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const double base = (firstPass + pass) * length;
    for (const AnimationEvent* e : ordered) {
      // An event at or past the end of a looping clip belongs to the next pass's start.
      const double at = base + (clip.loop ? std::fmod(std::max<double>(e->time, 0), length)
                                          : std::clamp<double>(e->time, 0, length));
      // In a clip that does not loop, an event clamped to the very end fires once the clock has
      // gone past the length.
      if (at < from || at >= to) continue;
      Fire(*e);
      if (entries_ != entry || !isActiveAndEnabled()) return;  // the receiver changed the state
    }
  }
}

void Animator::Fire(const AnimationEvent& e) {
  GameObject& o = gameObject();
  switch (e.arg) {
    case AnimationEventArg::None:
      o.SendMessageAny(e.function, nullptr, typeid(void));
      return;
    case AnimationEventArg::Int:
      o.SendMessage(e.function, e.intValue);
      return;
    case AnimationEventArg::Float:
      o.SendMessage(e.function, e.floatValue);
      return;
    case AnimationEventArg::String:
      o.SendMessage(e.function, e.stringValue);
      return;
  }
}

void Animator::ShowFrame() {
  const SpriteClip* c = clip();
  const Sprite* s = c ? c->FrameAt(static_cast<float>(time_)) : nullptr;
  // Compares sprites and not frame indices, so neighbouring frames that share a sprite raise no
  // signal. A sprite other code puts on the renderer also stays until the next change.
  if (s == sprite_) return;
  // Stored before the signal, so a listener that asks for currentSprite gets the new one.
  sprite_ = s;
  // Like any animated picture, the object's own renderer shows the frame.
  if (s) {
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = s;
  }
  spriteChanged.Emit(s);
}

}  // namespace ambrel
