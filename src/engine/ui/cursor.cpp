/*
 * Moves its object to the pointer in LateUpdate and hides the desktop pointer for as long as its
 * own is shown. OnDisable gives the desktop pointer back.
 */
#include "engine/ui/cursor.h"

#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"

namespace ambrel {

void CustomCursor::Start() {
  // Otherwise the image would be hit in place of the widget under it.
  if (auto* image = GetComponent<UIImage>()) image->raycastTarget = false;
  if (auto* rect = GetComponent<RectTransform>()) {
    // Both anchors at the canvas corner let LateUpdate use canvas coordinates directly as the
    // anchored position.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 0};
    rect->pivot = {0, 1};
  }
}

void CustomCursor::LateUpdate() {
  auto* image = GetComponent<UIImage>();
  auto* rect = GetComponent<RectTransform>();
  Canvas* canvas = CanvasOf(gameObject());
  // The phones have no mouse pointer to replace: a finger needs none drawn under it.
  const Platform* platform = scene().Find<Platform>();
  const bool touch =
      platform && (platform->kind() == BuildKind::kAndroid || platform->kind() == BuildKind::kIPhone);
  bool show = image && image->sprite && rect && canvas && !touch;
  gameObject().SetShown(show);
  HideSystemCursor(show);
  if (!show) return;
  rect->anchoredPosition = canvas->ScreenToCanvas(scene().Get<EventSystem>().pointerPixels());
}

void CustomCursor::OnDisable() { HideSystemCursor(false); }

void CustomCursor::HideSystemCursor(bool hidden) {
  // Acts on changes only, so OnDisable does nothing when this cursor had not hidden the pointer.
  if (hidden == systemHidden_) return;
  systemHidden_ = hidden;
  Window::ShowSystemCursor(!hidden);
}

}  // namespace ambrel
