// Widgets the player presses: the Selectable base (interactable, hover and press tints, selection),
// Button, Toggle with ToggleGroup, and Slider. They react only to the event system's calls; setting
// a value that is already set does nothing and tells no listener. Never lay out, never draw.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace ambrel {

class Selectable : public Component, public PointerPressHandler, public PointerHoverHandler {
 public:
  bool interactable = true;
  Color32 normalColor{255, 255, 255, 255};
  Color32 highlightedColor{245, 245, 245, 255};
  Color32 pressedColor{200, 200, 200, 255};
  Color32 disabledColor{200, 200, 200, 128};
  /// The graphic tinted by the state; the object's own Graphic when unset.
  Ref<Graphic> targetGraphic;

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
  /// Tinted as soon as it is shown: a button shown during a frame's update starts only on the next
  /// frame, and would otherwise be drawn once in its graphic's own colour.
  void OnEnable() override { ApplyTint(); }
  void LateUpdate() override;

 private:
  void ApplyTint();
  bool hovered_ = false;
  bool pressed_ = false;
};
BOOST_DESCRIBE_STRUCT(Selectable, (),
                      (interactable, normalColor, highlightedColor, pressedColor, disabledColor,
                       targetGraphic))

class Button : public Selectable, public PointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(const PointerEventData& e) override;
};
BOOST_DESCRIBE_STRUCT(Button, (Selectable), (onClick))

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
BOOST_DESCRIBE_STRUCT(ToggleGroup, (), (allowSwitchOff))

class Toggle : public Selectable, public PointerClickHandler {
 public:
  /// The state content starts with; code changes it with SetIsOn.
  bool isOn = false;
  Ref<ToggleGroup> group;
  /// Shown while on (a tick).
  Ref<GameObject> checkmark;
  UIEvent<bool> onValueChanged;

  void SetIsOn(bool on);
  void SetGroup(ToggleGroup* g);
  void Start() override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void Show();
};
BOOST_DESCRIBE_STRUCT(Toggle, (Selectable), (isOn, group, checkmark, onValueChanged))

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  /// The value content starts with; code changes it with SetValue.
  float value = 0;
  /// Stretched from the left to the value (a bar); the handle sits at the value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  /// Clamps to the range (a range given backwards is turned round) and rounds for whole numbers.
  void SetValue(float v);
  float normalizedValue() const;

  void Start() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  void SetFromPointer(Vec2 canvasPoint);
  float Clean(float v) const;
  void ShowValue();
};
BOOST_DESCRIBE_STRUCT(Slider, (Selectable),
                      (minValue, maxValue, wholeNumbers, value, fillRect, handleRect, onValueChanged))

}  // namespace ambrel
