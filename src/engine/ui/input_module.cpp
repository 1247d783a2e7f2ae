/*
 * Turns one frame of polled input into calls on the scene's EventSystem. Awake hooks Feed into the
 * NetworkReceive phase; Feed runs Pointer, then Keys, and last tells Actions if the pointer was
 * taken. Pointer gathers in taken_ whether an event it fed was used, and remembers the last
 * position so that a move is fed only on a change. What FeedKey returns never counts towards
 * taken_.
 */
#include "engine/ui/input_module.h"

#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/events.h"
#include "engine/ui/windows.h"

namespace ambrel {

namespace {

struct KeyRoute {
  KeyCode key;
  UIKey ui;
};
constexpr KeyRoute kEditingKeys[] = {
    {KeyCode::Backspace, UIKey::Backspace}, {KeyCode::Delete, UIKey::Delete},
    {KeyCode::Left, UIKey::Left},           {KeyCode::Right, UIKey::Right},
    {KeyCode::Home, UIKey::Home},           {KeyCode::End, UIKey::End},
    {KeyCode::Return, UIKey::Submit},       {KeyCode::KeypadEnter, UIKey::Submit},
    {KeyCode::Escape, UIKey::Cancel},       {KeyCode::Tab, UIKey::Tab},
};

}  // namespace

void UIInputModule::Awake() {
  // The Input and Actions services start their frame in hooks made before this one.
  scene().Get<Input>();
  scene().Get<Actions>();
  scene().AddHook(
      Phase::NetworkReceive, [this] { Feed(); }, this);
}

void UIInputModule::Feed() {
  // Cleared before the early return, so a disabled module doesn't keep reporting an earlier
  // frame's answer.
  taken_ = false;
  if (!isActiveAndEnabled()) return;
  Pointer();
  Keys();
  if (taken_) scene().Get<Actions>().SetPointerTaken(true);
}

void UIInputModule::Pointer() {
  Input& input = scene().Get<Input>();
  EventSystem& events = scene().Get<EventSystem>();
  Vec2 at = input.mousePositionTopDown();
  // On a touch screen the first finger is the pointer; its positions come y up.
  if (const auto& touches = input.touches(); !touches.empty()) {
    const Touch& t = touches.front();
    // Flipped to run top down like the mouse position: on a screen 720 high, a touch at y 700
    // becomes 20.
    at = {t.position.x, input.screenSize().y - t.position.y};
    bool down = t.phase == TouchPhase::Began,
         up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // The move goes first, so a press or release follows the pointer's arrival at that position.
    // With |= Feed is called even when taken_ is already true; a short-circuiting || would drop
    // the event.
    if (at != last_) taken_ |= events.Feed({at, 0, PointerPhase::Move, {0, 0}, true});
    if (down) taken_ |= events.Feed({at, 0, PointerPhase::Down, {0, 0}, true});
    if (up) taken_ |= events.Feed({at, 0, PointerPhase::Up, {0, 0}, true});
    last_ = at;
    // Leaving here keeps the mouse state from being fed as a second pointer in the same frame.
    return;
  }
  if (at != last_) taken_ |= events.Feed({at, 0, PointerPhase::Move});
  last_ = at;
  for (int b = 0; b < 3; ++b) {
    auto button = static_cast<MouseButton>(b);
    if (input.GetMouseButtonDown(button)) taken_ |= events.Feed({at, b, PointerPhase::Down});
    if (input.GetMouseButtonUp(button)) taken_ |= events.Feed({at, b, PointerPhase::Up});
  }
  if (Vec2 wheel = input.mouseScrollDelta(); wheel != Vec2{0, 0}) {
    taken_ |= events.Feed({at, 0, PointerPhase::Scroll, wheel});
  }
}

void UIInputModule::Keys() {
  Input& input = scene().Get<Input>();
  EventSystem& events = scene().Get<EventSystem>();
  for (const KeyRoute& r : kEditingKeys) {
    if (!input.GetKeyPressed(r.key)) continue;
    const bool used = events.FeedKey(r.ui);
    // Escape first ends an edit; only when no field took it does it close a window.
    if (!used && r.ui == UIKey::Cancel && input.GetKeyDown(r.key)) scene().Get<Windows>().CloseTopmost();
  }
  bool control = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
  if (control && input.GetKeyPressed(KeyCode::V)) events.FeedKey(UIKey::Paste);
}

}  // namespace ambrel
