// Item cells and the item grid in a window, through the real hit test: a bag's replicated slots paged
// into cells, a click naming the slot, and a drag from one cell onto another moving what it holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/instantiate.h"
#include "engine/ui/window_frame.h"
#include "game/common/name_key.h"
#include "game/items/item_cell.h"
#include "replication/net/network_behaviour.h"
#include "tests/engine/ui/kit_stage.h"
#include "tests/game/shipped_content.h"

namespace ambrel {
namespace {

/// A bag of slots, as a player's inventory holds them.
class Bag : public NetworkBehaviour {
 public:
  SyncList<ItemSlot> slots{this};
};

/// The window's controller, as a feature writes one: it remembers the slot clicked, and asks for
/// a move (here it makes it, as the server would).
struct UIBag : Component {
  int selected = -1;
  void Select(int index) { selected = index; }
  void Awake() override {
    GetComponent<UIItemGrid>()->onMove.Connect(this, [this](int from, int to) { Move(from, to); });
  }
  void Move(int from, int to) {
    Bag& bag = *scene().FindObject("Bag")->GetComponent<Bag>();
    ItemSlot a = bag.slots[size_t(from)], b = bag.slots[size_t(to)];
    bag.slots.Set(size_t(from), b);
    bag.slots.Set(size_t(to), a);
  }
};
BOOST_DESCRIBE_STRUCT(UIBag, (), (Select))

std::string Shipped(const std::string& file) {
  std::ifstream in(std::string(AMBREL_SOURCE_DIR) + "/content/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::map<std::string, std::string> kBag = {
    {"windows/items/item_cell.xml", Shipped("windows/items/item_cell.xml")},
    {"windows/bag.xml", R"(<Window name="Bag" title="Bag">
  <Include file="windows/kit/styles.xml"/>
  <Skin style="window"/>
  <Rect sizeDelta="200,150"/>
  <UIBag/>
  <Object template="@windows/kit/title_bar"/>
  <UIItemGrid cells="Cells" cellPrefab="@windows/items/item_cell" pager="Pager" pageSize="8" onCellClick="UIBag.Select"/>
  <Grid name="Cells" cellSize="40,40" spacing="4,4" columns="4" padding="6">
    <Rect anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" anchoredPosition="0,-28" sizeDelta="0,90"/>
  </Grid>
  <Object template="@windows/kit/pager" name="Pager"><Rect anchorMin="0.5,0" anchorMax="0.5,0" pivot="0.5,0" anchoredPosition="0,4"/></Object>
</Window>)"}};

void RegisterBag(ContentRegistry& r) {
  RegisterItemWidgets(r);
  r.RegisterComponent<UIBag>("UIBag");
}

ItemSlot Slot(const char* name, int amount, uint8_t rarety = 0) {
  Item item = Item::From(testing::UseShippedContent().GetItem(GetStableHashCode(name)));
  item.rarety = rarety;
  return {item, amount};
}

TEST(ItemGrid, PagesABagIntoCellsAndADragMovesWhatACellHolds) {
  for (float scale : {1.f, 2.f}) {
    KitStage ui(kBag, scale, {1280, 720}, &RegisterBag);
    Bag& bag = ui.scene.CreateObject("Bag").AddComponent<Bag>();
    for (int i = 0; i < 10; ++i) bag.slots.Add(ItemSlot{});
    bag.slots.Set(0, Slot("Iron Ore", 5));
    bag.slots.Set(2, Slot("Copper Ore", 1, 3));
    bag.slots.Set(9, Slot("Oak Log", 12));
    WindowFrame& window = ui.windows().Open("@windows/bag");
    window.GetComponent<UIItemGrid>()->Show(&bag.slots, &bag);
    ui.Frame();
    ui.Frame();  // the cells made in the last frame are laid out

    auto text = [&](const std::string& path) { return ui.RectOf("Bag/" + path).GetComponent<Text>()->text; };
    EXPECT_EQ(text("Cells/0/Amount"), "5") << scale;
    EXPECT_EQ(text("Cells/2/Amount"), "") << "a single item shows no amount";
    EXPECT_TRUE(ui.RectOf("Bag/Cells/0/Icon").gameObject().activeSelf());
    EXPECT_FALSE(ui.RectOf("Bag/Cells/1/Icon").gameObject().activeSelf()) << "an empty slot";
    EXPECT_EQ(ui.RectOf("Bag/Cells/2").GetComponent<UIImage>()->color, kRaretyEpique.To32()) << "its rarity";
    EXPECT_EQ(text("Pager/Page"), "page 1/2");

    // A click names the slot to the method the window's file binds.
    ui.Click("Bag/Cells/2");
    EXPECT_EQ(ui.RectOf("Bag").GetComponent<UIBag>()->selected, 2) << scale;

    // Dragged onto the fourth cell, the ore moves there; the cell it left is empty.
    ui.Drag(ui.PixelsOf("Bag/Cells/0"), ui.PixelsOf("Bag/Cells/3"));
    ui.Frame();
    EXPECT_EQ(bag.slots[3].amount, 5) << scale;
    EXPECT_EQ(bag.slots[0].amount, 0);
    EXPECT_EQ(text("Cells/3/Amount"), "5");
    EXPECT_EQ(text("Cells/0/Amount"), "");
    EXPECT_EQ(ui.RectOf("Bag/Cells/0/Icon").anchoredPosition, Vec2(0, 0)) << "the dragged icon went home";

    // The second page shows the last two slots in two cells.
    ui.Click("Bag/Pager/Next");
    ui.Frame();
    EXPECT_EQ(text("Pager/Page"), "page 2/2");
    EXPECT_EQ(ui.RectOf("Bag/Cells").transform().children().size(), 2u);
    EXPECT_EQ(text("Cells/1/Amount"), "12");
    ui.Click("Bag/Cells/1");
    EXPECT_EQ(ui.RectOf("Bag").GetComponent<UIBag>()->selected, 9) << "the slot's index in the bag";

    // A key this client has no item for (from a newer server) shows an empty cell, and the bag
    // still shows the rest.
    bag.slots.Set(8, ItemSlot{Item{.hash = 12345}, 3});
    ui.Frame();
    EXPECT_EQ(text("Cells/0/Amount"), "") << scale;
    EXPECT_FALSE(ui.RectOf("Bag/Cells/0/Icon").gameObject().activeSelf());
    EXPECT_EQ(text("Cells/1/Amount"), "12");

    // The bag goes: the grid lets go of it.
    ui.scene.Destroy(bag.gameObject());
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(ui.RectOf("Bag/Cells").transform().children().size(), 0u);
  }
}

}  // namespace
}  // namespace ambrel
