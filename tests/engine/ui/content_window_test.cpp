// A window written as content, loaded by the real loader, laid out and clicked through the hit test.
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "engine/ui/window_frame.h"
#include "tests/engine/content/temp_content.h"
#include "tests/engine/ui/ui_stage.h"

namespace ambrel {
namespace {

/// The window's controller, as a game feature would write one.
struct UIStash : Component {
  int sorted = 0;
  void Sort() { ++sorted; }
};
BOOST_DESCRIBE_STRUCT(UIStash, (), (Sort))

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
  registry.RegisterComponent<UIStash>("UIStash");

  for (float scale : {1.f, 2.f}) {
    UIStage ui(scale);
    GameObject& stash = Instantiate(ui.scene, documents, registry, "@windows/stash", &ui.root->transform());
    int fromCode = 0;
    ui.RectOf("Stash/Panel/Tools/Sort").GetComponent<Button>()->onClick.Connect(ui.root, [&] { ++fromCode; });
    ui.Frame();

    const Rect window = ui.RectOf("Stash").rect();
    EXPECT_EQ(window.size(), Vec2(240, 160)) << scale;
    Rect sort = ui.RectOf("Stash/Panel/Tools/Sort").rect();
    EXPECT_EQ((Rect{sort.x - window.x, sort.y - window.y, sort.w, sort.h}), (Rect{8, 112, 50, 20})) << scale;
    Rect cell = ui.RectOf("Stash/Panel/Cells/2").rect();
    EXPECT_EQ((Rect{cell.x - window.x, cell.y - window.y, cell.w, cell.h}), (Rect{76, 76, 32, 32})) << scale;

    ui.Click("Stash/Panel/Tools/Sort");
    EXPECT_EQ(stash.GetComponent<UIStash>()->sorted, 1) << scale;
    EXPECT_EQ(fromCode, 1) << scale;

    // The close button calls the window's own method, which destroys it as the content asked.
    Ref<GameObject> alive = &stash;
    ui.Click("Stash/Panel/Tools/Close");
    ui.Frame();
    EXPECT_FALSE(alive) << scale;
  }
}

}  // namespace
}  // namespace ambrel
