/*
 * Sizes a UI tree from the window and walks it for layout, drawing and hit tests. Refresh sets the
 * scale and screen height that the coordinate conversions and the draw list read, so it must run
 * before them. Layouts and BuildDrawList go through the same Walk, so both skip the same hidden
 * subtrees.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/ui/events.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen.h"

namespace ambrel {

float CanvasScaler::ScaleFor(Vec2 screen, float uiScale) const {
  // A match that is not finite counts as 0, a fit by width.
  float m = std::isfinite(match) ? std::clamp(match, 0.f, 1.f) : 0.f;
  // Phrased as a negated test so that a NaN size, like a zero one, falls back to the UI scale
  // alone.
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return uiScale;
  // Blending in log space keeps the scale between the two fits for any screen shape.
  float byWidth = std::log2(screen.x / referenceResolution.x);
  float byHeight = std::log2(screen.y / referenceResolution.y);
  // With a 1280x720 reference, a 2560x720 screen and match 0.5, the logs are 1 and 0, so the scale
  // is 2^0.5, about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * m) * uiScale;
}

// rectTransform() dereferences without a test, so the component has to exist from here on.
void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { scene().Get<EventSystem>().AddCanvas(*this); }
void Canvas::OnDisable() {
  if (auto* events = scene().Find<EventSystem>()) events->RemoveCanvas(*this);
}

RectTransform& Canvas::rectTransform() const { return *GetComponent<RectTransform>(); }

void Canvas::Refresh() {
  const Screen& screen = scene().Get<Screen>();
  Vec2 pixels = screen.pixelSize();
  auto* scaler = GetComponent<CanvasScaler>();
  scale_ = scaler ? scaler->ScaleFor(pixels, screen.uiScale()) : screen.uiScale();
  screenHeight_ = pixels.y;
  // The root is in canvas units: 1920x1080 pixels at scale 1.5 give 1280x720.
  rectTransform().SetRootRect({0, 0, pixels.x / scale_, pixels.y / scale_});
  // Parents before children, so a child's layout sees the size its parent's layout gave it.
  Walk([](const UINode& node) {
    for (LayoutGroup* g : node.object->GetComponents<LayoutGroup>()) {
      if (g->isActiveAndEnabled()) g->Apply();
    }
  });
}

// At height 720 and scale 2, pixel (100, 20) becomes (50, 350).
Vec2 Canvas::ScreenToCanvas(Vec2 p) const { return Vec2{p.x, screenHeight_ - p.y} / scale_; }
Vec2 Canvas::CanvasToScreen(Vec2 p) const { return Vec2{p.x * scale_, screenHeight_ - p.y * scale_}; }

void Canvas::Walk(const std::function<void(const UINode&)>& visit) const {
  WalkFrom(gameObject(), UINode{}, visit);
}

// The node is taken by value, so what an object changes reaches its descendants but not its
// siblings.
void Canvas::WalkFrom(GameObject& o, UINode node, const std::function<void(const UINode&)>& visit) const {
  if (!o.activeInHierarchy() || !o.shown() || o.destroyed()) return;
  node.object = &o;
  node.rect = o.GetComponent<RectTransform>();
  if (!node.rect) return;  // not part of the UI
  for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Nested alphas of 0.5 and 0.5 give 0.25.
    node.alpha *= std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.f, 1.f) : 1.f;
    node.interactable = node.interactable && g->interactable;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  }
  visit(node);
  // Set after the visit, so a mask clips its children but not its own object; nested masks only
  // narrow the clip.
  if (auto* m = o.GetComponent<Mask>(); m && m->enabled()) {
    const Rect& r = node.rect->rect();
    node.clip = node.clip ? Intersect(*node.clip, r) : r;
  }
  for (Transform* child : o.transform().children()) {
    // A canvas inside a canvas is drawn and hit in its own turn, by its own sort order.
    if (auto* inner = child->gameObject().GetComponent<Canvas>(); inner && inner->enabled()) continue;
    WalkFrom(child->gameObject(), node, visit);
  }
}

const UIDrawList& Canvas::BuildDrawList() {
  list_.items.clear();
  list_.scale = scale_;
  Walk([this](const UINode& node) {
    for (Graphic* g : node.object->GetComponents<Graphic>()) {
      if (g->enabled()) g->Emit(list_, node);
    }
  });
  return list_;
}

Canvas* CanvasOf(const GameObject& object) { return object.GetComponentInParent<Canvas>(); }

}  // namespace ambrel
