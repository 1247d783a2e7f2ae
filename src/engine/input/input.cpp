/*
 * Turns queued raw events into the state that one frame sees. Inject only appends; BeginFrame
 * clears the edges of the last frame, moves touches on, then applies the queue in arrival order
 * through Apply, which hands keys and touches to their own helpers. Held state lasts across
 * frames, while the down, up, repeat and wheel values live for one. Text goes straight to the
 * focused receiver during that pass, so its callbacks run inside BeginFrame.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace ambrel {

namespace {

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

Input::Input(Scene& scene) {
  // The first hook of the frame, so every component of the frame reads the new state.
  scene.AddHook(Phase::NetworkReceive, [this] { BeginFrame(); });
}

void Input::Inject(InputEvent event) { queued_.push_back(std::move(event)); }

void Input::BeginFrame() {
  keysDown_.clear();
  keysUp_.clear();
  keysRepeated_.clear();
  wheel_ = {0, 0};
  std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
  std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);

  // Finished touches go first: they had their one frame in that phase, and the reset below would
  // otherwise turn them back into Stationary.
  std::erase_if(touches_, [](const Touch& t) { return Finished(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  // Runs after the reset to Stationary, which would overwrite the phase. A tap that goes down and
  // up in frame 1 reads Began there, Ended in frame 2, and is gone in frame 3.
  for (auto& [id, phase] : endNextFrame_) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [id = id](const Touch& t) { return t.id == id; });
    if (it != touches_.end()) it->phase = phase;
  }
  endNextFrame_.clear();

  // Handlers may queue more (a field that takes the focus); those wait for the next frame.
  std::vector<InputEvent> events;
  // The swap also keeps the loop's vector fixed while a handler calls Inject.
  events.swap(queued_);
  for (const InputEvent& e : events) Apply(e);
}

void Input::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  const int b = static_cast<int>(e.button);
  switch (e.kind) {
    case Kind::KeyDown:
      return ApplyKey(e.key, true, e.repeat);
    case Kind::KeyUp:
      return ApplyKey(e.key, false, false);
    case Kind::MouseMove:
      mouse_ = e.position;
      return;
    case Kind::MouseDown:
      mouse_ = e.position;
      if (b < 0 || b >= kButtons) return;
      buttonDown_[b] = !buttonHeld_[b];
      buttonHeld_[b] = true;
      return;
    case Kind::MouseUp:
      mouse_ = e.position;
      // A release without a known press, such as one that follows FocusLost, gives no up edge.
      if (b < 0 || b >= kButtons || !buttonHeld_[b]) return;
      buttonHeld_[b] = false;
      buttonUp_[b] = true;
      return;
    case Kind::Wheel:
      wheel_ += e.wheel;
      return;
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel:
      return ApplyTouch(e);
    case Kind::Text:
      // Cleared before the call, so a receiver that asks for composition() sees none.
      composition_ = {};
      if (TextReceiver* r = textFocus()) r->OnTextInput(e.text);
      return;
    case Kind::Composition:
      composition_ = {e.text, e.compositionStart, e.compositionLength};
      if (TextReceiver* r = textFocus()) r->OnTextComposition(composition_);
      return;
    case Kind::FocusLost:
      return ReleaseEverything();
    case Kind::Resize:
      screenSize_ = e.position;
      return;
  }
}

void Input::ApplyKey(KeyCode key, bool down, bool repeat) {
  if (key == KeyCode::None) return;
  if (!down) {
    // ReleaseEverything may have reported this key already; a late key-up must not report it
    // twice.
    if (!Contains(held_, key)) return;
    std::erase(held_, key);
    keysUp_.push_back(key);
    return;
  }
  // A key already held counts as a repeat even without the flag, so held_ keeps one entry per key.
  if (repeat || Contains(held_, key)) {
    keysRepeated_.push_back(key);
    return;
  }
  held_.push_back(key);
  keysDown_.push_back(key);
}

void Input::ApplyTouch(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  const Vec2 p = FromTopDown(e.position);
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.touchId; });
  if (e.kind == Kind::TouchDown) {
    if (it != touches_.end()) return;  // the same finger cannot touch down twice
    touches_.push_back({e.touchId, p, {0, 0}, TouchPhase::Began});
    return;
  }
  if (it == touches_.end() || Finished(it->phase)) return;
  // Deltas add up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
  it->deltaPosition += p - it->position;
  it->position = p;
  if (e.kind == Kind::TouchMove) {
    // A finger that lands and moves in one frame stays Began, or readers waiting for Began would
    // miss it.
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    return;
  }
  const TouchPhase end = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
  if (it->phase == TouchPhase::Began) {
    endNextFrame_.emplace_back(it->id, end);
  } else {
    it->phase = end;
  }
}

void Input::ReleaseEverything() {
  // Keys let go while another window has the focus never arrive: release them all now.
  for (KeyCode k : held_) keysUp_.push_back(k);
  held_.clear();
  for (int b = 0; b < kButtons; ++b) {
    if (buttonHeld_[b]) buttonUp_[b] = true;
    buttonHeld_[b] = false;
  }
  for (Touch& t : touches_) {
    if (!Finished(t.phase)) t.phase = TouchPhase::Canceled;
  }
  endNextFrame_.clear();
}

bool Input::GetKey(KeyCode key) const { return Contains(held_, key); }
bool Input::GetKeyDown(KeyCode key) const { return Contains(keysDown_, key); }
bool Input::GetKeyUp(KeyCode key) const { return Contains(keysUp_, key); }
bool Input::GetKeyPressed(KeyCode key) const { return GetKeyDown(key) || Contains(keysRepeated_, key); }

bool Input::GetMouseButton(MouseButton b) const { return buttonHeld_[static_cast<int>(b)]; }
bool Input::GetMouseButtonDown(MouseButton b) const { return buttonDown_[static_cast<int>(b)]; }
bool Input::GetMouseButtonUp(MouseButton b) const { return buttonUp_[static_cast<int>(b)]; }

const Touch* Input::FindTouch(int64_t id) const {
  for (const Touch& t : touches_) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

void Input::SetTextFocus(Component* owner, TextReceiver* receiver) {
  TextReceiver* previous = textFocus();
  if (previous == receiver) return;
  focusOwner_ = owner;
  focus_ = owner ? receiver : nullptr;
  composition_ = {};
  // Called last, when the new focus is in place, so a handler that looks at textFocus() no longer
  // finds itself there.
  if (previous) previous->OnTextFocusLost();
}

TextReceiver* Input::textFocus() const {
  // The owner is checked first because focus_ is a raw pointer and does not follow its component's
  // destruction.
  Component* owner = focusOwner_.get();
  return owner && !owner->destroyed() ? focus_ : nullptr;
}

}  // namespace ambrel
