/*
 * Moves a rect along with a drag and reports its stages as events.
 */
#include "engine/ui/drag.h"

namespace ambrel {

void Draggable::OnBeginDrag(const PointerEventData& e) {
  dragging_ = true;
  onBeginDrag.Emit(e);
}

void Draggable::OnDrag(const PointerEventData& e) {
  RectTransform* rect = target ? target.get() : GetComponent<RectTransform>();
  // Moves before emitting, so onDrag listeners see the new position.
  if (moveTarget && rect) rect->anchoredPosition += e.delta;
  onDrag.Emit(e);
}

void Draggable::OnEndDrag(const PointerEventData& e) {
  dragging_ = false;
  onEndDrag.Emit(e);
}

}  // namespace ambrel
