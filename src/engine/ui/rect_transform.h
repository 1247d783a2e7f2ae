// The box of a UI object: anchors in its parent's box, a pivot, a position and a size delta, from
// which its rect in canvas units follows. The rect is recomputed only when one of those or the
// parent's rect changed, and a version counter moves only when the rect did, so layouts and caches
// know when to rebuild. Never draws, never lays out.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/geometry.h"

namespace ambrel {

class RectTransform : public Component {
 public:
  /// Fractions of the parent's box (0, 0 lower left; 1, 1 upper right).
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of this box that sits at the anchors plus anchoredPosition, as fractions of its size.
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  /// The size beyond the anchors' span: the whole size when both anchors are one point.
  Vec2 sizeDelta{100, 100};

  /// Stretches over the whole parent box, with no margin.
  void Stretch();

  /// The rect in canvas units, brought up to date with every parent first.
  const Rect& rect() const;
  /// Moves on every change of rect(): compare it with the value seen last to know a rebuild is due.
  uint64_t version() const;

  /// How a layout places its child: from the parent's upper-left corner, at this offset (x right,
  /// y down) and size. The child's own fields stay as content set them (its preferred size).
  void Drive(Vec2 offsetFromTopLeft, Vec2 size);
  /// Gives the box back to its own fields (left out of a layout).
  void Release() { driven_.reset(); }
  bool driven() const { return driven_.has_value(); }

  /// The nearest parent object's box, or null for the root of a canvas.
  RectTransform* parentRect() const;
  /// The rect of a canvas root: the canvas' size in canvas units. Set by the Canvas.
  void SetRootRect(const Rect& r) { root_ = r; }

 private:
  struct Driven {
    Vec2 offset, size;
    friend bool operator==(const Driven&, const Driven&) = default;
  };
  struct Inputs {
    Vec2 anchorMin, anchorMax, pivot, position, size;
    std::optional<Driven> driven;
    Rect parent;
    bool root;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  static Rect Compute(const Inputs& in);

  std::optional<Driven> driven_;
  Rect root_;
  mutable std::optional<Inputs> seen_;
  mutable Rect rect_;
  mutable uint64_t version_ = 0;
};
BOOST_DESCRIBE_STRUCT(RectTransform, (), (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta))

}  // namespace ambrel
