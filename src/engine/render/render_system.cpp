#include "engine/render/render_system.h"

#include <algorithm>
#include <array>

#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/font.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace ambrel {

namespace {

// Sorting groups nest this deep at most; beyond it the middle groups are passed over.
constexpr size_t kMaxSortDepth = 4;

struct SortKey {
  int layer = 0;
  int order = 0;
  uint64_t creation = 0;
  auto operator<=>(const SortKey&) const = default;
};

/// Drops everything but the 2D part of a world matrix.
glm::mat3 To2D(const Mat4& m) {
  glm::mat3 out(1);
  out[0] = Vec3(m[0].x, m[0].y, 0);
  out[1] = Vec3(m[1].x, m[1].y, 0);
  out[2] = Vec3(m[3].x, m[3].y, 1);
  return out;
}

float LargestScale(const glm::mat3& m) { return std::max(glm::length(Vec2(m[0])), glm::length(Vec2(m[1]))); }

template <typename T>
void InsertByCreation(std::vector<T*>& list, T& item) {
  auto at = std::upper_bound(list.begin(), list.end(), &item,
                             [](const T* a, const T* b) { return a->creationIndex() < b->creationIndex(); });
  list.insert(at, &item);
}

template <typename T>
void Erase(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

const Material kDefaultMaterial;

}  // namespace

struct RenderSystem::Item {
  Renderer* renderer;
  glm::mat3 transform;
  std::array<SortKey, kMaxSortDepth> keys;  // outermost group first, the renderer itself last
  size_t depth;

  bool operator<(const Item& o) const {
    return std::lexicographical_compare(keys.begin(), keys.begin() + depth, o.keys.begin(),
                                        o.keys.begin() + o.depth);
  }
};

void Renderer::OnEnable() { scene().Get<RenderSystem>().Add(*this); }
void Renderer::OnDisable() { scene().Get<RenderSystem>().Remove(*this); }
void CameraComponent::OnEnable() { scene().Get<RenderSystem>().Add(*this); }
void CameraComponent::OnDisable() { scene().Get<RenderSystem>().Remove(*this); }

float SpriteRenderer::Radius() const { return sprite ? glm::length(sprite->WorldSize()) : 0; }

float TextRenderer::Radius() const {
  Vec2 size = layout_.size() / kPixelsPerUnit;
  // Before the first shaping the size is unknown: never cull it then.
  return layout_.shapeCount() == 0 ? INFINITY : glm::length(size);
}

const TextLayout& TextRenderer::Layout(Font& font) {
  layout_.Set(font, text, settings);
  return layout_;
}

void RenderSystem::Attach(Batcher* batcher, Font* font) {
  batcher_ = batcher;
  font_ = font;
}

void RenderSystem::Add(Renderer& r) { InsertByCreation(renderers_, r); }
void RenderSystem::Remove(Renderer& r) { Erase(renderers_, r); }
void RenderSystem::Add(CameraComponent& c) { InsertByCreation(cameras_, c); }
void RenderSystem::Remove(CameraComponent& c) { Erase(cameras_, c); }

void RenderSystem::Render(glm::ivec2 windowPixels) {
  if (!batcher_) return;
  batcher_->ResetCounters();
  std::vector<CameraComponent*> order = cameras_;
  std::stable_sort(order.begin(), order.end(),
                   [](const CameraComponent* a, const CameraComponent* b) { return a->depth < b->depth; });
  for (CameraComponent* camera : order) RenderCamera(*camera, windowPixels);
  drawCalls_ = batcher_->drawCalls();
  quadCount_ = batcher_->quadCount();
}

void RenderSystem::RenderCamera(CameraComponent& component, glm::ivec2 windowPixels) {
  Camera& camera = component.camera;
  camera.position = Vec2(component.transform().position());
  camera.viewport = camera.target ? camera.target->size() : windowPixels;
  batcher_->Begin(camera.ViewProjection(), camera.viewport, camera.target ? camera.target->framebuffer() : 0);
  if (component.clear) batcher_->Clear(component.clearColor);
  batcher_->SetLight(light.color);
  std::vector<Item> items;
  Collect(component, items);
  std::stable_sort(items.begin(), items.end());
  const RenderContext context{*batcher_, font_, camera};
  for (const Item& item : items) item.renderer->Render(context, item.transform);
  batcher_->End();
}

void RenderSystem::Collect(const CameraComponent& component, std::vector<Item>& items) const {
  const Camera& camera = component.camera;
  Vec2 low = camera.VisibleMin(), high = camera.VisibleMax();
  items.reserve(renderers_.size());
  for (Renderer* r : renderers_) {
    GameObject& object = r->gameObject();
    if (!camera.Sees(object.layer()) || !object.shownInHierarchy()) continue;
    Item item{r, To2D(r->transform().localToWorld()), {}, 0};
    Vec2 centre(item.transform[2]);
    float reach = r->Radius() * LargestScale(item.transform);
    if (centre.x + reach < low.x || centre.x - reach > high.x || centre.y + reach < low.y ||
        centre.y - reach > high.y)
      continue;
    // The chain of groups above the renderer, outermost first.
    std::array<SortKey, kMaxSortDepth> chain;
    size_t groups = 0;
    for (Transform* t = &r->transform(); t; t = t->parent()) {
      SortingGroup* g = t->gameObject().GetComponent<SortingGroup>();
      if (!g || !g->isActiveAndEnabled()) continue;
      if (groups < kMaxSortDepth - 1) ++groups;
      chain[groups - 1] = {g->sortingLayer, g->orderInLayer, g->creationIndex()};
    }
    std::reverse_copy(chain.begin(), chain.begin() + groups, item.keys.begin());
    item.keys[groups] = {r->sortingLayer, r->orderInLayer, r->creationIndex()};
    item.depth = groups + 1;
    items.push_back(item);
  }
}

void SpriteRenderer::Render(const RenderContext& context, const glm::mat3& world) {
  if (!sprite) return;
  const Material& m = sharedMaterial ? *sharedMaterial : kDefaultMaterial;
  context.batcher.SetShader(m.shader);
  context.batcher.SetBlend(m.blend);
  context.batcher.SetMaterialParams(m.params);
  context.batcher.Draw(*sprite, world, color, materialFloats, flipX, flipY);
}

void TextRenderer::Render(const RenderContext& context, const glm::mat3& world) {
  if (!context.font) return;
  const TextLayout& layout = Layout(*context.font);
  context.batcher.SetShader(kDefaultMaterial.shader);
  context.batcher.SetBlend(BlendMode::kAlpha);
  context.batcher.SetMaterialParams(kDefaultMaterial.params);
  // Layout pixels (y down) to the object's space, the box centred on the object.
  glm::mat3 pixels(1);
  pixels[0] = Vec3(1 / kPixelsPerUnit, 0, 0);
  pixels[1] = Vec3(0, -1 / kPixelsPerUnit, 0);
  pixels[2] = Vec3(-layout.size().x / 2 / kPixelsPerUnit, layout.size().y / 2 / kPixelsPerUnit, 1);
  DrawText(context.batcher, *context.font, layout, world * pixels, Color{1, 1, 1, alpha});
}

}  // namespace ambrel
