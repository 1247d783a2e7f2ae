// Draws the UI through the sprite batcher: each canvas' draw list, after the world, in canvas order,
// quads and glyphs in list order with their clip rects. The one place where canvas units become
// pixels on the target. Never lays out and never changes a widget.
#pragma once

#include "engine/ui/draw_list.h"

namespace ambrel {

class Batcher;
class Font;
class Scene;

class UIBatchRenderer : public UIRenderer {
 public:
  /// `font` receives new glyphs before they are drawn; null without a GL context (headless).
  UIBatchRenderer(Batcher& batcher, Font* font) : batcher_(batcher), font_(font) {}

  /// Starts the UI's pass onto a target of this size (0 framebuffer: the window).
  void Begin(glm::ivec2 targetPixels, uint32_t framebuffer = 0);
  void Draw(const UIDrawList& list) override;
  void End();

 private:
  void Quad(uint32_t texture, const Rect& pixels, UvRect uv, Color32 color);
  Batcher& batcher_;
  Font* font_;
  glm::ivec2 target_{0, 0};
};

/// Draws every canvas of the scene, bottom first, as the frame left them. The loop calls it after
/// the world's cameras, before presenting.
void RenderUI(Scene& scene, UIBatchRenderer& renderer, glm::ivec2 targetPixels);

}  // namespace ambrel
