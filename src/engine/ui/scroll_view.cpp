#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace ambrel {

RectTransform* ScrollView::View() const { return viewport ? viewport.get() : GetComponent<RectTransform>(); }

void ScrollView::OnScroll(const PointerEventData& e) {
  // The wheel turned away from the player shows what lies above: the content moves down.
  // A view that scrolls only sideways takes the plain wheel sideways too.
  float sideways = horizontal && !vertical ? e.scroll.x + e.scroll.y : e.scroll.x;
  ScrollBy({-sideways * scrollSensitivity, -e.scroll.y * scrollSensitivity});
}

void ScrollView::ScrollBy(Vec2 delta) {
  RectTransform* view = View();
  if (!content || !view || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  const Rect c = content->rect();
  const Rect& v = view->rect();
  Vec2 move{0, 0};
  if (horizontal) {
    // The content's left edge stays at or left of the viewport's, its right edge at or right of it.
    float hi = v.left() - c.left();
    float lo = std::min(hi, v.right() - c.right());
    move.x = std::clamp(delta.x, lo, hi);
  }
  if (vertical) {
    // The content's top stays at or above the viewport's top, its bottom at or below the bottom.
    float lo = v.top() - c.top();
    float hi = std::max(lo, v.bottom() - c.bottom());
    move.y = std::clamp(delta.y, lo, hi);
  }
  if (move == Vec2{0, 0}) return;
  content->anchoredPosition += move;
}

float ScrollView::visibleFraction() const {
  RectTransform* view = View();
  if (!content || !view || content->rect().h <= 0) return 1;
  return std::clamp(view->rect().h / content->rect().h, 0.f, 1.f);
}

float ScrollView::verticalPosition() const {
  RectTransform* view = View();
  if (!content || !view) return 1;
  const float range = content->rect().h - view->rect().h;
  if (range <= 0) return 1;
  // How far the content's top has moved above the viewport's top.
  const float down = content->rect().top() - view->rect().top();
  return std::clamp(1 - down / range, 0.f, 1.f);
}

void ScrollView::SetVerticalPosition(float position) {
  RectTransform* view = View();
  if (!content || !view || !std::isfinite(position)) return;
  const float range = std::max(0.f, content->rect().h - view->rect().h);
  const float down = content->rect().top() - view->rect().top();
  ScrollBy({0, (1 - std::clamp(position, 0.f, 1.f)) * range - down});
}

float ScrollBar::HandleFraction() const {
  return std::clamp(scrollView ? scrollView->visibleFraction() : 1.f, std::clamp(minHandle, 0.f, 1.f), 1.f);
}

void ScrollBar::LateUpdate() {
  if (!handle || !scrollView) return;
  const bool fits = scrollView->visibleFraction() >= 1;
  handle->gameObject().SetActive(!fits);
  if (fits) return;
  const float size = HandleFraction(), at = scrollView->verticalPosition();
  const float bottom = (1 - size) * at;
  handle->anchorMin = {0, bottom};
  handle->anchorMax = {1, bottom + size};
  handle->sizeDelta = {0, 0};
  handle->anchoredPosition = {0, 0};
}

void ScrollBar::ScrollTo(Vec2 p) {
  auto* bar = GetComponent<RectTransform>();
  if (!bar || !scrollView || bar->rect().h <= 0) return;
  const Rect& r = bar->rect();
  // The handle's centre goes to the pointer.
  const float size = HandleFraction(), free = 1 - size;
  if (free <= 0) return;
  const float centre = (p.y - r.y) / r.h;
  scrollView->SetVerticalPosition(std::clamp((centre - size / 2) / free, 0.f, 1.f));
}

}  // namespace ambrel
