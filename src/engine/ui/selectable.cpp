/*
 * Turns pointer calls into widget state, tints and change events. Clicks and drags first check
 * IsInteractable, then reach SetIsOn or SetValue, which return early on an unchanged value and
 * otherwise refresh the visuals before emitting. A toggle turned on switches off the rest of its
 * group through the same setter. Tints are recomputed in LateUpdate, so a group's change shows
 * without a notification.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/ui/canvas.h"

namespace ambrel {

// Walks up from this object and stops after the first one holding a Canvas: groups on that object
// still count, groups above it do not.
bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (g->enabled() && !g->interactable) return false;
    }
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return true;
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
  if (!g) return;
  Color32 tint = !IsInteractable() ? disabledColor
                 : pressed_        ? pressedColor
                 : hovered_        ? highlightedColor
                                   : normalColor;
  g->SetTint(tint);
}

void Button::OnPointerClick(const PointerEventData& e) {
  if (e.button == kClickButton && IsInteractable()) onClick.Emit();
}

void ToggleGroup::Register(Toggle& t) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t.get() != &on) t->SetIsOn(false);
  }
}

bool ToggleGroup::AnyOtherOn(const Toggle& other) const {
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t.get() != &other && t->isOn) return true;
  }
  return false;
}

void Toggle::SetGroup(ToggleGroup* g) {
  group = g;
  if (!g) return;
  g->Register(*this);
  if (isOn) g->TurnOthersOff(*this);
}

void Toggle::Start() {
  // Toggles register as they start, so if content marks two of one group on, the later to start
  // turns the earlier off.
  if (group) SetGroup(group.get());
  Show();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  // Runs after isOn is set, so listeners of the toggles turned off already see this one on. Their
  // SetIsOn(false) skips the group, which ends the recursion.
  if (on && group) group->TurnOthersOff(*this);
  Show();
  onValueChanged.Emit(on);
}

void Toggle::OnPointerClick(const PointerEventData& e) {
  if (e.button != kClickButton || !IsInteractable()) return;
  // In a group that must keep one on, clicking the one that is on leaves it on.
  if (isOn && group && !group->allowSwitchOff && !group->AnyOtherOn(*this)) return;
  SetIsOn(!isOn);
}

void Toggle::Show() {
  if (checkmark) checkmark->SetActive(isOn);
}

void Slider::Start() {
  value = Clean(value);
  ShowValue();
}

float Slider::Clean(float v) const {
  float lo = std::isfinite(minValue) ? minValue : 0.f, hi = std::isfinite(maxValue) ? maxValue : lo;
  if (hi < lo) std::swap(lo, hi);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  // Rounding may leave the range, hence the second clamp: in 0.5 to 2.5, a value of 2.5 rounds to
  // 3 and comes back to 2.
  return wholeNumbers ? std::clamp(std::round(v), std::ceil(lo), std::floor(hi)) : v;
}

void Slider::SetValue(float v) {
  v = Clean(v);
  if (v == value) return;
  value = v;
  ShowValue();
  onValueChanged.Emit(v);
}

float Slider::normalizedValue() const {
  // A backwards range works unswapped: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
  float span = maxValue - minValue;
  return std::isfinite(span) && span != 0 ? std::clamp((value - minValue) / span, 0.f, 1.f) : 0.f;
}

void Slider::ShowValue() {
  float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {t, 1};
  }
  if (handleRect) {
    handleRect->anchorMin = {t, 0};
    handleRect->anchorMax = {t, 1};
  }
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 p) {
  auto* rect = GetComponent<RectTransform>();
  if (!rect || rect->rect().w <= 0) return;
  const Rect& r = rect->rect();
  // With the rect at x 100 and 200 wide, a pointer at 150 gives 0.25; past either end the slider
  // stays at its limit.
  float t = std::clamp((p.x - r.x) / r.w, 0.f, 1.f);
  SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace ambrel
