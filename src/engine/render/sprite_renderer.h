// The components that put sprites and text into the world, and how they are ordered when drawn.
// Draw order: sorting layer, then order in layer, then creation order. A SortingGroup makes its whole
// subtree one unit at the group's own layer and order; inside it, members sort among themselves the
// same way. These components hold values only: RenderSystem collects and draws them.
#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <string>

#include "engine/render/batcher.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"
#include "engine/scene/component.h"

namespace ambrel {

/// How a group of renderers is drawn; many renderers may share one (e.g. every player's body).
struct Material {
  ShaderId shader = kSpriteShader;
  BlendMode blend = BlendMode::kAlpha;
  Vec4 params{0, 0, 0, 0};  // shader-specific, e.g. a colour the shader reads as u_params
  /// The renderer's colour bytes are palette indexes, looked up in the pass's colour strip
  /// (RenderSystem::paletteStrip) instead of tinting.
  bool palette = false;
  /// Drawn by the lit shader but left out of its light (see kUnlitMaterialFloat).
  bool ignoresLight = false;
};

/// Material float w of a quad that the lit shader draws without its light.
inline constexpr float kUnlitMaterialFloat = 2.f;

class Camera;
class Font;

/// What a renderer draws with during one camera's pass.
struct RenderContext {
  Batcher& batcher;
  Font* font;  // null when no font was attached: text draws nothing
  const Camera& camera;
};

/// What every drawn component has: where it sorts. Registers with RenderSystem while enabled.
class Renderer : public Component {
 public:
  int sortingLayer = 0;  // higher layers draw later (in front)
  int orderInLayer = 0;

  void OnEnable() override;
  void OnDisable() override;
  /// Half the diagonal of what it draws, in world units, for culling against the camera.
  virtual float Radius() const = 0;
  /// Whether drawing it now would draw nothing at all (no picture, no text): such a renderer is
  /// passed over before it is placed, sorted or drawn.
  virtual bool Blank() const { return false; }
  /// Draws itself; `world` is its object's 2D world matrix. Sets the shader and blend it needs.
  virtual void Render(const RenderContext& context, const glm::mat3& world) = 0;
};
BOOST_DESCRIBE_STRUCT(Renderer, (Component), (sortingLayer, orderInLayer))

class SpriteRenderer : public Renderer {
 public:
  const Sprite* sprite = nullptr;  // null draws nothing
  /// Handed to the shader exactly as stored: a tint, or packed palette indexes (alpha included).
  Color32 color;
  bool flipX = false;
  bool flipY = false;
  Vec4 materialFloats{0, 0, 0, 0};           // per renderer: x is a hue shift in turns for the sprite shader
  std::shared_ptr<Material> sharedMaterial;  // null: the default material
  /// Without a shared material: drawn under the scene's light (the world's day and night).
  bool lit = false;

  float Radius() const override;
  bool Blank() const override { return sprite == nullptr; }
  void Render(const RenderContext& context, const glm::mat3& world) override;
};
BOOST_DESCRIBE_STRUCT(SpriteRenderer, (Renderer), (sprite, color, flipX, flipY, materialFloats, lit))

/// World-space text, centred on its object; `settings.size` is in art pixels (16 to the unit).
class TextRenderer : public Renderer {
 public:
  std::string text;
  TextSettings settings;
  float alpha = 1;  // multiplies the colours' alpha, e.g. for a fade
  /// While on, every glyph's corners take `colorGradient`'s colours over its own.
  bool enableVertexGradient = false;
  VertexGradient colorGradient;

  float Radius() const override;
  bool Blank() const override { return text.empty(); }
  void Render(const RenderContext& context, const glm::mat3& world) override;
  /// The shaped text as last drawn, in raster pixels (`rasterScale()` to a layout pixel); shapes again
  /// only when text, settings or the raster scale changed.
  const TextLayout& Layout(Font& font);
  /// Glyphs are rasterised this many times the text's size, so that a world text magnified by the
  /// camera lands one texel to a screen pixel instead of showing blocky art pixels. 1 until drawn.
  float rasterScale() const { return rasterScale_; }

 private:
  TextLayout layout_;
  float rasterScale_ = 1;
};
BOOST_DESCRIBE_STRUCT(TextRenderer, (Renderer), (text, settings, alpha, enableVertexGradient, colorGradient))

/// Gives every renderer below it one place in the draw order.
class SortingGroup : public Component {
 public:
  int sortingLayer = 0;
  int orderInLayer = 0;

  // The renderers below look their groups up again when one comes and before one is freed.
  void Awake() override;
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(SortingGroup, (Component), (sortingLayer, orderInLayer))

}  // namespace ambrel
