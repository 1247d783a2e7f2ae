#include "engine/ui/rect_transform.h"

namespace ambrel {

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetRootRect(const Rect& r) {
  if (root_ == r) return;
  root_ = r;
  dirty_ = true;
}

const Rect& RectTransform::rect() const {
  const RectTransform* parent = parentRect();
  Rect parentBox = parent ? parent->rect() : root_;
  uint64_t index = parent ? parent->creationIndex() : 0;
  uint64_t version = parent ? parent->version_ : 0;
  if (!dirty_ && index == parentIndex_ && version == parentVersion_) return rect_;
  parentIndex_ = index;
  parentVersion_ = version;
  dirty_ = false;
  // A canvas root is the canvas itself: its anchors have nothing to anchor to.
  Rect r = parent ? Compute(parentBox) : root_;
  if (!(r == rect_)) {
    rect_ = r;
    ++version_;
  }
  return rect_;
}

uint64_t RectTransform::version() const {
  rect();
  return version_;
}

Rect RectTransform::Compute(const Rect& p) const {
  Vec2 lo{p.x + anchorMin_.x * p.w, p.y + anchorMin_.y * p.h};
  Vec2 hi{p.x + anchorMax_.x * p.w, p.y + anchorMax_.y * p.h};
  Vec2 size = hi - lo + sizeDelta_;
  Vec2 pivotAt = lo + (hi - lo) * pivot_ + anchoredPosition_;
  Vec2 corner = pivotAt - size * pivot_;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace ambrel
