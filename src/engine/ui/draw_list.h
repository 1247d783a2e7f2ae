// What the widgets hand to drawing: quads and text runs in canvas units, in draw order, each with the
// clip rect it inherited. The one seam between the UI and the renderer: widgets fill a list, a
// UIRenderer turns it into batcher calls. Nothing here draws or knows a graphics API.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "engine/render/batcher.h"
#include "engine/render/sprite.h"
#include "engine/ui/geometry.h"

namespace ambrel {

struct ShapedText;

struct UIQuad {
  Rect rect;
  /// The part of the sprite shown, as fractions of it (0..1, lower-left origin).
  Rect uv{0, 0, 1, 1};
  const Sprite* sprite = nullptr;  // null draws a flat colour
  Color32 color;
  // How a world sprite shown in a window is drawn; widgets keep the defaults.
  ShaderId shader = kSpriteShader;
  BlendMode blend = BlendMode::kAlpha;
  Vec4 params{0, 0, 0, 0};    // the shared material's values
  Vec4 material{0, 0, 0, 0};  // the renderer's own floats
};

struct UITextRun {
  const ShapedText* text = nullptr;  // owned by the Text widget; valid until its next change
  Rect rect;
  Color32 color;                // multiplies the glyphs' own colours
  Color32 outline{0, 0, 0, 0};  // drawn around each glyph first unless transparent
};

struct UIDrawItem {
  std::variant<UIQuad, UITextRun> what;
  /// Nothing outside this rect is drawn; none means the whole screen.
  std::optional<Rect> clip;
};

struct UIDrawList {
  /// Canvas units to pixels.
  float scale = 1;
  std::vector<UIDrawItem> items;
};

/// Turns a canvas' draw list into drawing (ui_renderer.h draws through the batcher).
class UIRenderer {
 public:
  virtual ~UIRenderer() = default;
  virtual void Draw(const UIDrawList& list) = 0;
};

}  // namespace ambrel
