/*
 * Computes a box on demand: rect() gathers its inputs, asking the parent's rect() first and so on
 * up to the root, and calls Compute only if they differ from the last set.
 */
#include "engine/ui/rect_transform.h"

namespace ambrel {

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Takes effect at the next rect() call, as driven_ is one of the compared inputs.
void RectTransform::Drive(Vec2 offset, Vec2 size) { driven_ = Driven{offset, size}; }

const Rect& RectTransform::rect() const {
  const RectTransform* parent = parentRect();
  Inputs in{anchorMin,
            anchorMax,
            pivot,
            anchoredPosition,
            sizeDelta,
            driven_,
            parent ? parent->rect() : root_,
            parent == nullptr};
  if (seen_ && *seen_ == in) return rect_;
  seen_ = in;
  Rect r = Compute(in);
  if (!(r == rect_)) {
    rect_ = r;
    ++version_;
  }
  return rect_;
}

uint64_t RectTransform::version() const {
  // Brings version_ up to date before it is read.
  rect();
  return version_;
}

Rect RectTransform::Compute(const Inputs& in) {
  const Rect& p = in.parent;
  // A canvas root is the canvas itself: its anchors have nothing to anchor to.
  if (in.root) return p;
  if (in.driven) {
    const Driven& d = *in.driven;
    return {p.x + d.offset.x, p.top() - d.offset.y - d.size.y, d.size.x, d.size.y};
  }
  Vec2 lo{p.x + in.anchorMin.x * p.w, p.y + in.anchorMin.y * p.h};
  Vec2 hi{p.x + in.anchorMax.x * p.w, p.y + in.anchorMax.y * p.h};
  Vec2 size = hi - lo + in.size;
  Vec2 pivotAt = lo + (hi - lo) * in.pivot + in.position;
  // With both anchors and the pivot at 0.5, a 100x100 box in a 400x300 parent at the origin has
  // its pivot at (200, 150) and its corner at (150, 100).
  Vec2 corner = pivotAt - size * in.pivot;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace ambrel
