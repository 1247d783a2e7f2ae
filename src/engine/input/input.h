// The scene's input service: keys, mouse, touches and text entry as they stand in the current frame.
// Events arrive between frames (from the window, or injected by a test) and take effect together at
// the start of the next frame, so every component of a frame sees the same state. Never reads the
// window library directly in this header, and never acts on what it reads: it only reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/scene/ref.h"

union SDL_Event;

namespace ambrel {

class Component;
class Scene;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are in pixels with the origin at the bottom left (y up).
struct Touch {
  int64_t id = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

/// An IME composition in progress: the text being composed and the selected part of it.
struct TextComposition {
  std::string text;
  int start = 0;   // in code points
  int length = 0;  // in code points
};

/// What a text field implements to receive typed text while it holds the text focus.
class TextReceiver {
 public:
  virtual ~TextReceiver() = default;
  /// Committed UTF-8 text: a typed character, a pasted word, an IME's final result.
  virtual void OnTextInput(std::string_view utf8) = 0;
  /// The IME's text before it is committed; an empty text ends the composition.
  virtual void OnTextComposition(const TextComposition& composition) = 0;
  virtual void OnTextFocusLost() {}
};

/// One raw event, in the window's own coordinates: pixels from the top left, y down.
struct InputEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Text,
    Composition,
    FocusLost,
    Resize,
  };
  Kind kind = Kind::KeyDown;
  KeyCode key = KeyCode::None;
  bool repeat = false;  // a key held long enough for the keyboard to repeat it
  MouseButton button = MouseButton::Left;
  Vec2 position{0, 0};  // mouse, touch or the new screen size
  Vec2 wheel{0, 0};     // notches; y positive away from the user
  int64_t touchId = 0;
  std::string text{};
  int compositionStart = 0;
  int compositionLength = 0;
};

class Input {
 public:
  explicit Input(Scene& scene);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// Queues an event for the start of the next frame.
  void Inject(InputEvent event);
  /// Queues a window event (the app's loop calls it for every event it polls; defined beside the
  /// window code). Events this service does not use are ignored.
  void Process(const SDL_Event& event);
  /// Applies the queued events: edges of the last frame end, new ones begin. The scene runs it
  /// first thing in each frame; call it by hand only without a scene frame.
  void BeginFrame();

  /// Held now; went down this frame; went up this frame. A key pressed and let go within one frame
  /// is down and up in that frame but not held.
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  /// Down this frame or repeated by the keyboard: for editing keys such as Backspace.
  bool GetKeyPressed(KeyCode key) const;
  /// The keys that went down this frame, in the order they did (for rebinding a key).
  const std::vector<KeyCode>& keysDown() const { return keysDown_; }

  /// The mouse in pixels with the origin at the bottom left (y up), as cameras take screen points.
  Vec2 mousePosition() const { return {mouse_.x, screenSize_.y - mouse_.y}; }
  /// The mouse in pixels as the window reports it: origin at the top left, y down.
  Vec2 mousePositionTopDown() const { return mouse_; }
  bool GetMouseButton(MouseButton b) const;
  bool GetMouseButtonDown(MouseButton b) const;
  bool GetMouseButtonUp(MouseButton b) const;
  /// Wheel notches this frame; y positive away from the user.
  Vec2 mouseScrollDelta() const { return wheel_; }

  /// Fingers on the screen this frame, in the order they touched down. A finger that ended or was
  /// canceled is listed once more in that phase, then leaves the list.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* FindTouch(int64_t id) const;

  /// The screen's size in pixels; needed to turn the window's y-down points into y-up ones.
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

  /// Gives the text focus to a field, or takes it away with null. The previous holder hears that
  /// it lost the focus. The focus ends by itself when its component is destroyed.
  void SetTextFocus(Component* owner, TextReceiver* receiver);
  template <typename T>
  void SetTextFocus(T* field) {
    SetTextFocus(field, field);
  }
  TextReceiver* textFocus() const;
  bool HasTextFocus(const TextReceiver* receiver) const { return receiver && textFocus() == receiver; }
  /// The current, uncommitted IME composition; empty when none.
  const TextComposition& composition() const { return composition_; }

 private:
  void Apply(const InputEvent& e);
  void ApplyKey(KeyCode key, bool down, bool repeat);
  void ApplyTouch(const InputEvent& e);
  void ReleaseEverything();
  Vec2 FromTopDown(Vec2 p) const { return {p.x, screenSize_.y - p.y}; }

  std::vector<InputEvent> queued_;
  std::vector<KeyCode> held_;
  std::vector<KeyCode> keysDown_;
  std::vector<KeyCode> keysUp_;
  std::vector<KeyCode> keysRepeated_;
  Vec2 mouse_{0, 0};
  Vec2 wheel_{0, 0};
  Vec2 screenSize_{0, 0};
  static constexpr int kButtons = 3;
  bool buttonHeld_[kButtons] = {};
  bool buttonDown_[kButtons] = {};
  bool buttonUp_[kButtons] = {};
  std::vector<Touch> touches_;
  // Fingers that began and ended within one frame: they end in the next one, so no tap is lost.
  std::vector<std::pair<int64_t, TouchPhase>> endNextFrame_;
  Ref<Component> focusOwner_;
  TextReceiver* focus_ = nullptr;
  TextComposition composition_;
};

}  // namespace ambrel
