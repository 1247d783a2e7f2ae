// Every widget of the window kit in one window, at UI scale 1 and 2: each one used through the hit
// test, every label whole inside its box with the real font, and the window drawn offscreen (set
// AMBREL_SCREENSHOT_DIR to keep the frames as PPM pictures).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/batcher.h"
#include "engine/render/font.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tabs.h"
#include "engine/ui/tooltip.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/window_frame.h"
#include "game/common/name_key.h"
#include "game/items/item_cell.h"
#include "replication/net/network_behaviour.h"
#include "tests/engine/render/offscreen.h"
#include "tests/engine/ui/kit_stage.h"
#include "tests/game/shipped_content.h"

namespace ambrel {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Bag : public NetworkBehaviour {
 public:
  SyncList<ItemSlot> slots{this};
};

/// The showcase's controller: a confirm before dropping, an amount before splitting, a selected cell.
struct UIKitShowcase : Component {
  int dropped = 0, split = 0, selected = -1;
  void Ask() {
    auto& dialog = *scene().Get<Windows>().Open("@windows/kit/confirm").GetComponent<ConfirmDialog>();
    dialog.Ask("Drop the iron ore?", [this] { ++dropped; });
  }
  void Split() {
    auto& dialog = *scene().Get<Windows>().Open("@windows/kit/amount").GetComponent<AmountDialog>();
    dialog.Ask("How many to split off?", 1, 4, 1, [this](int n) { split = n; });
  }
  void Select(int index) { selected = index; }
};
BOOST_DESCRIBE_STRUCT(UIKitShowcase, (), (Ask, Split, Select))

void RegisterShowcase(ContentRegistry& r) {
  RegisterItemWidgets(r);
  r.RegisterComponent<UIKitShowcase>("UIKitShowcase");
}

const std::map<std::string, std::string> kFiles = {
    {"windows/items/item_cell.xml", Read(AMBREL_SOURCE_DIR "/content/windows/items/item_cell.xml")},
    {"windows/kit_window.xml", Read(AMBREL_SOURCE_DIR "/tests/game/items/kit_window.xml")},
};

ItemSlot Slot(const char* name, int amount, uint8_t rarety = 0) {
  Item item = Item::From(testing::UseShippedContent().GetItem(GetStableHashCode(name)));
  item.rarety = rarety;
  return {item, amount};
}

/// Every shown label's text fits its box: nothing is cut off.
void ExpectWholeLabels(KitStage& ui, float scale) {
  ui.events().RefreshCanvases();
  for (Text* t : ui.root->GetComponentsInChildren<Text>()) {
    if (t->text.empty()) continue;
    const Rect box = t->GetComponent<RectTransform>()->rect();
    const Vec2 size = t->shaped().size;
    EXPECT_LE(size.x, box.w + 0.5f) << scale << " '" << t->text << "' is wider than its box";
    EXPECT_LE(size.y, box.h + 0.5f) << scale << " '" << t->text << "' is taller than its box";
  }
}

void SavePicture(const std::vector<uint8_t>& rgba, glm::ivec2 size, const std::string& name) {
  const char* dir = std::getenv("AMBREL_SCREENSHOT_DIR");
  if (!dir) return;
  std::ofstream out(std::string(dir) + "/" + name + ".ppm", std::ios::binary);
  out << "P6\n" << size.x << " " << size.y << "\n255\n";
  for (size_t i = 0; i < rgba.size(); i += 4) out.write(reinterpret_cast<const char*>(&rgba[i]), 3);
}

TEST(WindowKit, EveryWidgetAnswersThroughTheHitTestAtScaleOneAndTwo) {
  const glm::ivec2 canvasSize{640, 480};
  for (int scale : {1, 2}) {
    const glm::ivec2 screen = canvasSize * scale;
    auto window = testing::OpenOffscreen(screen.x, screen.y);
    ASSERT_TRUE(window);
    std::string error;
    auto batcher = Batcher::CreateGl(error);
    ASSERT_TRUE(batcher) << error;
    auto font = Font::OpenDefault(error);
    ASSERT_TRUE(font) << error;

    KitStage ui(kFiles, float(scale), Vec2(screen), &RegisterShowcase);
    ui.root->GetComponent<CanvasScaler>()->referenceResolution = Vec2(screen);  // the UI scale alone scales
    ui.scene.Set<TextShaper>(std::make_unique<FontTextShaper>(*font));
    Bag& bag = ui.scene.CreateObject("Bag").AddComponent<Bag>();
    for (int i = 0; i < 14; ++i) bag.slots.Add(ItemSlot{});
    bag.slots.Set(0, Slot("Iron Ore", 5));
    bag.slots.Set(1, Slot("Copper Ore", 1, 2));
    bag.slots.Set(4, Slot("Oak Log", 20, 4));
    WindowFrame& kit = ui.windows().Open("@windows/kit_window");
    kit.GetComponent<UIItemGrid>()->Show(&bag.slots, &bag);
    auto& showcase = *kit.GetComponent<UIKitShowcase>();
    ui.Frame();
    ui.Frame();
    const std::string at = std::to_string(scale);
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFolder(AMBREL_SOURCE_DIR "/content/art", error)) << error;
    atlas.Upload();
    // The catalogue's pictures are stand-ins without pixels; the drawing shows the real art.
    const std::map<int, std::string> art = {
        {0, "items/iron_ore"}, {1, "items/copper_ore"}, {4, "items/oak_log"}};
    auto draw = [&](const std::string& name) {
      ui.events().RefreshCanvases();
      for (UIItemCell* cell : ui.root->GetComponentsInChildren<UIItemCell>()) {
        if (art.contains(cell->index) && bag.slots[size_t(cell->index)].amount > 0) {
          cell->icon->sprite = atlas.Find(art.at(cell->index));
        }
      }
      for (Canvas* c : ui.events().canvases()) c->BuildDrawList();
      batcher->Begin(glm::ortho(0.f, float(screen.x), float(screen.y), 0.f), window->PixelSize());
      batcher->Clear({0.1f, 0.16f, 0.12f, 1});
      batcher->End();
      UIBatchRenderer renderer(*batcher, font.get());
      RenderUI(ui.scene, renderer, window->PixelSize());
      SavePicture(window->ReadPixels(), window->PixelSize(), name);
    };

    auto rect = [&](const std::string& path) -> RectTransform& { return ui.RectOf("Kit/" + path); };

    // The confirm dialog: asked by a button, answered by another.
    ui.Click("Kit/Body/Actions/Ask");
    ui.Frame();
    draw("kit_confirm_x" + at);
    ui.Click("Confirm/Yes");
    EXPECT_EQ(showcase.dropped, 1) << at;
    // The amount dialog, bounded by what the stack holds.
    ui.Click("Kit/Body/Actions/Split");
    ui.Frame();
    draw("kit_amount_x" + at);
    const Rect bar = ui.RectOf("Amount/Slider").rect();
    ui.ClickAt(ui.canvas->CanvasToScreen({bar.right() - 0.5f, bar.center().y}));
    ui.Click("Amount/Confirm");
    EXPECT_EQ(showcase.split, 4) << at;

    ui.Click("Kit/Body/Actions/Sound");
    EXPECT_TRUE(rect("Body/Actions/Sound").GetComponent<Toggle>()->isOn) << at;
    EXPECT_TRUE(rect("Body/Actions/Sound/Tick").gameObject().activeSelf());
    const Rect volume = rect("Body/Values/Volume").rect();
    ui.ClickAt(ui.canvas->CanvasToScreen({volume.x + volume.w * 0.8f, volume.center().y}));
    EXPECT_EQ(rect("Body/Values/Volume").GetComponent<Slider>()->value, 8) << at;
    ui.Click("Kit/Body/Values/Speed");
    ui.Click("List/Item 1");
    EXPECT_EQ(rect("Body/Values/Speed").GetComponent<Dropdown>()->value, 1) << at;
    ui.Click("Kit/Body/Values/Name");
    ui.Type("Ann");
    EXPECT_EQ(rect("Body/Values/Name").GetComponent<InputField>()->text(), "Ann") << at;

    // The bag: a click names a slot, a drag asks for a move.
    ui.Click("Kit/Body/Pages/Bag/Cells/4");
    EXPECT_EQ(showcase.selected, 4) << at;
    const Vec2 from = ui.PixelsOf("Kit/Body/Pages/Bag/Cells/0");
    UIItemGrid& grid = *kit.GetComponent<UIItemGrid>();
    int moves = 0;
    grid.onMove.Connect(ui.root, [&](int a, int b) { moves += a == 0 && b == 3; });
    ui.Drag(from, ui.PixelsOf("Kit/Body/Pages/Bag/Cells/3"));
    EXPECT_EQ(moves, 1) << at;

    // The tooltip, after the pointer rests on the button.
    ui.MoveTo(ui.PixelsOf("Kit/Body/Actions/Ask"));
    for (int i = 0; i < 40; ++i) ui.Frame();
    Tooltip& tip = *rect("Body/Actions/Ask").GetComponent<Tooltip>();
    ASSERT_NE(tip.shown(), nullptr) << at;
    ExpectWholeLabels(ui, float(scale));

    // Drawn as it stands: the bag page with its items and the tooltip over the window.
    draw("kit_window_bag_x" + at);

    // The pager turns to the last two slots.
    ui.Click("Kit/Body/Pages/Bag/Pager/Next");
    ui.Frame();
    EXPECT_EQ(rect("Body/Pages/Bag/Pager/Page").GetComponent<Text>()->text, "page 2/2") << at;
    EXPECT_EQ(rect("Body/Pages/Bag/Cells").transform().children().size(), 2u) << at;

    // The scroll page: the wheel and the bar move the same view.
    ui.Click("Kit/Body/TabBar/ListTab");
    EXPECT_EQ(rect("Body/Tabs").GetComponent<Tabs>()->selected(), 1) << at;
    auto& view = *rect("Body/Pages/List/View").GetComponent<ScrollView>();
    ui.Wheel(ui.PixelsOf("Kit/Body/Pages/List/View"), -1);
    EXPECT_LT(view.verticalPosition(), 1) << at;
    const Rect track = rect("Body/Pages/List/Bar").rect();
    ui.ClickAt(ui.canvas->CanvasToScreen({track.center().x, track.bottom() + 1}));
    EXPECT_FLOAT_EQ(view.verticalPosition(), 0) << at;
    ExpectWholeLabels(ui, float(scale));
    draw("kit_window_list_x" + at);

    // The title bar drags the window; its close button closes it.
    const Rect before = ui.RectOf("Kit").rect();
    const Vec2 grip = ui.PixelsOf("Kit/TitleBar/Title");
    ui.Drag(grip, grip + Vec2(-30, 20) * float(scale));
    EXPECT_NEAR(ui.RectOf("Kit").rect().x - before.x, -30, 0.01) << at;
    ui.Click("Kit/TitleBar/Close");
    EXPECT_FALSE(ui.windows().anyOpen()) << at;
  }
}

}  // namespace
}  // namespace ambrel
