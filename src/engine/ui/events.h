// The event system (a scene service): takes pointer, key and text events, finds the topmost widget
// under the pointer (draw order, canvas groups, raycast targets, masks) and calls the nearest handler
// up the tree; tracks hover, press, drag and drop, the selected widget and text focus. Input reaches it
// as the small event structs below. It never reads a device and never draws.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/geometry.h"

namespace ambrel {

class Canvas;
class Component;
class GameObject;
class Scene;
class Selectable;

enum class PointerPhase { Down, Up, Move, Scroll };

/// One pointer event as the window reports it: position in pixels from the upper-left corner.
struct PointerEvent {
  Vec2 position{0, 0};
  int button = 0;  // 0 left, 1 right, 2 middle
  PointerPhase phase = PointerPhase::Move;
  Vec2 scroll{0, 0};   // wheel notches, y positive away from the player
  bool touch = false;  // a finger rather than the mouse
};

/// What a handler receives: positions in canvas units of the canvas the pointer went down on.
struct PointerEventData {
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
  Vec2 pressPosition{0, 0};
  Vec2 scroll{0, 0};
  int button = 0;                 // of the press, also while dragging
  GameObject* target = nullptr;   // the object hit
  GameObject* dragged = nullptr;  // during a drop: the object being dragged
  const std::any* payload = nullptr;
  bool touch = false;  // a finger rather than the mouse
};

/// Buttons, toggles and dropdowns answer the left button only; handlers see which one it was.
inline constexpr int kClickButton = 0;

// A component answers an event by also deriving from its handler; the nearest one up the tree gets it.
class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
  virtual void OnPointerUp(const PointerEventData& e) {}
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class PointerHoverHandler {
 public:
  virtual ~PointerHoverHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& e) {}
  /// What a drop target receives; none by default.
  virtual const std::any* payload() const { return nullptr; }
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& e) = 0;
};
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(const PointerEventData& e) = 0;
};

/// Keys the UI acts on; the input service maps its key codes to these.
enum class UIKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel, Tab, Paste };

/// Receives editing keys while it is selected (an input field; its text comes from the Input service).
class UIKeyReceiver {
 public:
  virtual ~UIKeyReceiver() = default;
  virtual void OnKey(UIKey key) = 0;
};

class EventSystem : public Tracked {
 public:
  explicit EventSystem(Scene& scene);

  /// Handles one pointer event; true when the UI took it (the world must not).
  bool Feed(const PointerEvent& e);
  /// True when the UI used the key (a field editing, Tab moving focus).
  bool FeedKey(UIKey key);

  /// The topmost hit object under a point in pixels, or null; `ignore` and its children are skipped.
  GameObject* Raycast(Vec2 pixels, const GameObject* ignore = nullptr);
  bool IsPointerOverUI() { return Raycast(pointer_) != nullptr; }
  Vec2 pointerPixels() const { return pointer_; }
  /// The object the pointer is over, or null (what a tooltip waits on).
  GameObject* hovered() const { return hover_.get(); }
  /// Whether a press is held (and not yet a drag), and on which object it went down.
  bool pressHeld() const { return pressed_ && !dragging_; }
  GameObject* pressedObject() const { return pressObject_.get(); }
  /// Whether the last pointer event came from a finger.
  bool touch() const { return touch_; }

  Selectable* selected() const { return selected_.get(); }
  /// Moves the selection, telling the old and the new one; nothing when unchanged.
  void Select(Selectable* s);
  /// Whether typing goes to a widget, so the game ignores its key bindings.
  bool textFocus() const;
  /// The on-screen keyboard: on the desktop, shown while a text field has focus.
  bool keyboardShown() const { return textFocus(); }

  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  /// The enabled canvases from the bottom one to the top one.
  std::vector<Canvas*> canvases() const;
  /// Sizes and lays out every canvas; done before each hit test and each drawing.
  void RefreshCanvases();

 private:
  void BuildDrawLists();
  PointerEventData Data(Vec2 pixels, GameObject* target) const;
  void UpdateHover(GameObject* hit, const PointerEventData& data);
  void SelectNext();
  bool Down(const PointerEvent& e);
  void Up(const PointerEvent& e);
  void Move(const PointerEvent& e);
  bool Scroll(const PointerEvent& e);

  Scene& scene_;
  std::vector<Ref<Canvas>> canvases_;
  Vec2 pointer_{-1, -1};
  Ref<GameObject> hover_;
  Ref<Canvas> pressCanvas_;
  Ref<Component> press_, click_, drag_;
  Ref<GameObject> pressObject_;
  bool touch_ = false;
  Vec2 pressPixels_{0, 0};
  Vec2 lastPixels_{0, 0};
  bool pressed_ = false;
  int pressButton_ = 0;
  bool dragging_ = false;
  Ref<Selectable> selected_;
};

/// The nearest component of type T (a handler interface or a component) on the object or above it
/// that is active and enabled.
template <typename T>
T* FindHandler(GameObject* from);

}  // namespace ambrel

#include "engine/scene/component.h"

namespace ambrel {

template <typename T>
T* FindHandler(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<T*>(c.get())) return h;
    }
  }
  return nullptr;
}

}  // namespace ambrel
