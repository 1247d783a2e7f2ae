// Widgets that show something: the Graphic base, UIImage (also the panel), and UISpriteView, the hook
// through which a window shows world-style sprites (a paper-doll preview) clipped to its rect.
// A Graphic only emits draw items; it never talks to the renderer and never lays itself out.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace ambrel {

/// What a Graphic inherits from the tree above it while the canvas walks it.
struct UINode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  std::optional<Rect> clip;
};

Color32 WithAlpha(Color32 c, float alpha);

class Graphic : public Component {
 public:
  Color32 color() const { return color_; }
  void SetColor(Color32 c) { color_ = c; }
  /// A second colour the owner of a selectable sets (hover, pressed); multiplies color().
  Color32 tint() const { return tint_; }
  void SetTint(Color32 c) { tint_ = c; }
  /// Whether the pointer can hit it; labels and icons over a button usually cannot.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform& rectTransform() const;
  Color32 DrawColor(const UINode& node) const;
  virtual void Emit(UIDrawList& list, const UINode& node) = 0;

 private:
  Color32 color_;
  Color32 tint_;
  bool raycastTarget_ = true;
};

class UIImage : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };

  const Sprite* sprite() const { return sprite_; }
  /// `border` is the sprite's unstretched edges (left, bottom, right, top) in its pixels; sliced,
  /// they are drawn one canvas unit per pixel.
  void SetSprite(const Sprite* sprite, Vec4 border = {0, 0, 0, 0});
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  /// Filled images show this fraction from the left (bars); kept in [0, 1].
  float fillAmount() const { return fill_; }
  void SetFillAmount(float f);

  void Emit(UIDrawList& list, const UINode& node) override;

 private:
  void EmitSliced(UIDrawList& list, const UINode& node, const Rect& r);

  const Sprite* sprite_ = nullptr;
  Vec4 border_{0, 0, 0, 0};
  Type type_ = Type::Simple;
  float fill_ = 1;
};

/// A sprite drawn inside a UISpriteView, in the view's own units around its centre.
struct UISpriteQuad {
  const Sprite* sprite = nullptr;
  Rect rect;
  Rect uv{0, 0, 1, 1};
  Color32 color;
  int sortingLayer = 0;
  int orderInLayer = 0;
  bool flipX = false;
};

/// Shows a small world scene inside a window: its owner (the paper doll) fills `quads` each frame;
/// they are drawn in sorting order, in the window's draw order, clipped to this rect.
class UISpriteView : public Graphic {
 public:
  std::vector<UISpriteQuad> quads;
  /// Canvas units per view unit (a cell of the figure).
  float unitScale = 16;

  UISpriteView() { SetRaycastTarget(false); }
  void Emit(UIDrawList& list, const UINode& node) override;
};

}  // namespace ambrel
