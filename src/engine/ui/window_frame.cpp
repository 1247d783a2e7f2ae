#include "engine/ui/window_frame.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/windows.h"

namespace ambrel {

namespace {

// How dark the veil under a modal window makes what it covers.
constexpr Color32 kVeilColor{0, 0, 0, 110};

}  // namespace

void WindowFrame::Close() {
  onClose.Emit();
  // The veil goes with the window at once, so the next press in this frame reaches what it covered.
  if (veil_ && onCloseDo != WindowClose::DoNothing) {
    veil_->SetActive(false);
    scene().Destroy(*veil_);
    veil_ = nullptr;
  }
  switch (onCloseDo) {
    case WindowClose::DoNothing:
      return;
    case WindowClose::DeactivateWindow:
      return gameObject().SetActive(false);
    case WindowClose::DestroyWindow:
      return scene().Destroy(gameObject());
  }
}

void WindowFrame::OnEnable() {
  scene().Get<Windows>().Shown(*this);
  BringToFront();
}

void WindowFrame::OnDisable() {
  if (veil_) scene().Destroy(*veil_);
  veil_ = nullptr;
  if (Windows* windows = scene().Find<Windows>()) windows->Hidden(*this);
}

void WindowFrame::BringToFront() {
  PlaceVeil();
  // Last among its siblings, so it draws over them and is hit first; the veil just under it.
  if (transform().parent())
    transform().SetSiblingIndex(static_cast<int>(transform().parent()->children().size()));
  scene().Get<Windows>().Raised(*this);
}

void WindowFrame::PlaceVeil() {
  Transform* parent = transform().parent();
  if (!modal || !parent) return;
  if (!veil_) {
    // A plain stretched picture, made here rather than in each modal window's file.
    GameObject& veil = scene().CreateObject(gameObject().name() + " veil", parent);
    veil.AddComponent<RectTransform>().Stretch();
    veil.AddComponent<UIImage>().color = kVeilColor;
    veil_ = &veil;
  }
  veil_->transform().SetSiblingIndex(static_cast<int>(parent->children().size()));
}

WindowFrame* WindowTitleBar::Frame() const { return gameObject().GetComponentInParent<WindowFrame>(); }

void WindowTitleBar::Start() { LateUpdate(); }

void WindowTitleBar::CloseWindow() {
  if (WindowFrame* frame = Frame()) frame->Close();
}

void WindowTitleBar::LateUpdate() {
  if (WindowFrame* frame = Frame(); frame && label) label->text = frame->title;
}

void WindowTitleBar::OnDrag(const PointerEventData& e) {
  WindowFrame* frame = Frame();
  Canvas* canvas = CanvasOf(gameObject());
  auto* window = frame ? frame->GetComponent<RectTransform>() : nullptr;
  auto* bar = GetComponent<RectTransform>();
  if (!window || !bar || !canvas) return;
  // The bar stays whole inside the canvas, so the window can always be taken back.
  const Rect screen = canvas->rectTransform().rect(), now = bar->rect();
  const float x =
      std::clamp(now.x + e.delta.x, screen.left(), std::max(screen.left(), screen.right() - now.w));
  const float y =
      std::clamp(now.y + e.delta.y, screen.bottom(), std::max(screen.bottom(), screen.top() - now.h));
  window->anchoredPosition += Vec2(x - now.x, y - now.y);
}

}  // namespace ambrel
