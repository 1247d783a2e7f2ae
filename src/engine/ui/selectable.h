// Widgets the player presses: the Selectable base (interactable, hover and press tints, selection),
// Button, Toggle with ToggleGroup, and Slider. They react only to the event system's calls, and their
// setters do nothing when the value is unchanged. Never lay out, never draw by themselves.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"

namespace ambrel {

class Selectable : public Component, public PointerPressHandler, public PointerHoverHandler {
 public:
  Color32 normalColor{255, 255, 255, 255};
  Color32 highlightedColor{245, 245, 245, 255};
  Color32 pressedColor{200, 200, 200, 255};
  Color32 disabledColor{200, 200, 200, 128};
  /// The graphic tinted by the state; the object's own Graphic when unset.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// Interactable itself and in every canvas group above it.
  bool IsInteractable() const;
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& e) override { pressed_ = true; }
  void OnPointerUp(const PointerEventData& e) override { pressed_ = false; }
  void OnPointerEnter(const PointerEventData& e) override { hovered_ = true; }
  void OnPointerExit(const PointerEventData& e) override { hovered_ = false; }
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  void LateUpdate() override;

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  /// Listeners bound by the window's content file.
  Signal<> contentOnClick;
  /// Listeners added by code; a controller may drop all of them without touching the content's.
  Signal<> onClick;
  void ClearCodeListeners() { onClick = Signal<>{}; }

  void OnPointerClick(const PointerEventData& e) override;
};

class Toggle;

/// At most one toggle of the group is on; with allowSwitchOff false, exactly one once one is on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void Register(Toggle& t);
  void TurnOthersOff(const Toggle& on);
  bool AnyOtherOn(const Toggle& t) const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public PointerClickHandler {
 public:
  /// Shown while on (a tick).
  Ref<GameObject> checkmark;
  Signal<bool> onValueChanged;

  bool isOn() const { return on_; }
  void SetIsOn(bool on);
  void SetGroup(ToggleGroup* group);
  void Start() override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void Show();
  bool on_ = false;
  Ref<ToggleGroup> group_;
};

class Slider : public Selectable, public DragHandler {
 public:
  /// Stretched from the left to the value (a bar); the handle sits at the value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Signal<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// A range with max below min is turned round; non-finite bounds are ignored.
  void SetRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  void SetValue(float v);
  float normalizedValue() const;

  void Start() override { ShowValue(); }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  void SetFromPointer(Vec2 canvasPoint);
  float Clean(float v) const;
  void ShowValue();
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace ambrel
