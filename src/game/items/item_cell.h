// What every item window draws its slots with: the item cell (icon, amount, rarity frame, cooldown
// shade; a drag source and a drop target) and the item grid, which pages a replicated list of slots
// into cells made from a template. They read slots and tell their window what the player did with a
// cell; they never change a slot and never send a command.
#pragma once

#include <boost/describe.hpp>

#include "engine/content/document.h"
#include "engine/scene/component.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/model/records.h"
#include "replication/sync/sync_list.h"

namespace ambrel {

class UIItemCell : public Component, public PointerClickHandler, public DragHandler, public DropHandler {
 public:
  Ref<UIImage> icon;
  Ref<Text> amount;
  Ref<UIImage> rarityFrame;
  /// A filled picture over the icon: the part of the cooldown still to run.
  Ref<UIImage> cooldown;
  /// The slot shown, as its index in the list; -1 when the cell shows none.
  int index = -1;
  /// Clicked with the left button: the cell's index.
  UIEvent<int> onClick;
  /// Another cell was dropped here: that cell's index (`dropSource()` says which cell it was).
  UIEvent<int> onDrop;

  /// Shows the slot: its item's picture, its amount above one, its rarity's frame. An empty slot or
  /// an item this client has no definition of shows an empty cell.
  void Show(const ItemSlot& slot);
  void Clear();
  /// The cooldown still to run, as a fraction of its length (0 hides the shade).
  void SetCooldown(float remaining);
  /// During onDrop, the cell dragged here.
  UIItemCell* dropSource() const { return dropSource_.get(); }

  void OnPointerClick(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  const std::any* payload() const override { return &payload_; }
  void OnDrop(const PointerEventData& e) override;

 private:
  std::any payload_;
  Vec2 iconHome_{0, 0};
  /// The last item key this client had no definition of, logged once rather than every frame.
  int32_t unknown_ = 0;
  Ref<UIItemCell> dropSource_;
};
BOOST_DESCRIBE_STRUCT(UIItemCell, (), (icon, amount, rarityFrame, cooldown, onClick, onDrop))

/// Pages a list of slots into cells: one cell per slot of the current page, made from `cellPrefab`
/// under `cells` (a Grid). With a pager a page holds `pageSize` cells (the pager's own size when 0);
/// without one every slot shows.
/// It restates the page every frame, so a change of the list shows without being announced.
class UIItemGrid : public Component {
 public:
  Ref<GameObject> cells;
  const ContentTemplate* cellPrefab = nullptr;
  Ref<Pager> pager;
  int pageSize = 0;
  /// A cell was clicked: the slot's index in the list.
  UIEvent<int> onCellClick;
  /// A cell of this grid was dropped on another: (from, to) as indexes in the list.
  UIEvent<int, int> onMove;

  /// Shows `list` of the component `owner` (the grid lets go of it when the owner is destroyed);
  /// null shows nothing.
  void Show(const SyncList<ItemSlot>* list, const Component* owner);
  /// The cell showing the list's slot `index` on this page, or null.
  UIItemCell* CellFor(int index) const;

  void LateUpdate() override;

 private:
  void Resize(int count);
  const SyncList<ItemSlot>* list_ = nullptr;
  Ref<Component> owner_;
  std::vector<Ref<UIItemCell>> made_;
};
BOOST_DESCRIBE_STRUCT(UIItemGrid, (), (cells, cellPrefab, pager, pageSize, onCellClick, onMove))

class ContentRegistry;
/// The item widgets' elements: <UIItemCell> and <UIItemGrid>.
void RegisterItemWidgets(ContentRegistry& registry);

}  // namespace ambrel
