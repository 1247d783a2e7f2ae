// Draws the UI through the sprite batcher: each canvas' draw list, after the world, in canvas order,
// quads and glyphs in list order with their clip rects. The one place where canvas units become
// pixels on the target. Flat colour comes from the white spot of the atlas page being drawn from, so
// that panels between glyphs and skins of one page stay in one draw call. Never lays out and never
// changes a widget.
#pragma once

#include "engine/ui/draw_list.h"

namespace ambrel {

class Batcher;
class Font;
class Scene;
class SpriteAtlas;

class UIBatchRenderer : public UIRenderer {
 public:
  /// `font` receives new glyphs before they are drawn; null without a GL context (headless). `atlas`,
  /// the one the font and the skins draw into, gives flat colour its white; without one flat colour
  /// uses the batcher's own white texture.
  UIBatchRenderer(Batcher& batcher, Font* font, const SpriteAtlas* atlas = nullptr)
      : batcher_(batcher), font_(font), atlas_(atlas) {}

  /// Starts the UI's pass onto a target of this size (0 framebuffer: the window). `density` is target
  /// pixels per screen unit of the Screen service (above 1 on a high-density display).
  void Begin(glm::ivec2 targetPixels, float density = 1, uint32_t framebuffer = 0);
  void Draw(const UIDrawList& list) override;
  void End();

 private:
  /// A text run at `s` pixels per canvas unit, its outline first.
  void DrawRun(const UITextRun& run, float s);
  void Quad(uint32_t texture, const Rect& pixels, UvRect uv, Color32 color, Vec4 material = {0, 0, 0, 0});
  /// Plain colour, on the page being drawn from when the atlas has it.
  void Flat(const Rect& pixels, Color32 color, Vec4 material = {0, 0, 0, 0});
  Batcher& batcher_;
  Font* font_;
  const SpriteAtlas* atlas_;
  glm::ivec2 target_{0, 0};
  float density_ = 1;
};

/// Draws every canvas of the scene, bottom first, as the frame left them. The loop calls it after
/// the world's cameras, before presenting; the Screen service holds the window's size in the units
/// pointer positions come in.
void RenderUI(Scene& scene, UIBatchRenderer& renderer, glm::ivec2 targetPixels);

}  // namespace ambrel
