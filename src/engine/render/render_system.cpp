#include "engine/render/render_system.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/font.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

#include <spdlog/spdlog.h>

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

// A world sprite without the light is drawn by the lit shader too, marked to be left unlit, so that
// lit figures and their unlit labels and bars batch together.
const Material kDefaultMaterial{.shader = kLitShader, .ignoresLight = true};
const Material kLitMaterial{kLitShader};

// Renderers and their objects lie all over the heap, and a crowd's worth of them outgrows the caches:
// the walks over them ask this far ahead for what they will read, so that the waits overlap.
constexpr size_t kPrefetchAhead = 8;
constexpr size_t kCacheLine = 64;
// What culling and drawing read of a renderer spans up to its first five cache lines (a text
// renderer's shaped layout, size included, lies past its fourth); of its object (flags, then the
// transform up to its world matrix), three.
constexpr size_t kRendererLines = 5;
constexpr size_t kObjectLines = 3;

void Prefetch(const void* at, size_t lines) {
  // A prefetch never faults, so reading past the object's end is harmless.
  for (size_t i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(at) + i * kCacheLine);
}

/// The outermost sort key as one unsigned number that orders as the key does: layer, then order
/// (each moved from signed to unsigned order), then creation.
unsigned __int128 Packed(const SortKey& k) {
  const auto sign = [](int v) {
    return static_cast<unsigned __int128>(static_cast<uint32_t>(v) ^ 0x80000000u);
  };
  return sign(k.layer) << 96 | sign(k.order) << 64 | k.creation;
}

}  // namespace

struct RenderSystem::Item {
  Renderer* renderer;
  glm::mat3 transform;
  std::array<SortKey, kMaxSortDepth> keys;  // outermost group first, the renderer itself last
  size_t depth;
  unsigned __int128 lead;  // keys[0] packed: most comparisons end there

  // Creation indices are unique, so no two items compare equal and an unstable sort keeps ties in order.
  bool operator<(const Item& o) const {
    if (lead != o.lead) return lead < o.lead;
    return std::lexicographical_compare(keys.begin(), keys.begin() + depth, o.keys.begin(),
                                        o.keys.begin() + o.depth);
  }
};

/// An item's place in a full sort: its lead key beside it, so that most comparisons read no item.
struct RenderSystem::Ranked {
  unsigned __int128 lead;
  uint32_t item;
};

constexpr uint64_t kNoVersion = ~uint64_t{0};
// Past this many shifts per item, reusing last pass's order costs more than sorting afresh.
constexpr size_t kInsertionMovesPerItem = 8;

void Renderer::OnEnable() { scene().Get<RenderSystem>().Add(*this); }
void Renderer::OnDisable() { scene().Get<RenderSystem>().Remove(*this); }
void CameraComponent::OnEnable() {
  stale_ = true;  // what it drew before it was disabled is out of date
  scene().Get<RenderSystem>().Add(*this);
}
void CameraComponent::OnDisable() { scene().Get<RenderSystem>().Remove(*this); }

float SpriteRenderer::Radius() const { return sprite ? glm::length(sprite->WorldSize()) : 0; }

float TextRenderer::Radius() const {
  Vec2 size = layout_.size() / (kPixelsPerUnit * rasterScale_);
  // Before the first shaping the size is unknown: never cull it then.
  return layout_.shapeCount() == 0 ? INFINITY : glm::length(size);
}

const TextLayout& TextRenderer::Layout(Font& font) {
  TextSettings raster = settings;
  raster.size = ClampFontSize(static_cast<int>(std::lround(ClampFontSize(settings.size) * rasterScale_)));
  raster.wrapWidth = settings.wrapWidth * rasterScale_;
  layout_.Set(font, text, raster);
  return layout_;
}

RenderSystem::RenderSystem(Scene& scene) : scene_(scene) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::Attach(Batcher* batcher, Font* font) {
  batcher_ = batcher;
  font_ = font;
}

void RenderSystem::Add(Renderer& r) {
  auto at =
      std::upper_bound(renderers_.begin(), renderers_.end(), r.creationIndex(),
                       [](uint64_t index, const Entry& e) { return index < e.renderer->creationIndex(); });
  renderers_.insert(at, Entry{&r, &r.gameObject(), {}, kNoVersion});
}

void RenderSystem::Remove(Renderer& r) {
  std::erase_if(renderers_, [&r](const Entry& e) { return e.renderer == &r; });
}
void RenderSystem::Add(CameraComponent& c) { InsertByCreation(cameras_, c); }
void RenderSystem::Remove(CameraComponent& c) {
  Erase(cameras_, c);
  std::erase_if(passes_, [&c](const Pass& p) { return p.camera == &c; });
}

bool CameraComponent::PrepareTarget(const Batcher& batcher) {
  if (targetSize.x <= 0 || targetSize.y <= 0) return true;  // the window, or a target set by hand
  if (ownTarget_ && ownTarget_->size() == targetSize) {
    camera.target = ownTarget_.get();
    return true;
  }
  if (targetSize == refused_) return false;
  std::string error;
  std::unique_ptr<RenderTarget> made = batcher.CreateTarget(targetSize, error);
  if (!made) {
    spdlog::warn("camera '{}' draws nothing: {}", gameObject().name(), error);
    refused_ = targetSize;
    return false;
  }
  stale_ = true;
  // In place: a draw list made this frame may hold the old one's sprite.
  if (ownTarget_) {
    *ownTarget_ = std::move(*made);
  } else {
    ownTarget_ = std::move(made);
  }
  camera.target = ownTarget_.get();
  return true;
}

bool CameraComponent::TakesPass() {
  const bool ownTexture = targetSize.x > 0 && targetSize.y > 0 && ownTarget_;
  if (!ownTexture || redrawEvery <= 1 || stale_ || ++passedOver_ >= redrawEvery) {
    stale_ = false;
    passedOver_ = 0;
    return true;
  }
  return false;
}

RenderSystem::Pass& RenderSystem::PassOf(const CameraComponent& camera) {
  for (Pass& p : passes_) {
    if (p.camera == &camera) return p;
  }
  Pass& made = passes_.emplace_back();
  made.camera = &camera;
  return made;
}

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
  if (!component.PrepareTarget(*batcher_) || !component.TakesPass()) return;
  Camera& camera = component.camera;
  camera.position = Vec2(component.transform().position());
  camera.viewport = camera.target ? camera.target->size() : windowPixels;
  batcher_->Begin(camera.ViewProjection(), camera.viewport, camera.target ? camera.target->framebuffer() : 0);
  if (component.clear) batcher_->Clear(component.clearColor);
  batcher_->SetLight(light.color);
  batcher_->SetPalette(paletteStrip);
  Pass& pass = PassOf(component);
  Collect(component, pass);
  SortItems(pass);
  const RenderContext context{*batcher_, font_, camera};
  const std::vector<Item>& items = pass.items;
  const std::vector<uint32_t>& order = pass.order;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i + kPrefetchAhead < order.size())
      Prefetch(items[order[i + kPrefetchAhead]].renderer, kRendererLines);
    const Item& item = items[order[i]];
    item.renderer->Render(context, item.transform);
    // A finished layer goes to the driver, which starts on it (the ground under everything is most of
    // a frame's pixels) while the layers above are still being made.
    if (i + 1 < order.size() && items[order[i + 1]].keys[0].layer != item.keys[0].layer)
      batcher_->SubmitAtNextChange();
  }
  batcher_->End();
}

void RenderSystem::SortItems(Pass& pass) {
  const std::vector<Item>& items = pass.items;
  std::vector<uint32_t>& order = pass.order;
  auto before = [&items](uint32_t a, uint32_t b) { return items[a] < items[b]; };
  // Last pass's order, carried over to this pass's items. Both lists run in creation order, so one
  // walk pairs them; items gone since drop out, and the new ones are set aside.
  std::vector<uint64_t>& last = pass.lastCollected;
  std::vector<uint32_t>& now = pass.now;
  std::vector<uint32_t>& fresh = pass.fresh;
  std::vector<uint32_t>& carried = pass.carried;
  constexpr uint32_t kGone = ~uint32_t{0};
  now.assign(last.size(), kGone);
  fresh.clear();
  for (size_t i = 0, j = 0; i < items.size(); ++i) {
    const uint64_t index = items[i].renderer->creationIndex();
    while (j < last.size() && last[j] < index) ++j;
    if (j < last.size() && last[j] == index) {
      now[j] = static_cast<uint32_t>(i);
    } else {
      fresh.push_back(static_cast<uint32_t>(i));
    }
  }
  carried.clear();
  for (uint32_t old : order) {
    if (old < now.size() && now[old] != kGone) carried.push_back(now[old]);
  }
  last.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) last[i] = items[i].renderer->creationIndex();
  // The carried items are nearly in order: an insertion sort from there does little work, and gives up
  // to a full sort when too much has moved. The few new ones are sorted apart and merged in.
  const size_t budget = kInsertionMovesPerItem * items.size();
  size_t moves = 0;
  for (size_t i = 1; i < carried.size() && moves <= budget; ++i) {
    uint32_t item = carried[i];
    size_t j = i;
    for (; j > 0 && before(item, carried[j - 1]) && moves <= budget; --j, ++moves)
      carried[j] = carried[j - 1];
    carried[j] = item;
  }
  if (moves <= budget && fresh.size() <= items.size() / 2) {
    std::sort(fresh.begin(), fresh.end(), before);
    order.resize(items.size());
    std::merge(carried.begin(), carried.end(), fresh.begin(), fresh.end(), order.begin(), before);
    return;
  }
  std::vector<Ranked>& ranked = pass.ranked;
  ranked.resize(items.size());
  for (uint32_t i = 0; i < ranked.size(); ++i) ranked[i] = {items[i].lead, i};
  std::sort(ranked.begin(), ranked.end(), [&items](const Ranked& a, const Ranked& b) {
    return a.lead != b.lead ? a.lead < b.lead : items[a.item] < items[b.item];
  });
  order.resize(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = ranked[i].item;
}

void SortingGroup::Awake() {
  if (auto* render = scene().Find<RenderSystem>()) render->GroupsChanged();
}
void SortingGroup::OnDestroy() {
  if (auto* render = scene().Find<RenderSystem>()) render->GroupsChanged();
}

// Both counters only grow, so their sum changes whenever either does.
uint64_t RenderSystem::treeVersion() const { return scene_.hierarchyVersion() + groupsVersion_; }

void RenderSystem::FindGroups(Entry& entry) const {
  entry.groups.clear();
  for (Transform* t = &entry.renderer->transform(); t; t = t->parent()) {
    // A group yet to wake counts from its Awake on; only an awake one tells of its end.
    auto* g = t->gameObject().GetComponent<SortingGroup>();
    if (g && g->awake()) entry.groups.push_back(g);
  }
  entry.version = treeVersion();
}

void RenderSystem::Collect(const CameraComponent& component, Pass& pass) {
  std::vector<Item>& items = pass.items;
  const Camera& camera = component.camera;
  Vec2 low = camera.VisibleMin(), high = camera.VisibleMax();
  items.clear();
  for (size_t i = 0; i < renderers_.size(); ++i) {
    if (i + kPrefetchAhead < renderers_.size()) {
      Prefetch(renderers_[i + kPrefetchAhead].renderer, kRendererLines);
      Prefetch(renderers_[i + kPrefetchAhead].object, kObjectLines);
    }
    Entry& entry = renderers_[i];
    Renderer* r = entry.renderer;
    GameObject& object = *entry.object;
    if (!camera.Sees(object.layer()) || !object.shownInHierarchy() || r->Blank()) continue;
    const glm::mat3 world = To2D(r->transform().localToWorld());
    Vec2 centre(world[2]);
    float reach = r->Radius() * LargestScale(world);
    if (centre.x + reach < low.x || centre.x - reach > high.x || centre.y + reach < low.y ||
        centre.y - reach > high.y)
      continue;
    if (entry.version != treeVersion()) FindGroups(entry);
    // The active groups above the renderer, innermost first; past the deepest the outermost stays last.
    std::array<const SortingGroup*, kMaxSortDepth - 1> chain;
    size_t groups = 0;
    for (const SortingGroup* g : entry.groups) {
      if (!g->isActiveAndEnabled()) continue;
      if (groups < chain.size()) ++groups;
      chain[groups - 1] = g;
    }
    // Written in place, outermost group first and the renderer last.
    Item& item = items.emplace_back();
    item.renderer = r;
    item.transform = world;
    for (size_t k = 0; k < groups; ++k) {
      const SortingGroup& g = *chain[groups - 1 - k];
      item.keys[k] = {g.sortingLayer, g.orderInLayer, g.creationIndex()};
    }
    item.keys[groups] = {r->sortingLayer, r->orderInLayer, r->creationIndex()};
    item.depth = groups + 1;
    item.lead = Packed(item.keys[0]);
  }
}

void SpriteRenderer::Render(const RenderContext& context, const glm::mat3& world) {
  if (!sprite) return;
  const Material& m = sharedMaterial ? *sharedMaterial : lit ? kLitMaterial : kDefaultMaterial;
  context.batcher.SetShader(m.shader);
  context.batcher.SetBlend(m.blend);
  context.batcher.SetMaterialParams(m.params);
  Vec4 floats = materialFloats;
  floats.w = m.palette ? 1.f : m.ignoresLight ? kUnlitMaterialFloat : 0.f;
  context.batcher.Draw(*sprite, world, color, floats, flipX, flipY);
}

void TextRenderer::Render(const RenderContext& context, const glm::mat3& world) {
  if (!context.font) return;
  // Screen pixels per art pixel at this object's size: the glyphs are rasterised that much larger (in
  // whole font pixels) and drawn that much smaller, so a magnified world text stays sharp.
  const float objectScale = std::sqrt(std::abs(world[0][0] * world[1][1] - world[0][1] * world[1][0]));
  const float density = context.camera.PixelsPerUnit() * objectScale / kPixelsPerUnit;
  const int base = ClampFontSize(settings.size);
  const int raster = std::isfinite(density) && density > 1
                         ? ClampFontSize(static_cast<int>(std::lround(base * density)))
                         : base;
  rasterScale_ = static_cast<float>(raster) / static_cast<float>(base);
  const TextLayout& layout = Layout(*context.font);
  context.batcher.SetShader(kDefaultMaterial.shader);
  context.batcher.SetBlend(BlendMode::kAlpha);
  context.batcher.SetMaterialParams(kDefaultMaterial.params);
  // Layout pixels (y down) to the object's space, the box centred on the object.
  const float unit = 1 / (kPixelsPerUnit * rasterScale_);
  glm::mat3 pixels(1);
  pixels[0] = Vec3(unit, 0, 0);
  pixels[1] = Vec3(0, -unit, 0);
  pixels[2] = Vec3(-layout.size().x / 2 * unit, layout.size().y / 2 * unit, 1);
  glm::mat3 placed = world * pixels;
  if (rasterScale_ > 1) {
    // Texels meet screen pixels only if the box's corner sits on one: move it to the nearest.
    const Camera& camera = context.camera;
    const Vec2 corner(placed[2]);
    const Vec2 screen = camera.WorldToScreen(corner);
    const Vec2 snapped = camera.ScreenToWorld({std::round(screen.x), std::round(screen.y)});
    if (std::isfinite(snapped.x) && std::isfinite(snapped.y)) placed[2] = Vec3(snapped, 1);
  }
  // A fade may run past its end (below 0, or above 1 from a bad value): it is clamped only as drawn.
  const float shown = std::isfinite(alpha) ? std::clamp(alpha, 0.f, 1.f) : 0.f;
  DrawText(context.batcher, *context.font, layout, placed, Color{1, 1, 1, shown},
           Vec4(0, 0, 0, kUnlitMaterialFloat), enableVertexGradient ? &colorGradient : nullptr);
}

}  // namespace ambrel
