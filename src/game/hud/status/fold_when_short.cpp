#include "game/hud/status/fold_when_short.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace ambrel {

void UIFoldWhenShort::LateUpdate() {
  // This object spans its canvas, so its height is the canvas's.
  const auto* box = GetComponent<RectTransform>();
  if (!box || !panel) return;
  const int isShort = box->rect().h < minCanvasHeight ? 1 : 0;
  if (isShort == wasShort_) return;
  wasShort_ = isShort;
  panel->SetActive(!isShort);
}

}  // namespace ambrel
