#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/ui/canvas.h"

namespace ambrel {

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (g->enabled() && !g->interactable) return false;
    }
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return true;
}

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
  if (!g) return;
  Color32 tint = !IsInteractable() ? disabledColor
                 : pressed_        ? pressedColor
                 : hovered_        ? highlightedColor
                                   : normalColor;
  g->SetTint(tint);
}

void Button::OnPointerClick(const PointerEventData& e) {
  if (!IsInteractable()) return;
  contentOnClick.Emit();
  onClick.Emit();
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
    if (t && t.get() != &other && t->isOn()) return true;
  }
  return false;
}

void Toggle::SetGroup(ToggleGroup* group) {
  group_ = group;
  if (group) group->Register(*this);
  if (group && on_) group->TurnOthersOff(*this);
}

void Toggle::Start() { Show(); }

void Toggle::SetIsOn(bool on) {
  if (on == on_) return;
  on_ = on;
  if (on && group_) group_->TurnOthersOff(*this);
  Show();
  onValueChanged.Emit(on);
}

void Toggle::OnPointerClick(const PointerEventData& e) {
  if (!IsInteractable()) return;
  // In a group that must keep one on, clicking the one that is on leaves it on.
  if (on_ && group_ && !group_->allowSwitchOff && !group_->AnyOtherOn(*this)) return;
  SetIsOn(!on_);
}

void Toggle::Show() {
  if (checkmark) checkmark->SetActive(on_);
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  if (max < min) std::swap(min, max);
  if (min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  SetValue(value_);
  ShowValue();
}

void Slider::SetWholeNumbers(bool on) {
  if (on == whole_) return;
  whole_ = on;
  SetValue(value_);
}

float Slider::Clean(float v) const {
  if (!std::isfinite(v)) v = min_;
  v = std::clamp(v, min_, max_);
  return whole_ ? std::clamp(std::round(v), std::ceil(min_), std::floor(max_)) : v;
}

void Slider::SetValue(float v) {
  v = Clean(v);
  if (v == value_) return;
  value_ = v;
  ShowValue();
  onValueChanged.Emit(v);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::ShowValue() {
  float t = normalizedValue();
  if (fillRect) fillRect->SetAnchors({0, 0}, {t, 1});
  if (handleRect) handleRect->SetAnchors({t, 0}, {t, 1});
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
  float t = std::clamp((p.x - r.x) / r.w, 0.f, 1.f);
  SetValue(min_ + (max_ - min_) * t);
}

}  // namespace ambrel
