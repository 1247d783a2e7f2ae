// The root of a UI tree: Canvas sizes it from the screen (through CanvasScaler and the player's UI
// scale), runs the layouts that changed, and walks the tree in draw order to fill the draw list and
// to hit-test. CanvasGroup and Mask shape what the walk passes down. Never draws by itself.
#pragma once

#include <boost/describe.hpp>
#include <functional>

#include "engine/ui/graphic.h"

namespace ambrel {

/// Scales a canvas so that a window designed for `referenceResolution` fits any screen: by the
/// width, by the height, or between them by `match` (0 width, 1 height), times the UI scale.
class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float match = 0.5f;
  /// Canvas units to pixels for a screen of this size and this UI scale.
  float ScaleFor(Vec2 screenPixels, float uiScale) const;
};
BOOST_DESCRIBE_STRUCT(CanvasScaler, (), (referenceResolution, match))

/// Alpha, interactable and blocksRaycasts for a whole subtree; groups inside groups multiply.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
BOOST_DESCRIBE_STRUCT(CanvasGroup, (), (alpha, interactable, blocksRaycasts))

/// Clips the drawing and the hit test of its children to its rect (a scroll view's viewport).
class Mask : public Component {};
BOOST_DESCRIBE_STRUCT(Mask, (), ())

class Canvas : public Component {
 public:
  /// Canvases draw and take the pointer in this order (higher on top), ties by creation.
  int sortOrder = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  RectTransform& rectTransform() const;
  float scaleFactor() const { return scale_; }
  /// Sizes the root from the screen and runs the layouts whose inputs changed.
  void Refresh();
  /// Pixels as the window reports them (y down) to canvas units (y up), and back.
  Vec2 ScreenToCanvas(Vec2 pixels) const;
  Vec2 CanvasToScreen(Vec2 point) const;

  /// Visits every shown object under the canvas in draw order (parents before children,
  /// siblings in order), with what it inherits.
  void Walk(const std::function<void(const UINode&)>& visit) const;
  /// Rebuilds and returns the draw list.
  const UIDrawList& BuildDrawList();
  const UIDrawList& drawList() const { return list_; }

 private:
  void WalkFrom(GameObject& o, UINode node, const std::function<void(const UINode&)>& visit) const;

  float scale_ = 1;
  float screenHeight_ = 0;
  UIDrawList list_;
};
BOOST_DESCRIBE_STRUCT(Canvas, (), (sortOrder))

/// The canvas an object belongs to, or null.
Canvas* CanvasOf(const GameObject& object);

}  // namespace ambrel
