/*
 * Turns the state of UI widgets into textured quads appended to a UIDrawList. The Emit methods
 * read the rect, inherited alpha and clip from the UINode they are given, and the order of their
 * pushes is the order of the items. The quads point at sprites instead of owning them, and two
 * widgets point into their own members, so those must stay alive while the list is in use.
 */
#include "engine/ui/graphic.h"

#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ambrel {

// Scales the alpha the colour already has instead of replacing it: 0.5 on an alpha of 200 gives
// 100.
Color32 WithAlpha(Color32 c, float alpha) {
  c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * c.a));
  return c;
}

// Adds the missing RectTransform on first use, so this const call can change the object.
RectTransform& Graphic::rectTransform() const {
  RectTransform* r = GetComponent<RectTransform>();
  return r ? *r : gameObject().AddComponent<RectTransform>();
}

Color32 Graphic::DrawColor(const UINode& node) const {
  Color c = Color::From(color) * Color::From(tint_);
  c.a *= node.alpha;
  return c.To32();
}

void UIImage::Emit(UIDrawList& list, const UINode& node) {
  const Rect& r = node.rect->rect();
  // EmitSliced divides by the sprite's size, so a missing or zero-sized sprite falls through to
  // the plain quad.
  if (type == ImageType::Sliced && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
    return EmitSliced(list, node, r);
  }
  UIQuad q{r, {0, 0, 1, 1}, sprite, DrawColor(node)};
  if (type == ImageType::Filled) {
    // std::clamp would let NaN through, hence the finite test first; NaN and infinity both count
    // as an empty bar.
    float fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.f, 1.f) : 0.f;
    if (fill <= 0) return;
    // Rect and uv shrink by the same fraction, so the picture is cut off, not squashed: 0.25 of a
    // 200-wide bar is 50 wide and shows the left quarter.
    q.rect.w *= fill;
    q.uv.w = fill;
  }
  list.items.push_back({q, node.clip});
}

void UIImage::EmitSliced(UIDrawList& list, const UINode& node, const Rect& r) {
  // Three columns and three rows: the corners keep their size, the edges and centre stretch. A rect
  // smaller than the borders squeezes them in proportion.
  float l = border.x, b = border.y, rt = border.z, t = border.w;
  // With borders of 10 and 10 in a width of 10, kx is 0.5: each side gets 5 and the middle column
  // has no width.
  float kx = l + rt > r.w && l + rt > 0 ? r.w / (l + rt) : 1;
  float ky = b + t > r.h && b + t > 0 ? r.h / (b + t) : 1;
  float xs[4] = {r.x, r.x + l * kx, r.right() - rt * kx, r.right()};
  float ys[4] = {r.y, r.y + b * ky, r.top() - t * ky, r.top()};
  Vec2 size = sprite->size;
  // The uv cuts use the unsqueezed borders, so a squeezed corner still shows all its art. A border
  // of 8 on a 32-pixel sprite cuts at 0.25 and 0.75.
  float us[4] = {0, l / size.x, 1 - rt / size.x, 1};
  float vs[4] = {0, b / size.y, 1 - t / size.y, 1};
  Color32 c = DrawColor(node);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (cell.empty()) continue;
      Rect uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      list.items.push_back({UIQuad{cell, uv, sprite, c}, node.clip});
    }
  }
}

void UICameraImage::Emit(UIDrawList& list, const UINode& node) {
  shown_.reset();
  if (!camera) return;
  const Rect& r = node.rect->rect();
  const float pixels = std::isfinite(list.scale) && list.scale > 0 ? list.scale : 1;
  const glm::ivec2 size{static_cast<int>(std::lround(r.w * pixels)),
                        static_cast<int>(std::lround(r.h * pixels))};
  if (size.x <= 0 || size.y <= 0) return;
  // The size is requested before the target is asked for, and even when there is none yet, so the
  // camera knows what to draw into.
  camera->targetSize = size;
  shown_ = camera->ownTarget();
  if (!shown_) return;  // drawn from the next frame on
  list.items.push_back({UIQuad{r, {0, 0, 1, 1}, &shown_->sprite(), DrawColor(node)}, node.clip});
}

void UITextureImage::SetPicture(Image picture) {
  picture_ = std::move(picture);
  uploaded_ = false;
}

void UITextureImage::Emit(UIDrawList& list, const UINode& node) {
  if (!picture_ || picture_->width <= 0 || picture_->height <= 0) return;
  if (!uploaded_) {
    const RenderSystem* render = scene().Find<RenderSystem>();
    // Without GL the flag stays false and each Emit tries again; the sprite still gets its name
    // and size.
    if (render && render->batcher() && render->batcher()->drawsWithGl()) {
      texture_ = Texture::FromImage(*picture_);
      uploaded_ = true;
    }
    sprite_.name = gameObject().name();
    sprite_.texture = texture_.id();
    sprite_.size = {static_cast<float>(picture_->width), static_cast<float>(picture_->height)};
  }
  list.items.push_back({UIQuad{node.rect->rect(), {0, 0, 1, 1}, &sprite_, DrawColor(node)}, node.clip});
}

std::vector<UISpriteQuad> UISpriteView::Renderers() const {
  std::vector<UISpriteQuad> out;
  auto renderers = gameObject().GetComponentsInChildren<SpriteRenderer>();
  // Puts the renderers in creation order, which the stable sort in Emit keeps between equal layers
  // and orders.
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](auto* a, auto* b) { return a->creationIndex() < b->creationIndex(); });
  const Mat4 toView = transform().worldToLocal();
  for (const SpriteRenderer* r : renderers) {
    if (!r->enabled() || !r->sprite || !r->gameObject().shownInHierarchy()) continue;
    const Mat4 m = toView * r->transform().localToWorld();
    // Position and scale only; a negative x scale (a half turn about y) mirrors the sprite.
    Vec2 scale{m[0].x, m[1].y};
    Vec2 size = r->sprite->WorldSize() * glm::abs(scale);
    bool mirrored = scale.x < 0;
    // Mirroring moves the pivot to the other side: a sprite 2 wide with pivot 0.25 starts 1.5 left
    // of its position instead of 0.5.
    float pivotX = mirrored ? 1 - r->sprite->pivot.x : r->sprite->pivot.x;
    Rect rect{m[3].x - pivotX * size.x, m[3].y - r->sprite->pivot.y * size.y, size.x, size.y};
    // The sprite's own flip and a mirroring transform cancel each other, hence the inequality.
    out.push_back({r->sprite,
                   rect,
                   {0, 0, 1, 1},
                   r->color,
                   r->sortingLayer,
                   r->orderInLayer,
                   r->flipX != mirrored,
                   r->sharedMaterial.get(),
                   r->materialFloats});
  }
  return out;
}

void UISpriteView::Emit(UIDrawList& list, const UINode& node) {
  const Rect& r = node.rect->rect();
  Rect clip = node.clip ? Intersect(*node.clip, r) : r;
  std::vector<UISpriteQuad> all = Renderers();
  // The owner's quads go in after the renderers, so on a tie they are drawn over them.
  all.insert(all.end(), quads.begin(), quads.end());
  // Gathering order breaks ties, as creation order does for world renderers.
  std::stable_sort(all.begin(), all.end(), [](const UISpriteQuad& a, const UISpriteQuad& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    return a.orderInLayer < b.orderInLayer;
  });
  static const Material kDefault;
  Vec2 c = r.center();
  for (const UISpriteQuad& s : all) {
    // View units become canvas units around the centre: at a scale of 16, x -0.5 and width 1 start
    // 8 left of it and span 16.
    Rect q{c.x + s.rect.x * unitScale, c.y + s.rect.y * unitScale, s.rect.w * unitScale,
           s.rect.h * unitScale};
    // A flip starts at the right edge of the uv and runs with negative width, so it also works on
    // part of a sprite.
    Rect uv = s.flipX ? Rect{s.uv.x + s.uv.w, s.uv.y, -s.uv.w, s.uv.h} : s.uv;
    const Material& m = s.material ? *s.material : kDefault;
    list.items.push_back(
        {UIQuad{q, uv, s.sprite, s.color, m.shader, m.blend, m.params, s.materialFloats}, clip});
  }
}

}  // namespace ambrel
