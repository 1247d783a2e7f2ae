/*
 * Draws item slots as cells and turns clicks and drags on them into events carrying list indexes.
 * Each LateUpdate the grid asks the pager for the visible range, resizes its pool of cells, then
 * gives each cell its index and slot. A drag carries the source cell's index as payload; the
 * target cell emits onDrop, which the grid passes on as onMove when both cells are its own.
 */
#include "game/items/item_cell.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/prefabs.h"
#include "engine/content/registry.h"
#include "engine/scene/scene.h"
#include "game/model/catalogues.h"
#include "game/model/item_definitions.h"

namespace ambrel {

namespace {

// Common items have no frame colour of their own; their frame is the cell's plain edge.
constexpr Color32 kPlainFrame{70, 80, 92, 255};

void SetShown(const Ref<UIImage>& image, bool shown) {
  if (image && image->gameObject().activeSelf() != shown) image->gameObject().SetActive(shown);
}

}  // namespace

void UIItemCell::Show(const ItemSlot& slot) {
  const ScriptableItem* data = slot.amount > 0 ? Catalogues::Get().FindItem(slot.item.hash) : nullptr;
  // Remembers just the last unknown key, so the per-frame redraw logs it once; a different unknown
  // key logs again.
  if (!data && slot.amount > 0 && slot.item.hash != unknown_) {
    unknown_ = slot.item.hash;
    spdlog::warn("item cell {}: no item has the key {}; the cell shows empty", index, slot.item.hash);
  }
  if (!data) return Clear();
  if (icon) icon->sprite = data->image;
  SetShown(icon, data->image != nullptr);
  if (amount) amount->text = slot.amount > 1 ? std::to_string(slot.amount) : std::string();
  if (rarityFrame) rarityFrame->color = slot.item.rarety == 0 ? kPlainFrame : slot.getRaretyColor().To32();
}

void UIItemCell::Clear() {
  SetShown(icon, false);
  if (amount) amount->text.clear();
  if (rarityFrame) rarityFrame->color = kPlainFrame;
  SetCooldown(0);
}

void UIItemCell::SetCooldown(float remaining) {
  if (!cooldown) return;
  // The finite test comes first because clamp would let NaN through; 0.25 shades a quarter, and 3
  // is cut to 1.
  const float shade = std::isfinite(remaining) ? std::clamp(remaining, 0.f, 1.f) : 0.f;
  cooldown->fillAmount = shade;
  SetShown(cooldown, shade > 0);
}

void UIItemCell::OnPointerClick(const PointerEventData& e) {
  if (e.button == kClickButton && index >= 0) onClick.Emit(index);
}

void UIItemCell::OnBeginDrag(const PointerEventData& e) {
  payload_ = index;
  if (auto* rect = icon ? icon->GetComponent<RectTransform>() : nullptr) iconHome_ = rect->anchoredPosition;
}

void UIItemCell::OnDrag(const PointerEventData& e) {
  // The icon follows the pointer while the cell stays where it is.
  if (auto* rect = icon ? icon->GetComponent<RectTransform>() : nullptr) rect->anchoredPosition += e.delta;
}

void UIItemCell::OnEndDrag(const PointerEventData& e) {
  if (auto* rect = icon ? icon->GetComponent<RectTransform>() : nullptr) rect->anchoredPosition = iconHome_;
  // Once the payload is reset, the cast in OnDrop yields null and a drop is ignored, so OnDrop has
  // to run before this.
  payload_.reset();
}

void UIItemCell::OnDrop(const PointerEventData& e) {
  auto* source = e.dragged ? e.dragged->GetComponent<UIItemCell>() : nullptr;
  const int* from = e.payload ? std::any_cast<int>(e.payload) : nullptr;
  if (!source || !from || source == this || index < 0) return;
  // Set just for the duration of the emit, so handlers can tell which cell the index belongs to.
  dropSource_ = source;
  onDrop.Emit(*from);
  dropSource_ = nullptr;
}

void UIItemGrid::Show(const SyncList<ItemSlot>* list, const Component* owner) {
  list_ = list;
  owner_ = const_cast<Component*>(owner);
}

UIItemCell* UIItemGrid::CellFor(int index) const {
  for (const Ref<UIItemCell>& c : made_) {
    if (c && c->index == index) return c.get();
  }
  return nullptr;
}

void UIItemGrid::Resize(int count) {
  // Cells destroyed elsewhere go first, so the counts below are right and LateUpdate can
  // dereference the rest.
  std::erase_if(made_, [](const Ref<UIItemCell>& c) { return !c || c->destroyed(); });
  Prefabs* prefabs = scene().Find<Prefabs>();
  while (static_cast<int>(made_.size()) < count && prefabs && cellPrefab && cells) {
    GameObject& made = prefabs->Instantiate(*cellPrefab, &cells->transform());
    made.SetName(std::to_string(made_.size()));
    auto* cell = made.GetComponent<UIItemCell>();
    // A template without a UIItemCell would never fill the pool, so returning here keeps the loop
    // from running forever.
    if (!cell) {
      scene().Destroy(made);
      return;
    }
    cell->onClick.Connect(this, [this](int i) { onCellClick.Emit(i); });
    cell->onDrop.Connect(this, [this, cell = Ref<UIItemCell>(cell)](int from) {
      // Indexes from different grids overlap: slot 3 dragged from another window must not move
      // slot 3 here, so the source has to be this grid's own cell for that index. The target index
      // is read at drop time because paging changes it.
      if (cell && cell->dropSource() && CellFor(from) == cell->dropSource()) onMove.Emit(from, cell->index);
    });
    made_.push_back(cell);
  }
  while (static_cast<int>(made_.size()) > count) {
    scene().Destroy(made_.back()->gameObject());
    made_.pop_back();
  }
}

void UIItemGrid::LateUpdate() {
  // The list pointer is read only while its owner lives; otherwise the size is 0.
  const bool live = list_ && owner_;
  const int size = live ? static_cast<int>(list_->size()) : 0;
  int first = 0, shown = size;
  if (pager) {
    if (pageSize > 0) pager->pageSize = pageSize;
    pager->SetCount(size);
    first = pager->first();
    shown = pager->shownCount();
  }
  Resize(shown);
  // Runs over the cells that exist, as Resize may make fewer than asked. With first at 40, cell 2
  // shows slot 42.
  for (int i = 0; i < static_cast<int>(made_.size()); ++i) {
    UIItemCell& cell = *made_[i];
    cell.index = first + i;
    cell.Show((*list_)[static_cast<size_t>(first + i)]);
  }
}

void RegisterItemWidgets(ContentRegistry& registry) {
  registry.RegisterComponent<UIItemCell>("UIItemCell");
  registry.RegisterComponent<UIItemGrid>("UIItemGrid");
}

}  // namespace ambrel
