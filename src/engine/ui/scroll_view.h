// A scroll view: moves its content inside a masked viewport by drag, by the wheel and by its scroll
// bar, never further than the content reaches. Rows scrolled out of the viewport are neither drawn
// nor hit. Never lays out its content (a Column inside does).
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
  /// Where the vertical scroll stands: 1 at the top, 0 at the bottom; 1 when the content fits.
  float verticalPosition() const;
  void SetVerticalPosition(float position);
  /// The viewport's height as a fraction of the content's (1 when it all fits).
  float visibleFraction() const;

  void OnDrag(const PointerEventData& e) override { ScrollBy(e.delta); }
  void OnScroll(const PointerEventData& e) override;

 private:
  RectTransform* View() const;
};
BOOST_DESCRIBE_STRUCT(ScrollView, (), (content, viewport, horizontal, vertical, scrollSensitivity))

/// A vertical scroll bar: its handle shows where the view stands and how much of the content it
/// shows; pressing or dragging along the bar scrolls there. Hidden handle when everything fits.
class ScrollBar : public Component, public PointerPressHandler, public DragHandler {
 public:
  Ref<ScrollView> scrollView;
  Ref<RectTransform> handle;
  /// The handle never gets shorter than this fraction of the bar, so it stays easy to take.
  float minHandle = 0.1f;

  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& e) override { ScrollTo(e.position); }
  void OnDrag(const PointerEventData& e) override { ScrollTo(e.position); }

 private:
  void ScrollTo(Vec2 canvasPoint);
  float HandleFraction() const;
};
BOOST_DESCRIBE_STRUCT(ScrollBar, (), (scrollView, handle, minHandle))

}  // namespace ambrel
