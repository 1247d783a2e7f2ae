// The box of a UI object: anchors in its parent's box, a pivot, a position and a size delta, from
// which its rect in canvas units follows. The rect is recomputed only when this box or a parent's
// changed, and a version counter tells layouts and caches when it did. Never draws, never lays out.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/geometry.h"

namespace ambrel {

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // Each setter does nothing when the value is unchanged.
  void SetAnchorMin(Vec2 v) { Change(anchorMin_, v); }
  void SetAnchorMax(Vec2 v) { Change(anchorMax_, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
  }
  void SetPivot(Vec2 v) { Change(pivot_, v); }
  void SetAnchoredPosition(Vec2 v) { Change(anchoredPosition_, v); }
  void SetSizeDelta(Vec2 v) {
    ownSize_ = v;
    Change(sizeDelta_, v);
  }
  /// How a layout sizes its child: the child keeps ownSize(), the size it asked for, as its preference.
  void SetSizeDeltaFromLayout(Vec2 v) { Change(sizeDelta_, v); }
  /// The size delta last set other than by a layout.
  Vec2 ownSize() const { return ownSize_; }
  /// Stretches over the whole parent box, with no margin.
  void Stretch();

  /// The rect in canvas units, brought up to date with every parent first.
  const Rect& rect() const;
  /// Moves on every change of rect(): compare it with the value seen last to know a rebuild is due.
  uint64_t version() const;

  /// The nearest parent object's box, or null for the root of a canvas.
  RectTransform* parentRect() const;
  /// The rect of a canvas root: the canvas' size in canvas units. Set by the Canvas.
  void SetRootRect(const Rect& r);

 private:
  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    dirty_ = true;
  }
  Rect Compute(const Rect& parent) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  Vec2 ownSize_{100, 100};
  Rect root_;
  mutable Rect rect_;
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 0;
  // The parent seen at the last computation (creation index and version): a change of either recomputes.
  mutable uint64_t parentIndex_ = 0;
  mutable uint64_t parentVersion_ = 0;
};

}  // namespace ambrel
