// The scene service that draws each frame: for every enabled camera, the shown, enabled renderers on
// the layers the camera sees, in draw order, through the batcher. Never changes a renderer and never
// presents the window (the loop does that).
#pragma once

#include <cstdint>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "engine/core/math.h"
#include "engine/render/light.h"

namespace ambrel {

class Batcher;
class CameraComponent;
class Font;
class GameObject;
class Renderer;
class Scene;
class SortingGroup;

class RenderSystem {
 public:
  explicit RenderSystem(Scene& scene);
  ~RenderSystem();

  /// What to draw with; until set, Render draws nothing. The font is needed only for text.
  void Attach(Batcher* batcher, Font* font);
  /// The batcher attached, or null.
  Batcher* batcher() const { return batcher_; }
  /// Draws every camera; cameras with no target draw into the window of `windowPixels`.
  void Render(glm::ivec2 windowPixels);

  GlobalLight light;
  /// Where palette-indexed sprites find their colour strip (Batcher::SetPalette); zero until placed.
  Vec4 paletteStrip{0, 0, 0, 0};
  /// Draw calls and quads of the last Render.
  int drawCalls() const { return drawCalls_; }
  int quadCount() const { return quadCount_; }

  void Add(Renderer& r);
  void Remove(Renderer& r);
  void Add(CameraComponent& c);
  void Remove(CameraComponent& c);
  /// A sorting group has come or is about to go: every renderer looks its groups up again.
  void GroupsChanged() { ++groupsVersion_; }

 private:
  struct Item;
  struct Ranked;
  /// A renderer and the sorting groups above it, innermost first, as of a version of the tree.
  struct Entry {
    Renderer* renderer;
    GameObject* object;  // the renderer's, for good
    // Held in place for the usual one or two, so that collecting reads no other allocation.
    boost::container::small_vector<SortingGroup*, 2> groups;
    uint64_t version;
  };
  /// What a camera's passes keep from one to the next, so that a steady view sorts little and
  /// allocates nothing; each camera has its own, or two cameras would undo each other's order.
  struct Pass {
    const CameraComponent* camera = nullptr;
    std::vector<Item> items;
    std::vector<uint32_t> order;          // items in draw order
    std::vector<uint64_t> lastCollected;  // the creation indices of last pass's items, to reuse its order
    // Room to carry last pass's order over: each old item's index now, and the new items.
    std::vector<uint32_t> now, fresh, carried;
    std::vector<Ranked> ranked;  // room for a full sort
  };
  void RenderCamera(CameraComponent& camera, glm::ivec2 windowPixels);
  Pass& PassOf(const CameraComponent& camera);
  void Collect(const CameraComponent& camera, Pass& pass);
  void FindGroups(Entry& entry) const;
  /// Changes with any object's parent and whenever a sorting group comes or goes.
  uint64_t treeVersion() const;
  void SortItems(Pass& pass);

  Scene& scene_;
  Batcher* batcher_ = nullptr;
  Font* font_ = nullptr;
  std::vector<Entry> renderers_;           // creation order
  std::vector<CameraComponent*> cameras_;  // creation order
  std::vector<Pass> passes_;               // one per camera, in the order they first drew
  uint64_t groupsVersion_ = 0;
  int drawCalls_ = 0;
  int quadCount_ = 0;
};

}  // namespace ambrel
