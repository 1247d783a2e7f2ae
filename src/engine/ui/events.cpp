/*
 * Turns pointer and key events into calls on widgets, and keeps the canvases' layouts and draw
 * lists up to date. Feed refreshes the canvases and dispatches by phase: Down records the press,
 * its canvas and its handlers, Move and Up work from that record, and Up clears it. Raycast finds
 * targets through the walk that drawing also uses, and Data converts pixels to canvas units. The
 * selection, set by a press or by Tab, decides which widget FeedKey sends keys to.
 */
#include "engine/ui/events.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/window_frame.h"

namespace ambrel {

namespace {

// A press turns into a drag once the pointer has moved this far; less is a shaky click.
constexpr float kDragThresholdPixels = 5;

// An object counts as under itself; a null root matches nothing, so Raycast without `ignore` skips
// no object.
bool IsUnder(const GameObject& o, const GameObject* root) {
  if (!root) return false;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    if (&t->gameObject() == root) return true;
  }
  return false;
}

// Casts from the handler interface across to Component, so that the handler can be held in a Ref
// between events.
template <typename T>
Component* HandlerComponent(GameObject* from) {
  return dynamic_cast<Component*>(FindHandler<T>(from));
}

template <typename T>
T* As(const Ref<Component>& c) {
  return dynamic_cast<T*>(c.get());
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
  scene_.AddHook(
      Phase::AfterFrame, [this] { BuildDrawLists(); }, this);
}

void EventSystem::AddCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void EventSystem::RemoveCanvas(Canvas& c) {
  // Also drops entries whose canvas no longer exists.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

// Returns a separate list, so canvases may come and go while a caller loops over it.
std::vector<Canvas*> EventSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& c : canvases_) {
    if (c && c->isActiveAndEnabled()) out.push_back(c.get());
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->creationIndex() < b->creationIndex();
  });
  return out;
}

void EventSystem::RefreshCanvases() {
  for (Canvas* c : canvases()) c->Refresh();
}

void EventSystem::BuildDrawLists() {
  // Every canvas is laid out before the first list is built, so the lists use current rects.
  RefreshCanvases();
  for (Canvas* c : canvases()) c->BuildDrawList();
}

GameObject* EventSystem::Raycast(Vec2 pixels, const GameObject* ignore) {
  std::vector<Canvas*> all = canvases();
  // Goes from the topmost canvas down; the first one with a hit wins, whatever lies below.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Vec2 p = (*it)->ScreenToCanvas(pixels);
    GameObject* top = nullptr;  // the last hit in draw order is the one on top
    (*it)->Walk([&](const UINode& node) {
      // Returning here skips this object only; the walk still visits its children.
      if (!node.blocksRaycasts || IsUnder(*node.object, ignore)) return;
      if (!node.rect->rect().Contains(p) || (node.clip && !node.clip->Contains(p))) return;
      for (Graphic* g : node.object->GetComponents<Graphic>()) {
        if (g->enabled() && g->raycastTarget) top = node.object;
      }
    });
    if (top) return top;
  }
  return nullptr;
}

PointerEventData EventSystem::Data(Vec2 pixels, GameObject* target) const {
  PointerEventData d;
  d.target = target;
  d.button = pressed_ ? pressButton_ : 0;
  // During a press the pressed canvas sets the units even when the pointer is over another one, so
  // a drag's deltas keep one scale.
  Canvas* canvas = pressCanvas_ ? pressCanvas_.get() : (target ? CanvasOf(*target) : nullptr);
  if (!canvas) return d;
  d.position = canvas->ScreenToCanvas(pixels);
  // At scale 2, a move of 10 pixels right and 10 down gives (5, -5).
  d.delta = d.position - canvas->ScreenToCanvas(lastPixels_);
  d.pressPosition = canvas->ScreenToCanvas(pressPixels_);
  d.touch = touch_;
  return d;
}

bool EventSystem::Feed(const PointerEvent& e) {
  RefreshCanvases();
  touch_ = e.touch;
  switch (e.phase) {
    case PointerPhase::Down:
      return Down(e);
    case PointerPhase::Up: {
      // Worked out before Up, which clears the press.
      bool ours = pressed_ && e.button == pressButton_;
      Up(e);
      return ours;
    }
    case PointerPhase::Move:
      Move(e);
      return pressed_ || Raycast(e.position);
    case PointerPhase::Scroll:
      return Scroll(e);
  }
  return false;
}

bool EventSystem::Down(const PointerEvent& e) {
  // One press at a time: a second button held meanwhile is ignored until the first is let go.
  if (pressed_) return true;
  // All three start at the press point, so the press itself reports a zero delta.
  pointer_ = lastPixels_ = pressPixels_ = e.position;
  GameObject* hit = Raycast(e.position);
  if (!hit) {
    // A press that hits no UI clears the selection and is reported as not taken.
    Select(nullptr);
    return false;
  }
  pressed_ = true;
  pressButton_ = e.button;
  dragging_ = false;
  pressCanvas_ = CanvasOf(*hit);
  pressObject_ = hit;
  // A press anywhere on a window raises it.
  if (auto* window = hit->GetComponentInParent<WindowFrame>()) window->BringToFront();
  press_ = HandlerComponent<PointerPressHandler>(hit);
  click_ = HandlerComponent<PointerClickHandler>(hit);
  drag_ = HandlerComponent<DragHandler>(hit);
  Selectable* s = FindHandler<Selectable>(hit);
  // Pressing a widget that is not interactable also clears the selection.
  Select(s && s->IsInteractable() ? s : nullptr);
  PointerEventData d = Data(e.position, hit);
  d.button = e.button;
  if (auto* h = As<PointerPressHandler>(press_)) h->OnPointerDown(d);
  return true;
}

void EventSystem::Move(const PointerEvent& e) {
  pointer_ = e.position;
  // The dragged object is left out of the hit test, so hover follows what lies beneath it.
  GameObject* hit = Raycast(e.position, dragging_ && drag_ ? &drag_->gameObject() : nullptr);
  PointerEventData d = Data(e.position, hit);
  UpdateHover(hit, d);
  if (pressed_ && drag_) {
    // Measured from the press point, so slow moves add up: from (100, 100) to (103, 104) is
    // exactly 5 and starts the drag.
    if (!dragging_ && glm::length(e.position - pressPixels_) >= kDragThresholdPixels) {
      dragging_ = true;
      click_ = nullptr;  // a drag is not a click
      As<DragHandler>(drag_)->OnBeginDrag(d);
    }
    // The move that starts a drag also gets an OnDrag. The reference is tested again because
    // OnBeginDrag may have ended the component's life.
    if (dragging_ && drag_) As<DragHandler>(drag_)->OnDrag(d);
  }
  // Updated last, since Data above measures the delta from the previous position.
  lastPixels_ = e.position;
}

void EventSystem::Up(const PointerEvent& e) {
  pointer_ = e.position;
  if (!pressed_ || e.button != pressButton_) return;
  GameObject* dragged = dragging_ && drag_ ? &drag_->gameObject() : nullptr;
  GameObject* hit = Raycast(e.position, dragged);
  PointerEventData d = Data(e.position, hit);
  d.button = e.button;
  if (auto* h = As<PointerPressHandler>(press_)) h->OnPointerUp(d);
  // A click needs the release to find the same handler component as the press did.
  if (!dragging_ && click_ && HandlerComponent<PointerClickHandler>(hit) == click_.get()) {
    As<PointerClickHandler>(click_)->OnPointerClick(d);
  }
  if (dragging_ && drag_) {
    auto* drag = As<DragHandler>(drag_);
    // The drop comes before OnEndDrag, so the target gets the payload before the dragged side
    // winds up.
    if (auto* drop = FindHandler<DropHandler>(hit)) {
      d.dragged = dragged;
      d.payload = drag->payload();
      drop->OnDrop(d);
    }
    drag->OnEndDrag(d);
  }
  // Cleared after the handlers have run, because the code above still reads the press record.
  pressed_ = dragging_ = false;
  press_ = click_ = drag_ = nullptr;
  pressObject_ = nullptr;
  pressCanvas_ = nullptr;
  lastPixels_ = e.position;
}

bool EventSystem::Scroll(const PointerEvent& e) {
  pointer_ = e.position;
  GameObject* hit = Raycast(e.position);
  // Over the UI a scroll counts as taken even if no handler wants it.
  if (!hit) return false;
  PointerEventData d = Data(e.position, hit);
  d.scroll = e.scroll;
  if (auto* h = FindHandler<ScrollHandler>(hit)) h->OnScroll(d);
  return true;
}

void EventSystem::UpdateHover(GameObject* hit, const PointerEventData& d) {
  if (hover_.get() == hit) return;
  auto* before = FindHandler<PointerHoverHandler>(hover_.get());
  auto* after = FindHandler<PointerHoverHandler>(hit);
  hover_ = hit;
  // Moving between two objects that share a hover handler sends no exit or enter.
  if (before == after) return;
  if (before) before->OnPointerExit(d);
  if (after) after->OnPointerEnter(d);
}

void EventSystem::Select(Selectable* s) {
  if (selected_.get() == s) return;
  Selectable* old = selected_.get();
  // Set before the callbacks, so one that reads the selection or calls Select again sees the new
  // state.
  selected_ = s;
  if (old) old->OnDeselect();
  if (s) s->OnSelect();
}

bool EventSystem::textFocus() const {
  const Input* input = scene_.Find<Input>();
  return input && input->textFocus();
}

bool EventSystem::FeedKey(UIKey key) {
  if (key == UIKey::Tab) {
    // Tab is not passed to the selected widget; it returns false when nothing can be selected.
    SelectNext();
    return selected_.get() != nullptr;
  }
  auto* r = dynamic_cast<UIKeyReceiver*>(selected_.get());
  if (!r) return false;
  r->OnKey(key);
  return true;
}

// Steps through interactable widgets in draw order, across canvases from the lowest to the
// topmost.
void EventSystem::SelectNext() {
  RefreshCanvases();
  std::vector<Selectable*> order;
  for (Canvas* c : canvases()) {
    c->Walk([&](const UINode& node) {
      for (Selectable* s : node.object->GetComponents<Selectable>()) {
        if (s->isActiveAndEnabled() && s->IsInteractable()) order.push_back(s);
      }
    });
  }
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), selected_.get());
  // With A, B and C, Tab goes from C back to A; it also starts at A when the selection is empty or
  // not in the list.
  Select(it == order.end() || it + 1 == order.end() ? order.front() : *(it + 1));
}

}  // namespace ambrel
