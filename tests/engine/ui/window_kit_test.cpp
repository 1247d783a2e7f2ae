// The window kit through the real hit test: windows opened once and stacked, Escape and modal
// dialogs, the title bar, tooltips, the pager, the amount dialog and the scroll bar.
#include <gtest/gtest.h>

#include "engine/content/error.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/pager.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tooltip.h"
#include "engine/ui/window_frame.h"
#include "tests/engine/ui/kit_stage.h"

namespace ambrel {
namespace {

/// A framed window with a title, a button that counts and a field, `offset` from the centre.
std::string Framed(const std::string& name, Vec2 offset) {
  // The name serves as title, object name and path prefix at once, so the tests reach widgets as
  // "A/Count" or "B/Field/Text". std::to_string writes the offset with six decimals, so -200 goes
  // in as "-200.000000". A textComponent path starts at the field's own name, not below it. Count
  // and Field sit low in the 240 x 160 frame to stay clear of the title bar.
  return "<Window name=\"" + name + "\" title=\"" + name + " window\">" +
         R"(<Include file="windows/kit/styles.xml"/>
  <Skin style="window"/>
  <Rect sizeDelta="240,160" anchoredPosition=")" +
         std::to_string(offset.x) + "," + std::to_string(offset.y) + R"("/>
  <Object template="@windows/kit/title_bar"/>
  <Button name="Count" style="button"><Rect anchoredPosition="0,-10" sizeDelta="80,24"/></Button>
  <InputField name="Field" style="field" textComponent="Field/Text">
    <Rect anchoredPosition="0,-50" sizeDelta="120,24"/>
    <Text name="Text" style="field-text"><Rect anchorMin="0,0" anchorMax="1,1" sizeDelta="0,0"/></Text>
  </InputField>
</Window>)";
}

// The offsets make neighbours overlap while the widgets under test stay uncovered. A spans x -320
// to -80, B -120 to 120 and C 80 to 320, but A's Count covers only -240 to -160 and B's Field -60
// to 60. Moving a window can put another one over a widget that a test clicks. Plain has a Panel
// as its root, for the case of a file that isn't a window.
const std::map<std::string, std::string> kWindows = {
    {"windows/a.xml", Framed("A", {-200, 0})},
    {"windows/b.xml", Framed("B", {0, 40})},
    {"windows/c.xml", Framed("C", {200, 80})},
    {"windows/plain.xml", R"(<Panel name="Plain"/>)"},
};

// The folder is listed at run time, so a file added to the kit is covered without touching this
// test. The stem drops ".xml" to form the reference that Instantiate expects.
TEST(WindowKit, EveryFileOfTheKitLoadsOnItsOwn) {
  KitStage ui({});
  for (const auto& entry : std::filesystem::directory_iterator(ui.files.paths.root / "windows/kit")) {
    const std::string reference = "@windows/kit/" + entry.path().stem().string();
    EXPECT_NO_THROW(ui.scene.Find<Prefabs>()->Instantiate(reference, &ui.root->transform())) << reference;
  }
}

TEST(Windows, EscapeClosesTheTopmostOfThreeWindowsAndAPressRaisesOne) {
  KitStage ui(kWindows);
  WindowFrame& a = ui.windows().Open("@windows/a");
  WindowFrame& b = ui.windows().Open("@windows/b");
  WindowFrame& c = ui.windows().Open("@windows/c");
  // The comparison is by address: a second Open has to hand back the same WindowFrame, not an
  // equal one.
  EXPECT_EQ(&ui.windows().Open("@windows/a"), &a) << "one instance per window";
  ui.windows().Open("@windows/c");  // back on top
  ui.Frame();
  EXPECT_EQ(ui.RectOf("A/TitleBar/Title").GetComponent<Text>()->text, "A window");

  ui.PressKey(KeyCode::Escape);
  EXPECT_FALSE(c.isActiveAndEnabled());
  EXPECT_TRUE(b.isActiveAndEnabled() && a.isActiveAndEnabled());

  // A press on the lowest window raises it: it is the one Escape closes next.
  ui.Click("A/Count");
  // C is closed by now, so the choice is between A and B.
  EXPECT_EQ(ui.windows().Topmost(), &a);
  // Raising moves the window to the end of the root's child list, so among n children its index is
  // n - 1. Closed windows still count, as closing leaves the object in place.
  EXPECT_EQ(a.transform().siblingIndex() + 1, static_cast<int>(ui.root->transform().children().size()));

  // Escape that ends an edit closes nothing.
  ui.Click("B/Field");
  // The click gave B's field the focus, so this Escape is used up by the edit. The next one, with
  // no edit running, reaches the windows. PressKey sends the key down and up again, so each call
  // counts as one Escape.
  ui.PressKey(KeyCode::Escape);
  EXPECT_TRUE(a.isActiveAndEnabled() && b.isActiveAndEnabled());
  ui.PressKey(KeyCode::Escape);
  EXPECT_FALSE(b.isActiveAndEnabled()) << "B was raised by the press on its field";
  ui.PressKey(KeyCode::Escape);
  EXPECT_FALSE(a.isActiveAndEnabled());
  EXPECT_FALSE(ui.windows().anyOpen());
  ui.PressKey(KeyCode::Escape);  // nothing left to close

  // Closed windows come back as they were; toggling closes again.
  EXPECT_TRUE(ui.windows().Toggle("@windows/b"));
  // Toggle returns whether the window is open afterwards. Getting the same b back shows that
  // closing deactivated the window and did not destroy it, which also keeps the references taken
  // above valid.
  EXPECT_EQ(ui.windows().Topmost(), &b);
  EXPECT_FALSE(ui.windows().Toggle("@windows/b"));
  // Two different failures end in the same exception type: this file exists but has no window at
  // its root, while the next reference has no file in kWindows at all.
  EXPECT_THROW(ui.windows().Open("@windows/plain"), ContentError) << "not a window";
  EXPECT_THROW(ui.windows().Open("@windows/none"), ContentError);
}

TEST(Windows, TheTitleBarDragsItsWindowButNeverOffTheCanvasAndItsButtonCloses) {
  for (float scale : {1.f, 2.f}) {
    KitStage ui(kWindows, scale);
    WindowFrame& a = ui.windows().Open("@windows/a");
    ui.Frame();
    // Rect is copied here, because a reference would follow the window and the differences below
    // would come out as zero.
    const Rect before = ui.RectOf("A").rect();
    const Vec2 grip = ui.PixelsOf("A/TitleBar/Title");
    // Drag works in screen pixels and rects in canvas units, hence the factor: at scale 2 the
    // pointer travels 120 x 80 pixels, which is again 60 x 40 units. The same expectations then
    // hold for both scales.
    ui.Drag(grip, grip + Vec2(60, 40) * scale);
    const Rect moved = ui.RectOf("A").rect();
    EXPECT_NEAR(moved.x - before.x, 60, 0.01) << scale;
    EXPECT_NEAR(moved.y - before.y, -40, 0.01) << scale << ": the screen's y goes down";

    ui.Drag(ui.PixelsOf("A/TitleBar/Title"), {-500, -500});  // far past the upper-left corner
    // The bar is measured, not the window, since it is the part that must stay within reach for
    // dragging back and for the Close button clicked next.
    const Rect bar = ui.RectOf("A/TitleBar").rect(), canvas = ui.canvas->rectTransform().rect();
    EXPECT_FLOAT_EQ(bar.x, canvas.x) << scale;
    EXPECT_FLOAT_EQ(bar.top(), canvas.top()) << scale;

    ui.Click("A/TitleBar/Close");
    EXPECT_FALSE(a.isActiveAndEnabled()) << scale;
  }
}

TEST(Windows, AModalDialogTakesEveryPressUntilItIsAnswered) {
  KitStage ui(kWindows);
  ui.windows().Open("@windows/a");
  int counted = 0;
  ui.RectOf("A/Count").GetComponent<Button>()->onClick.Connect(ui.root, [&] { ++counted; });
  // This dialog comes from the kit's own folder, not from kWindows. It is opened first and given
  // its question afterwards; Open alone sets no callback.
  WindowFrame& confirm = ui.windows().Open("@windows/kit/confirm");
  EXPECT_TRUE(ui.windows().modalOpen());
  int yes = 0;
  confirm.GetComponent<ConfirmDialog>()->Ask("Drop the sword?", [&] { ++yes; });
  ui.Frame();
  EXPECT_EQ(ui.RectOf("Confirm/Message").GetComponent<Text>()->text, "Drop the sword?");

  ui.Click("A/Count");
  EXPECT_EQ(counted, 0) << "the window under the dialog takes no press";
  // The pointer still rests where the last click left it, over A's Count, so this asks about that
  // very point.
  EXPECT_TRUE(ui.events().IsPointerOverUI()) << "nor does the world";

  ui.Click("Confirm/No");
  EXPECT_FALSE(confirm.isActiveAndEnabled());
  EXPECT_EQ(yes, 0);
  ui.Click("A/Count");
  EXPECT_EQ(counted, 1) << "the veil went with the dialog";

  // Open returns the same dialog as before, so the confirm reference still serves. Ask has to be
  // called again to give it a new question and callback.
  ui.windows().Open("@windows/kit/confirm");
  confirm.GetComponent<ConfirmDialog>()->Ask("Sure?", [&] { ++yes; });
  ui.Click("Confirm/Yes");
  ui.Click("A/Count");  // an answered question is not asked again
  // Both questions add to the same counter, so 1 also proves that the callback of the refused
  // first question was dropped. Had it been kept, the count would be 2.
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(ui.windows().modalOpen());
}

TEST(AmountDialog, SliderAndFieldAgreeWithinTheBounds) {
  KitStage ui(kWindows);
  WindowFrame& window = ui.windows().Open("@windows/kit/amount");
  auto& dialog = *window.GetComponent<AmountDialog>();
  ui.Frame();
  int chosen = 0;
  // The arguments are the question, the lowest and highest amount, the starting amount and the
  // callback that receives the answer. Slider and field both have to show the 5 before either is
  // touched.
  dialog.Ask("How many arrows?", 1, 20, 5, [&](int n) { chosen = n; });
  ui.Frame();
  auto& field = *ui.RectOf("Amount/Field").GetComponent<InputField>();
  auto& slider = *ui.RectOf("Amount/Slider").GetComponent<Slider>();
  EXPECT_EQ(field.text(), "5");
  EXPECT_EQ(slider.value, 5);

  const Rect bar = ui.RectOf("Amount/Slider").rect();
  // Half a unit inside the right end keeps the point within the slider's rect, and the value there
  // still comes out as the whole number 20.
  ui.ClickAt(ui.canvas->CanvasToScreen({bar.right() - 0.5f, bar.center().y}));
  EXPECT_EQ(dialog.amount(), 20);
  EXPECT_EQ(field.text(), "20");

  ui.Click("Amount/Field");
  // "20" becomes "2" and then an empty field. The first step sets the amount to 2 and the second
  // leaves it alone, which is why 2 and not 20 or the lower bound is expected below.
  for (int i = 0; i < 2; ++i) ui.PressKey(KeyCode::Backspace);
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(dialog.amount(), 2) << "a cleared field waits for a number";
  ui.Type("7");
  EXPECT_EQ(dialog.amount(), 7);
  EXPECT_EQ(slider.value, 7);
  ui.Type("00");  // 700
  // The amount is clamped to the upper bound and the clamped value is written back into the field,
  // so the text being typed changes from "700" to "20".
  EXPECT_EQ(dialog.amount(), 20);
  EXPECT_EQ(field.text(), "20");
  ui.PressKey(KeyCode::Backspace);
  ui.PressKey(KeyCode::Backspace);
  // The eleven digits exceed the 2147483647 of a 32-bit int. The result has to be the upper bound,
  // as for 700, and not a wrapped or rejected number.
  ui.Type("99999999999");  // past what an int holds
  EXPECT_EQ(dialog.amount(), 20);

  ui.Click("Amount/Confirm");
  EXPECT_EQ(chosen, 20);
  EXPECT_FALSE(window.isActiveAndEnabled());
}

// Four rows of 100 units stand in a viewport 100 tall, so one row fills it and the content can
// scroll by 300. Pager and Help are placed at y -80 and 80, outside the list's own 120 units of
// height, where they cover neither the view nor the bar.
const std::map<std::string, std::string> kList = {{"windows/list.xml", R"(<Panel name="List">
  <Include file="windows/kit/styles.xml"/>
  <Rect sizeDelta="200,120"/>
  <Object template="@windows/kit/pager" name="Pager"><Rect anchoredPosition="0,-80"/></Object>
  <ScrollView name="View" content="View/Rows"><Rect sizeDelta="160,100"/>
    <Column name="Rows" fitHeight="true"><Rect anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" sizeDelta="0,0"/>
      <Panel name="0"><LayoutElement preferredHeight="100"/></Panel>
      <Panel name="1"><LayoutElement preferredHeight="100"/></Panel>
      <Panel name="2"><LayoutElement preferredHeight="100"/></Panel>
      <Panel name="3"><LayoutElement preferredHeight="100"/></Panel>
    </Column>
  </ScrollView>
  <ScrollBar name="Bar" scrollView="View" handle="Bar/Handle"><Skin style="scroll-bar"/><Rect anchoredPosition="90,0" sizeDelta="10,100"/>
    <Panel name="Handle" style="handle"/>
  </ScrollBar>
  <Button name="Help" style="button"><Rect anchoredPosition="0,80" sizeDelta="40,20"/>
    <Tooltip text="Shows the list's help" popup="@windows/kit/tooltip"/>
  </Button>
</Panel>)"}};

TEST(Pager, PagesAListOfAnyLengthThroughItsButtons) {
  KitStage ui(kList);
  ui.scene.Find<Prefabs>()->Instantiate("@windows/list", &ui.root->transform());
  ui.Frame();
  auto& pager = *ui.RectOf("List/Pager").GetComponent<Pager>();
  // The label is read anew on each call. After SetCount a frame is run before reading it.
  auto page = [&] { return ui.RectOf("List/Pager/Page").GetComponent<Text>()->text; };
  EXPECT_EQ(page(), "page 1/1") << "an empty list has one empty page";
  pager.SetCount(23);
  ui.Frame();
  EXPECT_EQ(page(), "page 1/3");
  ui.Click("List/Pager/Previous");
  EXPECT_EQ(pager.page(), 0) << "no page before the first";
  ui.Click("List/Pager/Next");
  ui.Click("List/Pager/Next");
  EXPECT_EQ(page(), "page 3/3");
  // The label counts pages from 1, page() and first() count from 0. With ten entries a page, 23
  // entries make pages of 10, 10 and 3, so the third page starts at entry 20.
  EXPECT_EQ(pager.first(), 20);
  EXPECT_EQ(pager.shownCount(), 3);
  ui.Click("List/Pager/Next");
  EXPECT_EQ(pager.page(), 2) << "nor after the last";
  pager.SetCount(11);  // the list shrank under the page
  ui.Frame();
  EXPECT_EQ(page(), "page 2/2");
  // Eleven entries leave two pages, so page index 2 is pulled back to 1, which holds the single
  // entry 10.
  EXPECT_EQ(pager.shownCount(), 1);
}

TEST(ScrollBar, ShowsAndMovesWhereTheViewStands) {
  KitStage ui(kList);
  ui.scene.Find<Prefabs>()->Instantiate("@windows/list", &ui.root->transform());
  ui.Frame();
  auto& view = *ui.RectOf("List/View").GetComponent<ScrollView>();
  const Rect bar = ui.RectOf("List/Bar").rect();
  auto handle = [&] { return ui.RectOf("List/Bar/Handle").rect(); };
  // The handle's share of the bar equals the viewport's share of the content: 100 of 400 units, so
  // 25 of the bar's 100.
  EXPECT_FLOAT_EQ(handle().h, bar.h / 4) << "a quarter of the rows shows";
  EXPECT_FLOAT_EQ(handle().top(), bar.top());

  // One unit above the bar's lower edge is still inside the bar but far below the handle, which
  // stands at the top.
  ui.ClickAt(ui.canvas->CanvasToScreen({bar.center().x, bar.bottom() + 1}));
  ui.Frame();
  // The position runs from 1 at the top of the content to 0 at its bottom.
  EXPECT_FLOAT_EQ(view.verticalPosition(), 0);
  EXPECT_FLOAT_EQ(handle().bottom(), bar.bottom());
  EXPECT_FLOAT_EQ(ui.RectOf("List/View/Rows/3").rect().bottom(), ui.RectOf("List/View").rect().bottom());

  // Row 3 fills the viewport now, so its centre is a point over the view. Positive notches scroll
  // towards the top.
  ui.Wheel(ui.PixelsOf("List/View/Rows/3"), 15);  // back to the top, and no further
  ui.Frame();
  EXPECT_FLOAT_EQ(view.verticalPosition(), 1);
  EXPECT_FLOAT_EQ(handle().top(), bar.top());
}

TEST(Tooltip, ShowsAfterARestOrALongPressAndStaysOnTheCanvas) {
  KitStage ui(kList);
  ui.scene.Find<Prefabs>()->Instantiate("@windows/list", &ui.root->transform());
  ui.Frame();
  auto& tip = *ui.RectOf("List/Help").GetComponent<Tooltip>();
  ui.MoveTo(ui.PixelsOf("List/Help"));
  EXPECT_EQ(tip.shown(), nullptr) << "not at once";
  // Forty frames of 1/60 s are about 0.67 s of rest, which has to be longer than the tooltip's
  // delay.
  for (int i = 0; i < 40; ++i) ui.Frame();
  ASSERT_NE(tip.shown(), nullptr);
  Text* words = tip.shown()->GetComponentInChildren<Text>();
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->text, "Shows the list's help");
  // A popup that could be hit would come between the pointer and the button it belongs to.
  EXPECT_FALSE(ui.events().Raycast(ui.events().pointerPixels()) == tip.shown()) << "it takes no pointer";
  ui.MoveTo({5, 5});
  EXPECT_EQ(tip.shown(), nullptr) << "gone once the pointer leaves";

  // At the canvas' upper-right corner the popup turns inwards.
  ui.RectOf("List").anchoredPosition = {640 - 100, 360 - 60 - 80 + 10};
  // List is now centred at (540, 230), which puts Help's centre at (620, 310) and its right edge
  // at 640, the right edge of the 1280-unit canvas.
  ui.RectOf("List/Help").anchoredPosition = {80, 80};
  // Screen y goes down, so -8 moves up. The point stays inside the 40 x 20 button, 2 units from
  // its right and upper edges, leaving the popup hardly any room to the right.
  ui.MoveTo(ui.PixelsOf("List/Help") + Vec2(18, -8));
  for (int i = 0; i < 40; ++i) ui.Frame();
  ASSERT_NE(tip.shown(), nullptr);
  ui.events().RefreshCanvases();
  const Rect popup = tip.shown()->GetComponent<RectTransform>()->rect(),
             canvas = ui.canvas->rectTransform().rect();
  EXPECT_LE(popup.right(), canvas.right());
  EXPECT_LE(popup.top(), canvas.top());
  // An empty rect could meet both bounds above, so the popup must also have a width.
  EXPECT_GT(popup.w, 0);
}

TEST(Tooltip, AFingerShowsItByHoldingNotByTapping) {
  KitStage ui(kList);
  ui.scene.Find<Prefabs>()->Instantiate("@windows/list", &ui.root->transform());
  ui.Frame();
  auto& tip = *ui.RectOf("List/Help").GetComponent<Tooltip>();
  Input& input = ui.scene.Get<Input>();
  const Vec2 at = ui.PixelsOf("List/Help");
  // Both events carry the same touch id and position, so they read as one finger that doesn't
  // move.
  auto finger = [&](InputEvent::Kind kind) { input.Inject({.kind = kind, .position = at, .touchId = 1}); };
  finger(InputEvent::Kind::TouchDown);
  ui.Frame();
  finger(InputEvent::Kind::TouchUp);
  // A full second passes, longer than the rest that was enough for the mouse, so the popup stays
  // away because of the tap and not for lack of time.
  for (int i = 0; i < 60; ++i) ui.Frame();
  EXPECT_EQ(tip.shown(), nullptr) << "a tap leaves the pointer there, but shows nothing";

  finger(InputEvent::Kind::TouchDown);
  // The finger is held for 45 frames, 0.75 s, before it lifts.
  for (int i = 0; i < 45; ++i) ui.Frame();
  EXPECT_NE(tip.shown(), nullptr);
  finger(InputEvent::Kind::TouchUp);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(tip.shown(), nullptr);
}

}  // namespace
}  // namespace ambrel
