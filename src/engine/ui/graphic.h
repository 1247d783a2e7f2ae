// Widgets that show something: the Graphic base, UIImage (also the panel), UISpriteView, the hook
// through which a window shows world-style sprites (a paper-doll preview) clipped to its rect, and
// UICameraImage, which shows what a camera drew into its texture (the minimap), and UITextureImage,
// which shows a picture of its own that is not in the atlas (one received at run time).
// A Graphic only emits draw items; it never talks to the renderer and never lays itself out.
#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <vector>

#include "engine/render/camera_component.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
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
  /// Handed on unchanged but for the canvas groups' alpha.
  Color32 color;
  /// Whether the pointer can hit it; labels and icons over a button usually cannot.
  bool raycastTarget = true;

  /// A second colour set by the selectable it belongs to (hover, pressed); multiplies color.
  Color32 tint() const { return tint_; }
  void SetTint(Color32 c) { tint_ = c; }

  RectTransform& rectTransform() const;
  Color32 DrawColor(const UINode& node) const;
  virtual void Emit(UIDrawList& list, const UINode& node) = 0;

 private:
  Color32 tint_;
};
BOOST_DESCRIBE_STRUCT(Graphic, (), (color, raycastTarget))

enum class ImageType { Simple, Sliced, Filled };
BOOST_DESCRIBE_ENUM(ImageType, Simple, Sliced, Filled)

class UIImage : public Graphic {
 public:
  /// Null draws a flat colour.
  const Sprite* sprite = nullptr;
  ImageType type = ImageType::Simple;
  /// Unstretched edges of a sliced sprite in its pixels (left, bottom, right, top), drawn one canvas
  /// unit per pixel.
  Vec4 border{0, 0, 0, 0};
  /// Filled images show this fraction from the left (bars), clamped to [0, 1].
  float fillAmount = 1;

  void Emit(UIDrawList& list, const UINode& node) override;

 private:
  void EmitSliced(UIDrawList& list, const UINode& node, const Rect& r);
};
BOOST_DESCRIBE_STRUCT(UIImage, (Graphic), (sprite, type, fillAmount))

class RenderTarget;

/// Shows the texture a camera draws into, stretched over its rect. It asks the camera for a texture
/// of the pixels the rect covers, so the picture lands one texel on one pixel at every UI scale;
/// until the camera has drawn into it, the image shows nothing.
class UICameraImage : public Graphic {
 public:
  Ref<CameraComponent> camera;

  UICameraImage() { raycastTarget = false; }
  void Emit(UIDrawList& list, const UINode& node) override;

 private:
  // The texture shown by the last draw list, kept alive until the next one.
  std::shared_ptr<RenderTarget> shown_;
};
BOOST_DESCRIBE_STRUCT(UICameraImage, (Graphic), (camera))

/// Shows a picture it owns, stretched over its rect; with none it shows nothing. The texture is made
/// on the first draw with GL after the picture is set, so it may be set at any time, headless too.
class UITextureImage : public Graphic {
 public:
  UITextureImage() { raycastTarget = false; }
  /// Replaces the picture shown.
  void SetPicture(Image picture);
  /// The picture shown, or null.
  const Image* picture() const { return picture_ ? &*picture_ : nullptr; }
  void Emit(UIDrawList& list, const UINode& node) override;

 private:
  std::optional<Image> picture_;
  Texture texture_;
  bool uploaded_ = false;
  Sprite sprite_;
};
BOOST_DESCRIBE_STRUCT(UITextureImage, (Graphic), ())

struct Material;

/// A sprite drawn inside a UISpriteView, in the view's own units around its centre.
struct UISpriteQuad {
  const Sprite* sprite = nullptr;
  Rect rect;
  Rect uv{0, 0, 1, 1};
  Color32 color;
  int sortingLayer = 0;
  int orderInLayer = 0;
  bool flipX = false;
  const Material* material = nullptr;  // null: the default sprite material
  Vec4 materialFloats{0, 0, 0, 0};
};

/// Shows a small world scene inside a window (a figure's preview): the SpriteRenderers below it,
/// placed by their transforms relative to this object (in world units, the view's centre at the
/// origin), and any `quads` its owner adds. They are drawn by sorting layer and order, in the
/// window's draw order, clipped to this rect. Their colour bytes pass unchanged (they may be
/// palette indexes), so a group's alpha does not fade them. Give the figure an object layer that no
/// world camera sees, or the world draws it too.
class UISpriteView : public Graphic {
 public:
  std::vector<UISpriteQuad> quads;
  /// Canvas units per view unit (a cell of the figure).
  float unitScale = 16;

  UISpriteView() { raycastTarget = false; }
  void Emit(UIDrawList& list, const UINode& node) override;

 private:
  /// The renderers below, as quads, in creation order.
  std::vector<UISpriteQuad> Renderers() const;
};
BOOST_DESCRIBE_STRUCT(UISpriteView, (Graphic), (unitScale))

}  // namespace ambrel
