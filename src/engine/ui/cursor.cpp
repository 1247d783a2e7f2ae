#include "engine/ui/cursor.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"

namespace ambrel {

void CustomCursor::Start() {
  if (auto* image = GetComponent<UIImage>()) image->raycastTarget = false;
  if (auto* rect = GetComponent<RectTransform>()) {
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 0};
    rect->pivot = {0, 1};
  }
}

void CustomCursor::LateUpdate() {
  auto* image = GetComponent<UIImage>();
  auto* rect = GetComponent<RectTransform>();
  Canvas* canvas = CanvasOf(gameObject());
  bool show = image && image->sprite && rect && canvas;
  gameObject().SetShown(show);
  if (!show) return;
  rect->anchoredPosition = canvas->ScreenToCanvas(scene().Get<EventSystem>().pointerPixels());
}

}  // namespace ambrel
