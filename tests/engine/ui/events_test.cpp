// Clicks, canvas groups, drags and drops through the event system and the real hit test.
#include <gtest/gtest.h>

#include <any>

#include "engine/platform/platform.h"
#include "engine/ui/cursor.h"
#include "engine/ui/drag.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/tabs.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/engine/ui/ui_stage.h"

namespace ambrel {
namespace {

TEST(Button, AClickFiresContentAndCodeListenersKeptApart) {
  UIStage ui;
  Button& ok = ui.MakeButton("Ok");
  int fromContent = 0, fromCode = 0;
  ok.onClick.content = [&] { ++fromContent; };  // as the window's file binds it
  ok.onClick.Connect(ui.root, [&] { ++fromCode; });
  ui.Click("Ok");
  EXPECT_EQ(fromContent, 1);
  EXPECT_EQ(fromCode, 1);

  // The right button is not a click.
  ui.ClickAt(ui.PixelsOf("Ok"), MouseButton::Right);
  EXPECT_EQ(fromContent, 1);

  // A controller dropping its own listeners leaves those of the content file.
  ok.onClick.ClearCodeListeners();
  ui.Click("Ok");
  EXPECT_EQ(fromContent, 2);
  EXPECT_EQ(fromCode, 1);

  // The pointer over it lights it up; pressing, sliding off and letting go elsewhere is no click.
  ui.MoveTo(ui.PixelsOf("Ok"));
  ui.Frame();
  EXPECT_EQ(ok.GetComponent<UIImage>()->tint(), ok.highlightedColor);
  ui.Press(ui.PixelsOf("Ok"));
  ui.MoveTo({5, 5});
  ui.Release({5, 5});
  EXPECT_EQ(fromContent, 2);
  EXPECT_FALSE(ok.pressed());
}

TEST(CanvasGroup, DecidesWhetherItsButtonsTakeOrLetThroughTheClick) {
  struct Case {
    bool interactable, blocksRaycasts;
    int front, back;  // clicks each button receives
    bool overUI;
  };
  for (const Case& c : {Case{true, true, 1, 0, true}, Case{false, true, 0, 0, true},
                        Case{true, false, 0, 1, true}, Case{false, false, 0, 1, true}}) {
    UIStage ui;
    Button& back = ui.MakeButton("Back", nullptr, {200, 200});
    GameObject& popup = ui.Make("Popup");
    auto& group = popup.AddComponent<CanvasGroup>();
    group.interactable = c.interactable;
    group.blocksRaycasts = c.blocksRaycasts;
    Button& front = ui.MakeButton("Front", &popup);
    int frontClicks = 0, backClicks = 0;
    front.onClick.Connect(ui.root, [&] { ++frontClicks; });
    back.onClick.Connect(ui.root, [&] { ++backClicks; });

    ui.Click("Popup/Front");
    EXPECT_EQ(frontClicks, c.front) << c.interactable << c.blocksRaycasts;
    EXPECT_EQ(backClicks, c.back) << c.interactable << c.blocksRaycasts;
    EXPECT_EQ(ui.events().IsPointerOverUI(), c.overUI);
    EXPECT_EQ(front.IsInteractable(), c.interactable);
  }
}

TEST(Drag, MovesAWindowAndDropsAPayloadOnTheTargetUnderIt) {
  UIStage ui;
  GameObject& slot = ui.MakePanel("Slot", nullptr, {40, 40});
  slot.GetComponent<RectTransform>()->anchoredPosition = {200, 0};
  std::vector<int> dropped;
  slot.AddComponent<DropTarget>().onDrop.Connect(ui.root, [&](const PointerEventData& e) {
    if (e.payload) dropped.push_back(std::any_cast<int>(*e.payload));
  });
  GameObject& item = ui.MakePanel("Item", nullptr, {40, 40});
  auto& drag = item.AddComponent<Draggable>();
  drag.dragPayload = 7;

  // Dragged onto the slot, the item follows the pointer and the slot receives its payload,
  // although the item itself now lies on top of it.
  Vec2 from = ui.PixelsOf("Item"), to = ui.PixelsOf("Slot");
  ui.Drag(from, to);
  EXPECT_EQ(dropped, (std::vector<int>{7}));
  EXPECT_EQ(ui.RectOf("Item").rect(), ui.RectOf("Slot").rect());
  EXPECT_FALSE(drag.dragging());

  // A move shorter than the drag threshold is a click: nothing moves, nothing drops.
  ui.Drag(to, to + Vec2{2, 0});
  EXPECT_EQ(dropped.size(), 1u);
  EXPECT_EQ(ui.RectOf("Item").rect(), ui.RectOf("Slot").rect());
}

TEST(Toggle, AGroupKeepsExactlyOneOn) {
  UIStage ui;
  auto& group = ui.root->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    Toggle& t = ui.MakePanel("T" + std::to_string(i), nullptr, {50, 50}).AddComponent<Toggle>();
    t.GetComponent<RectTransform>()->anchoredPosition = {60.f * i, 0};
    t.checkmark = &ui.Make("Tick", &t.gameObject());
    t.SetGroup(&group);
    toggles.push_back(&t);
  }
  toggles[0]->SetIsOn(true);
  ui.Frame();
  ui.Click("T2");
  ui.Click("T2");  // clicking the one that is on leaves it on
  EXPECT_EQ((std::vector<bool>{toggles[0]->isOn, toggles[1]->isOn, toggles[2]->isOn}),
            (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(toggles[0]->checkmark->activeSelf());
  EXPECT_TRUE(toggles[2]->checkmark->activeSelf());
}

TEST(Slider, FollowsTheDragInWholeNumbersAndMovesItsFill) {
  UIStage ui;
  Slider& s = ui.MakePanel("Amount", nullptr, {200, 20}).AddComponent<Slider>();
  auto& fill = *ui.Make("Fill", &s.gameObject()).GetComponent<RectTransform>();
  fill.Stretch();
  s.fillRect = &fill;
  s.maxValue = 10;
  s.wholeNumbers = true;
  std::vector<float> seen;
  s.onValueChanged.Connect(ui.root, [&](float v) { seen.push_back(v); });

  ui.Frame();
  const Rect& r = ui.RectOf("Amount").rect();
  auto at = [&](float fraction) { return ui.canvas->CanvasToScreen({r.x + r.w * fraction, r.center().y}); };
  ui.Drag(at(0.5f), at(0.74f));
  EXPECT_EQ(s.value, 7);
  EXPECT_EQ(ui.RectOf("Amount/Fill").rect().w, 140);
  ui.Drag(at(0.7f), at(3));  // past the end stops at the maximum
  EXPECT_EQ(s.value, 10);
  s.SetValue(10);  // unchanged: no signal
  EXPECT_EQ(seen, (std::vector<float>{5, 6, 7, 10}));
}

TEST(Dropdown, OpensAListAndAPickedOptionClosesIt) {
  UIStage ui;
  Dropdown& d = ui.MakePanel("Quality", nullptr, {120, 24}).AddComponent<Dropdown>();
  d.captionText = &ui.Make("Caption", &d.gameObject()).AddComponent<Text>();
  d.options = {"Low", "Medium", "High"};
  ui.Click("Quality");
  ASSERT_TRUE(d.isOpen());
  ui.Click("List/Item 2");
  EXPECT_EQ(d.value, 2);
  ui.Frame();
  EXPECT_EQ(d.captionText->text, "High");
  EXPECT_FALSE(d.isOpen());

  // A press outside the open list closes it and chooses nothing.
  ui.Frame();
  ui.Click("Quality");
  ASSERT_TRUE(d.isOpen());
  ui.ClickAt({5, 5});
  EXPECT_FALSE(d.isOpen());
  EXPECT_EQ(d.value, 2);
}

TEST(Tabs, ShowOnePageAtATime) {
  UIStage ui;
  GameObject& window = ui.Make("Options", nullptr, {400, 300});
  GameObject& bar = ui.Make("Bar", &window, {400, 30});
  GameObject& pages = ui.Make("Pages", &window, {400, 270});
  for (int i = 0; i < 3; ++i) {
    ui.MakeButton("Tab" + std::to_string(i), &bar, {50, 30}).GetComponent<RectTransform>()->anchoredPosition =
        {60.f * i, 0};
    ui.Make("Page" + std::to_string(i), &pages);
  }
  auto& tabs = window.AddComponent<Tabs>();
  tabs.tabBar = &bar;
  tabs.pages = &pages;
  ui.Frame();
  ui.Click("Options/Bar/Tab1");
  EXPECT_EQ(tabs.selected(), 1);
  std::vector<bool> shown;
  for (int i = 0; i < 3; ++i)
    shown.push_back(ui.scene.FindObject("Canvas/Options/Pages/Page" + std::to_string(i))->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace ambrel

namespace ambrel {
namespace {

TEST(CustomCursor, FollowsThePointerOnlyWhileItHasASprite) {
  UIStage ui;
  GameObject& cursor = ui.MakePanel("Cursor", nullptr, {16, 16});
  cursor.AddComponent<CustomCursor>();
  Button& under = ui.MakeButton("Under", nullptr, {100, 100});
  int clicks = 0;
  under.onClick.Connect(ui.root, [&] { ++clicks; });
  ui.Frame();
  EXPECT_FALSE(cursor.shown());

  Sprite arrow{"arrow", 3, {}, {16, 16}};
  cursor.GetComponent<UIImage>()->sprite = &arrow;
  ui.MoveTo({650, 350});
  ui.Frame();
  EXPECT_TRUE(cursor.shown());
  // Its upper-left corner is the hot spot, and it never takes the click meant for what lies under it.
  EXPECT_EQ(ui.RectOf("Cursor").rect(), (Rect{650, 370 - 16, 16, 16}));
  ui.ClickAt({650, 350});
  EXPECT_EQ(clicks, 1);

  // A phone has no mouse pointer to replace.
  testing::TempDir home;
  ui.scene.Set(std::make_unique<Platform>(BuildKind::kAndroid, home.path()));
  ui.Frame();
  EXPECT_FALSE(cursor.shown());
}

}  // namespace
}  // namespace ambrel

namespace ambrel {
namespace {

TEST(Canvas, ACanvasOfHigherOrderInsideAnotherTakesTheClickFirst) {
  UIStage ui;
  GameObject& popup = ui.Make("Popup", nullptr, {200, 200});
  popup.GetComponent<RectTransform>()->Stretch();
  popup.AddComponent<Canvas>().sortOrder = 5;
  Button& confirm = ui.MakeButton("Confirm", &popup);
  Button& behind = ui.MakeButton("Behind");  // later in the outer canvas, but that canvas is lower
  int confirmed = 0, pressedBehind = 0;
  confirm.onClick.Connect(ui.root, [&] { ++confirmed; });
  behind.onClick.Connect(ui.root, [&] { ++pressedBehind; });
  ui.Click("Behind");
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(pressedBehind, 0);
  EXPECT_EQ(ui.events().canvases().back(), popup.GetComponent<Canvas>());
}

}  // namespace
}  // namespace ambrel
