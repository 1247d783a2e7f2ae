#include "engine/ui/tooltip.h"

#include <algorithm>

#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace ambrel {

namespace {

// The popup's lower-left corner sits this far above and right of the pointer, clear of the cursor.
constexpr Vec2 kPointerGap{12, 12};

bool IsUnder(const GameObject* o, const GameObject& root) {
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

}  // namespace

bool Tooltip::Wanted() {
  const EventSystem& events = scene().Get<EventSystem>();
  // The mouse shows it by resting; a finger by holding a press (a tap leaves the pointer there).
  if (events.touch()) return events.pressHeld() && IsUnder(events.pressedObject(), gameObject());
  return IsUnder(events.hovered(), gameObject());
}

void Tooltip::Update() {
  if (text.empty() || !popup || !Wanted()) {
    waited_ = 0;
    return Hide();
  }
  waited_ += scene().time().unscaledDeltaTime;
  const float wait = scene().Get<EventSystem>().touch() ? kLongPressSeconds : kHoverSeconds;
  if (waited_ >= wait && !shown_) Show();
  if (shown_) Place();
}

void Tooltip::Show() {
  Canvas* canvas = CanvasOf(gameObject());
  Prefabs* prefabs = scene().Find<Prefabs>();
  if (!canvas || !prefabs) return;
  GameObject& made = prefabs->Instantiate(*popup, &canvas->transform());
  shown_ = &made;
  for (Text* t : made.GetComponentsInChildren<Text>(true)) {
    if (t->gameObject().name() == "Text") t->text = text;
  }
}

void Tooltip::Place() {
  Canvas* canvas = CanvasOf(gameObject());
  auto* rect = shown_->GetComponent<RectTransform>();
  if (!canvas || !rect) return;
  const Rect area = canvas->rectTransform().rect();
  const Vec2 size = PreferredSizeOf(*rect);
  const Vec2 at = canvas->ScreenToCanvas(scene().Get<EventSystem>().pointerPixels());
  Vec2 corner = at + kPointerGap;
  // Kept whole on the canvas: to the left of the pointer at the right edge, below it at the top.
  if (corner.x + size.x > area.right()) corner.x = area.right() - size.x;
  if (corner.y + size.y > area.top()) corner.y = at.y - kPointerGap.y - size.y;
  corner.x = std::max(corner.x, area.left());
  corner.y = std::max(corner.y, area.bottom());
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  rect->anchoredPosition = corner - Vec2(area.x, area.y);
  rect->sizeDelta = size;
  shown_->transform().SetSiblingIndex(static_cast<int>(canvas->transform().children().size()));
}

void Tooltip::Hide() {
  if (shown_) scene().Destroy(*shown_);
  shown_ = nullptr;
}

}  // namespace ambrel
