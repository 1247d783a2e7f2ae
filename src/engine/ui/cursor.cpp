#include "engine/ui/cursor.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"

namespace ambrel {

void CustomCursor::Start() {
  if (auto* image = GetComponent<UIImage>()) image->SetRaycastTarget(false);
  if (auto* rect = GetComponent<RectTransform>()) {
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 1});
  }
}

void CustomCursor::LateUpdate() {
  auto* image = GetComponent<UIImage>();
  auto* rect = GetComponent<RectTransform>();
  Canvas* canvas = CanvasOf(gameObject());
  bool show = image && image->sprite() && rect && canvas;
  gameObject().SetShown(show);
  if (!show) return;
  rect->SetAnchoredPosition(canvas->ScreenToCanvas(scene().Get<EventSystem>().pointerPixels()));
}

}  // namespace ambrel
