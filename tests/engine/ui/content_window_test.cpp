// A window written as content, loaded by the real loader, laid out and clicked through the hit test.
#include <gtest/gtest.h>

#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "engine/ui/layout.h"
#include "engine/ui/tabs.h"
#include "engine/ui/widgets.h"
#include "engine/ui/window_frame.h"
#include "tests/engine/content/temp_content.h"
#include "tests/engine/ui/ui_stage.h"

namespace ambrel {
namespace {

/// The window's controller, as a game feature would write one.
struct UIStash : Component {
  int sorted = 0;
  // Starts at -1, which is no valid index, so a Pick(0) could be told from no call at all.
  int picked = -1;
  void Sort() { ++sorted; }
  void Pick(int index) { picked = index; }
  void Named(std::string) {}
};
// Content names methods as text, and Boost.Describe supplies those names: a method that content
// should be able to bind has to be in this list.
BOOST_DESCRIBE_STRUCT(UIStash, (), (Sort, Pick, Named))

const std::map<std::string, std::string> kFiles = {
    {"windows/stash.xml", R"(<Window name="Stash" title="Stash" onCloseDo="DestroyWindow">
  <Rect sizeDelta="240,160"/>
  <UIStash/>
  <Column name="Panel" padding="8" spacing="4">
    <Rect anchorMin="0,0" anchorMax="1,1" sizeDelta="0,0"/>
    <Text name="Title" text="Stash" fontSize="12"><LayoutElement preferredHeight="16"/></Text>
    <Row name="Tools" spacing="4">
      <LayoutElement preferredHeight="20"/>
      <Button name="Sort" onClick="UIStash.Sort"><Rect sizeDelta="50,20"/></Button>
      <Button name="Close" onClick="Window.Close"><Rect sizeDelta="50,20"/></Button>
    </Row>
    <Grid name="Cells" cellSize="32,32" spacing="2,2" columns="6">
      <Image name="0"/><Image name="1"/><Image name="2"/>
    </Grid>
  </Column>
</Window>)"}};

TEST(ContentWindow, LoadsLaysOutAndAnswersClicksBoundInContentAndInCode) {
  TempContent files(kFiles);
  ContentDocuments documents(files.paths);
  ContentRegistry registry;
  RegisterWidgets(registry);
  // This name is the element that content writes for the component, so it has to be registered
  // before Instantiate meets it.
  registry.RegisterComponent<UIStash>("UIStash");

  // Each scale gets a new stage, while the documents and the registry are shared, so the same
  // window is instantiated twice from them. The expected numbers don't depend on the scale.
  for (float scale : {1.f, 2.f}) {
    UIStage ui(scale);
    GameObject& stash = Instantiate(ui.scene, documents, registry, "@windows/stash", &ui.root->transform());
    int fromCode = 0;
    ui.RectOf("Stash/Panel/Tools/Sort").GetComponent<Button>()->onClick.Connect(ui.root, [&] { ++fromCode; });
    ui.Frame();

    const Rect window = ui.RectOf("Stash").rect();
    EXPECT_EQ(window.size(), Vec2(240, 160)) << scale;
    Rect sort = ui.RectOf("Stash/Panel/Tools/Sort").rect();
    // y runs up from the window's bottom edge: 160 less padding 8, title 16, spacing 4 and the
    // row's own 20 leaves 112. x is the padding alone.
    EXPECT_EQ((Rect{sort.x - window.x, sort.y - window.y, sort.w, sort.h}), (Rect{8, 112, 50, 20})) << scale;
    Rect cell = ui.RectOf("Stash/Panel/Cells/2").rect();
    // The third cell starts at 8 + 2 * (32 + 2) = 76. Its bottom is the tool row's 112 less
    // spacing 4 and cell height 32, also 76.
    EXPECT_EQ((Rect{cell.x - window.x, cell.y - window.y, cell.w, cell.h}), (Rect{76, 76, 32, 32})) << scale;

    // One click must reach both listeners, the one bound by the content's onClick and the one
    // connected in code.
    ui.Click("Stash/Panel/Tools/Sort");
    EXPECT_EQ(stash.GetComponent<UIStash>()->sorted, 1) << scale;
    EXPECT_EQ(fromCode, 1) << scale;

    // The close button calls the window's own method, which destroys it as the content asked.
    Ref<GameObject> alive = &stash;
    ui.Click("Stash/Panel/Tools/Close");
    // Destruction takes effect at the end of a frame, so the reference empties only after this
    // one.
    ui.Frame();
    EXPECT_FALSE(alive) << scale;
  }
}

TEST(ContentWindow, AnEventCarriesItsValueToTheMethodContentNames) {
  TempContent files(std::map<std::string, std::string>{{"windows/pick.xml", R"(<Window name="Pick">
  <UIStash/>
  <Tabs name="Tabs" onTabChanged="UIStash.Pick"/>
  <Slider name="Kind" onValueChanged="UIStash.Sort"/>
</Window>)"}});
  ContentDocuments documents(files.paths);
  ContentRegistry registry;
  RegisterWidgets(registry);
  registry.RegisterComponent<UIStash>("UIStash");
  UIStage ui;
  GameObject& pick = Instantiate(ui.scene, documents, registry, "@windows/pick", &ui.root->transform());
  auto& stash = *pick.GetComponent<UIStash>();
  // The content gives no tabs to click, so the signal is emitted directly; the 2 must arrive as
  // Pick's argument.
  ui.scene.FindObject("Canvas/Pick/Tabs")->GetComponent<Tabs>()->onTabChanged.Emit(2);
  EXPECT_EQ(stash.picked, 2);
  ui.scene.FindObject("Canvas/Pick/Kind")->GetComponent<Slider>()->SetValue(0.5f);
  EXPECT_EQ(stash.sorted, 1) << "a method of no argument fits an event that carries one";
}

TEST(ContentWindow, ABadWindowFailsWithItsFileLineAndName) {
  struct Case {
    const char* body;
    int line;
    const char* name;
  };
  // The name is text the error message must contain. For a handler that can't be bound, that is
  // the event's attribute, not the method.
  const Case cases[] = {
      {"<Buton name=\"Sort\"/>", 3, "Buton"},                                    // no such widget
      {"<Button name=\"Sort\" style=\"arrow-left\"/>", 3, "arrow-left"},         // no such style
      {"<Button name=\"Sort\" onClick=\"UIStash.Shuffle\"/>", 3, "onClick"},     // no such method
      {"<Button name=\"Sort\" onClick=\"UIStash.Pick\"/>", 3, "onClick"},        // a click carries no index
      {"<Tabs name=\"T\" onTabChanged=\"UIStash.Named\"/>", 3, "onTabChanged"},  // the wrong kind of value
  };
  for (const Case& c : cases) {
    TempContent files(std::map<std::string, std::string>{
        {"windows/bad.xml",
         std::string("<Window name=\"Bad\">\n  <UIStash/>\n  ") + c.body + "\n</Window>"}});
    ContentDocuments documents(files.paths);
    ContentRegistry registry;
    RegisterWidgets(registry);
    registry.RegisterComponent<UIStash>("UIStash");
    UIStage ui;
    try {
      Instantiate(ui.scene, documents, registry, "@windows/bad", &ui.root->transform());
      // Reached only when Instantiate returns without throwing; it records the failure and lets
      // the remaining cases run.
      ADD_FAILURE() << c.body << " loaded";
    } catch (const ContentError& e) {
      // The error gives the file's path with its extension, not the "@windows/bad" reference
      // passed in.
      EXPECT_EQ(e.file(), "windows/bad.xml") << c.body;
      EXPECT_EQ(e.line(), c.line) << c.body;
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
    // No frame has run since the throw, so the half-built window must already be gone without
    // waiting for the end of a frame.
    EXPECT_EQ(ui.scene.FindObject("Canvas/Bad"), nullptr) << "nothing is left behind";
  }
}

}  // namespace
}  // namespace ambrel
