#include "engine/ui/ui_renderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/batcher.h"
#include "engine/render/font.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace ambrel {

namespace {

// A glyph this many pixels high gets an outline one pixel wide.
constexpr float kOutlineFraction = 16;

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

void UIBatchRenderer::Flat(const Rect& p, Color32 color, Vec4 material) {
  if (auto flat = atlas_ ? atlas_->FlatOn(batcher_.texture()) : std::nullopt) {
    Quad(flat->texture, p, flat->uv, color, material);
    return;
  }
  Quad(kPlainTexture, p, {}, color, material);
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
      // A world sprite shown in a window keeps its material; widgets carry the defaults.
      batcher_.SetShader(q->shader);
      batcher_.SetBlend(q->blend);
      batcher_.SetMaterialParams(q->params);
      if (q->sprite) {
        Quad(q->sprite->texture, Scaled(q->rect, s), Part(q->sprite, q->uv), q->color, q->material);
      } else {
        Flat(Scaled(q->rect, s), q->color, q->material);
      }
      continue;
    }
    const UITextRun& run = std::get<UITextRun>(item.what);
    if (!run.text) continue;
    batcher_.SetShader(kSpriteShader);
    batcher_.SetBlend(BlendMode::kAlpha);
    batcher_.SetMaterialParams({0, 0, 0, 0});
    DrawRun(run, s);
  }
}

void UIBatchRenderer::DrawRun(const UITextRun& run, float s) {
  const Color tint = Color::From(run.color);
  // Glyph boxes land on whole pixels, so that a glyph drawn at its shown size stays sharp.
  auto box = [&](const ShapedGlyph& g) {
    Rect r = Scaled({run.rect.x + g.position.x, run.rect.top() + g.position.y, g.size.x, g.size.y}, s);
    return Rect{std::round(r.x), std::round(r.y), r.w, r.h};
  };
  if (run.outline.a > 0) {
    // Eight shifted copies in the outline's colour, under the glyphs; thicker as the text grows.
    Color32 outline = run.outline;
    outline.a = static_cast<uint8_t>(std::lround(outline.a * std::clamp(tint.a, 0.f, 1.f)));
    for (const ShapedGlyph& g : run.text->glyphs) {
      if (!g.sprite) continue;
      const Rect r = box(g);
      const float width = std::max(1.f, std::round(r.h / kOutlineFraction));
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (dx == 0 && dy == 0) continue;
          Quad(g.sprite->texture, {r.x + dx * width, r.y + dy * width, r.w, r.h}, g.sprite->uv, outline);
        }
      }
    }
  }
  for (const ShapedGlyph& g : run.text->glyphs) {
    Color32 c = (Color::From(g.color) * tint).To32();
    if (g.sprite) {
      Quad(g.sprite->texture, box(g), g.sprite->uv, c);
    } else {
      Flat(box(g), c);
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
