// Dragging widgets: Draggable moves a rect with the pointer (a window by its title bar) and carries a
// payload; DropTarget receives what is dropped on it. While dragged, the object does not hide the
// target under it from the hit test. Neither knows what the payload means.
#pragma once

#include <any>

#include "engine/scene/component.h"
#include "engine/ui/events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace ambrel {

class Draggable : public Component, public DragHandler {
 public:
  /// The rect moved; this object's own when unset (a title bar moves its window).
  Ref<RectTransform> target;
  /// Whether the target follows the pointer; off for drag-and-drop that only carries the payload.
  bool moveTarget = true;
  std::any dragPayload;
  UIEvent<const PointerEventData&> onBeginDrag;
  UIEvent<const PointerEventData&> onDrag;
  UIEvent<const PointerEventData&> onEndDrag;

  bool dragging() const { return dragging_; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  const std::any* payload() const override { return dragPayload.has_value() ? &dragPayload : nullptr; }

 private:
  bool dragging_ = false;
};
BOOST_DESCRIBE_STRUCT(Draggable, (), (target, moveTarget, onBeginDrag, onDrag, onEndDrag))

class DropTarget : public Component, public DropHandler {
 public:
  /// The drop, with the dragged object and its payload (null when it carries none).
  UIEvent<const PointerEventData&> onDrop;
  void OnDrop(const PointerEventData& e) override { onDrop.Emit(e); }
};
BOOST_DESCRIBE_STRUCT(DropTarget, (), (onDrop))

}  // namespace ambrel
