// A window laid out by Column, Row and Grid at UI scale 1 and 2, and the hit test finding its buttons.
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "tests/engine/ui/ui_stage.h"

namespace ambrel {
namespace {

// Title, a row of three buttons and a grid of eight cells in a 300 x 200 window.
void BuildBagWindow(UIStage& ui) {
  GameObject& window = ui.MakePanel("Bag", nullptr, {300, 200});
  auto& column = window.AddComponent<Column>();
  column.padding = {10, 10, 10, 10};
  column.spacing = 5;
  GameObject& title = ui.Make("Title", &window);
  title.AddComponent<Text>().text = "Bag";
  title.AddComponent<LayoutElement>().preferredHeight = 20;
  GameObject& buttons = ui.Make("Buttons", &window);
  buttons.AddComponent<LayoutElement>().preferredHeight = 30;
  buttons.AddComponent<Row>().spacing = 4;
  for (const char* name : {"Sort", "Split", "Drop"}) ui.MakeButton(name, &buttons, {60, 10});
  GameObject& cells = ui.Make("Cells", &window);
  auto& grid = cells.AddComponent<Grid>();
  grid.cellSize = {40, 40};
  grid.spacing = {2, 2};
  grid.columns = 4;
  for (int i = 0; i < 8; ++i) ui.MakeButton(std::to_string(i), &cells);
}

class BagWindow : public testing::TestWithParam<float> {};

TEST_P(BagWindow, LaysOutInCanvasUnitsAndTheHitTestFindsEachButton) {
  UIStage ui(GetParam());
  BuildBagWindow(ui);
  ui.Frame();

  // The canvas is the screen divided by the UI scale; the centred window keeps its logical size.
  const Rect& window = ui.RectOf("Bag").rect();
  EXPECT_EQ(ui.canvas->scaleFactor(), GetParam());
  EXPECT_EQ(window, (Rect{640 / GetParam() - 150, 360 / GetParam() - 100, 300, 200}));

  struct Expect {
    const char* path;
    Rect fromWindowCorner;
  };
  for (const Expect& e :
       {Expect{"Bag/Title", {10, 170, 280, 20}}, Expect{"Bag/Buttons", {10, 135, 280, 30}},
        Expect{"Bag/Buttons/Split", {74, 135, 60, 30}}, Expect{"Bag/Buttons/Drop", {138, 135, 60, 30}},
        Expect{"Bag/Cells", {10, 48, 280, 82}}, Expect{"Bag/Cells/0", {10, 90, 40, 40}},
        Expect{"Bag/Cells/5", {52, 48, 40, 40}}}) {
    Rect r = ui.RectOf(e.path).rect();
    EXPECT_EQ((Rect{r.x - window.x, r.y - window.y, r.w, r.h}), e.fromWindowCorner) << e.path;
  }

  // Clicking where each button is drawn fires that button and no other.
  std::vector<std::string> clicked;
  for (const char* path : {"Bag/Buttons/Sort", "Bag/Buttons/Split", "Bag/Buttons/Drop", "Bag/Cells/5"}) {
    ui.RectOf(path).GetComponent<Button>()->onClick.Connect(ui.root, [&, path] { clicked.push_back(path); });
  }
  ui.Click("Bag/Buttons/Drop");
  ui.Click("Bag/Cells/5");
  ui.Click("Bag/Buttons/Split");
  EXPECT_EQ(clicked, (std::vector<std::string>{"Bag/Buttons/Drop", "Bag/Cells/5", "Bag/Buttons/Split"}));

  // The gap between two buttons belongs to the window's panel: over the UI, but no button.
  Vec2 gap = ui.canvas->CanvasToScreen({window.x + 72, window.y + 150});
  ui.ClickAt(gap);
  EXPECT_EQ(clicked.size(), 3u);
  EXPECT_EQ(ui.events().Raycast(gap), ui.scene.FindObject("Canvas/Bag"));
  EXPECT_EQ(ui.events().Raycast({2, 2}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(UIScale, BagWindow, testing::Values(1.f, 2.f));

TEST(Layout, RunsOnlyWhenSomethingItDependsOnChanged) {
  UIStage ui;
  BuildBagWindow(ui);
  GameObject& bag = *ui.scene.FindObject("Canvas/Bag");
  auto& column = *bag.GetComponent<Column>();
  auto& row = *ui.RectOf("Bag/Buttons").GetComponent<Row>();
  auto& title = *ui.RectOf("Bag/Title").GetComponent<Text>();
  ui.Frame();
  int columnRuns = column.layoutCount(), rowRuns = row.layoutCount(), shapes = title.shapeCount();
  ASSERT_GT(columnRuns, 0);

  // A controller that states every frame what it shows does no layout and no shaping.
  for (int i = 0; i < 3; ++i) {
    title.text = "Bag";
    title.fontSize = 14;
    column.spacing = 5;
    bag.GetComponent<RectTransform>()->sizeDelta = {300, 200};
    ui.Frame();
  }
  EXPECT_EQ(column.layoutCount(), columnRuns);
  EXPECT_EQ(row.layoutCount(), rowRuns);
  EXPECT_EQ(title.shapeCount(), shapes);

  // Moving the window changes no size: nothing inside is laid out again.
  bag.GetComponent<RectTransform>()->anchoredPosition = {50, 0};
  ui.Frame();
  EXPECT_EQ(column.layoutCount(), columnRuns);
  EXPECT_EQ(ui.RectOf("Bag/Buttons/Sort").rect().x, 640 - 150 + 50 + 10);

  // A wider window lays out the column and the row that it stretches, and shapes nothing.
  bag.GetComponent<RectTransform>()->sizeDelta = {320, 200};
  title.text = "Bag (8)";
  ui.Frame();
  EXPECT_EQ(column.layoutCount(), columnRuns + 1);
  EXPECT_EQ(row.layoutCount(), rowRuns + 1);
  EXPECT_EQ(title.shapeCount(), shapes + 1);
}

TEST(CanvasScaler, FitsTheReferenceByWidthOrHeightTimesTheUIScale) {
  struct Case {
    Vec2 screen;
    float match, uiScale, scale;
  };
  CanvasScaler scaler;
  scaler.referenceResolution = {1280, 720};
  for (const Case& c :
       {Case{{1280, 720}, 0.5f, 1, 1}, Case{{2560, 1440}, 0.5f, 1, 2}, Case{{1280, 720}, 0.5f, 2, 2},
        Case{{2560, 720}, 0, 1, 2}, Case{{2560, 720}, 1, 1, 1}, Case{{2560, 720}, 0.5f, 1, std::sqrt(2.f)}}) {
    scaler.match = c.match;
    EXPECT_FLOAT_EQ(scaler.ScaleFor(c.screen, c.uiScale), c.scale) << c.screen.x << "x" << c.screen.y;
  }
}

TEST(Screen, IsPortraitWhenTallerThanWideAndSafeEverywhereOnTheDesktop) {
  Screen screen;
  screen.SetPixelSize({720, 1280});
  EXPECT_EQ(screen.orientation(), Orientation::Portrait);
  EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 720, 1280}));
  screen.SetPixelSize({0, 0});  // a minimised window keeps the last size
  screen.SetPixelSize({1280, 1280});
  EXPECT_EQ(screen.orientation(), Orientation::Landscape);
}

}  // namespace
}  // namespace ambrel
