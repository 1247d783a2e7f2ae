// A scroll view: moves its content inside a masked viewport by drag and by the wheel, never further
// than the content reaches. Rows scrolled out of the viewport are neither drawn nor hit. Never lays
// out its content (a Column inside does).
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/events.h"
#include "engine/ui/rect_transform.h"

namespace ambrel {

class ScrollView : public Component, public DragHandler, public ScrollHandler {
 public:
  Ref<RectTransform> content;
  /// The clipped window onto the content; needs a Mask. This object's own rect when unset.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  /// Canvas units per wheel notch.
  float scrollSensitivity = 20;

  /// Moves the content by `delta` canvas units, clamped to its extent.
  void ScrollBy(Vec2 delta);

  void OnDrag(const PointerEventData& e) override { ScrollBy(e.delta); }
  void OnScroll(const PointerEventData& e) override;

 private:
  RectTransform* View() const;
};
BOOST_DESCRIBE_STRUCT(ScrollView, (), (content, viewport, horizontal, vertical, scrollSensitivity))

}  // namespace ambrel
