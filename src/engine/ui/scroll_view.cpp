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

}  // namespace ambrel
