#include "engine/ui/ui_renderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/batcher.h"
#include "engine/render/font.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace ambrel {

namespace {

Rect Scaled(const Rect& r, float s) { return {r.x * s, r.y * s, r.w * s, r.h * s}; }

/// The part `f` (fractions, lower-left origin) of a sprite's texture rectangle (v0 at its top).
UvRect Part(const Sprite* sprite, const Rect& f) {
  UvRect whole = sprite ? sprite->uv : UvRect{};
  auto u = [&](float t) { return whole.u0 + (whole.u1 - whole.u0) * t; };
  auto v = [&](float t) { return whole.v1 + (whole.v0 - whole.v1) * t; };
  return {u(f.x), v(f.y + f.h), u(f.x + f.w), v(f.y)};
}

}  // namespace

void UIBatchRenderer::Begin(glm::ivec2 target, float density, uint32_t framebuffer) {
  target_ = target;
  density_ = std::isfinite(density) && density > 0 ? density : 1;
  batcher_.Begin(glm::ortho(0.f, float(target.x), 0.f, float(target.y)), target, framebuffer);
  batcher_.SetShader(kSpriteShader);
  batcher_.SetBlend(BlendMode::kAlpha);
  batcher_.SetMaterialParams({0, 0, 0, 0});
}

void UIBatchRenderer::End() {
  batcher_.SetClip(std::nullopt);
  batcher_.End();
}

void UIBatchRenderer::Quad(uint32_t texture, const Rect& p, UvRect uv, Color32 color, Vec4 material) {
  batcher_.DrawQuad(texture,
                    {Vec2{p.x, p.y}, Vec2{p.right(), p.y}, Vec2{p.right(), p.top()}, Vec2{p.x, p.top()}}, uv,
                    color, material);
}

void UIBatchRenderer::Draw(const UIDrawList& list) {
  if (font_) font_->Upload();  // glyphs shaped this frame
  const float s = list.scale * density_;
  for (const UIDrawItem& item : list.items) {
    if (item.clip) {
      // Clip rects are whole pixels from the target's upper-left corner.
      Rect c = Scaled(*item.clip, s);
      int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.right()));
      int y0 = static_cast<int>(std::floor(target_.y - c.top())),
          y1 = static_cast<int>(std::ceil(target_.y - c.y));
      batcher_.SetClip(ClipRect{x0, y0, x1 - x0, y1 - y0});
    } else {
      batcher_.SetClip(std::nullopt);
    }
    if (auto* q = std::get_if<UIQuad>(&item.what)) {
      Quad(q->sprite ? q->sprite->texture : kPlainTexture, Scaled(q->rect, s), Part(q->sprite, q->uv),
           q->color);
      continue;
    }
    const UITextRun& run = std::get<UITextRun>(item.what);
    if (!run.text) continue;
    batcher_.SetShader(kSpriteShader);
    batcher_.SetBlend(BlendMode::kAlpha);
    batcher_.SetMaterialParams({0, 0, 0, 0});
    Color tint = Color::From(run.color);
    for (const ShapedGlyph& g : run.text->glyphs) {
      Rect r{run.rect.x + g.position.x, run.rect.top() + g.position.y, g.size.x, g.size.y};
      Color32 c = (Color::From(g.color) * tint).To32();
      Quad(g.sprite ? g.sprite->texture : kPlainTexture, Scaled(r, s), g.sprite ? g.sprite->uv : UvRect{}, c);
    }
  }
}

void RenderUI(Scene& scene, UIBatchRenderer& renderer, glm::ivec2 target) {
  Vec2 screen = scene.Get<Screen>().pixelSize();
  renderer.Begin(target, static_cast<float>(target.y) / screen.y);
  for (Canvas* c : scene.Get<EventSystem>().canvases()) renderer.Draw(c->drawList());
  renderer.End();
}

}  // namespace ambrel
