/*
 * Builds live scene objects from content files and checks both the finished result and the
 * failures. The structs below are small components whose described members can be set by
 * attributes, and WidgetRegistry ties them to element names. The first test instantiates a window,
 * follows its references, fires its event and then destroys it. The second feeds in one broken
 * window after another and expects an error with an exact place and name, and an empty scene
 * afterwards.
 */
#include "engine/content/instantiate.h"

#include <gtest/gtest.h>

#include "engine/content/error.h"
#include "temp_content.h"

namespace ambrel {
namespace {

struct Window : Component {
  std::string title;
  BOOST_DESCRIBE_CLASS(Window, (), (), (), (title))
};
struct Column : Component {
  float spacing = 0;
  BOOST_DESCRIBE_CLASS(Column, (), (), (), (spacing))
};
struct Grid : Component {
  int columns = 1;
  BOOST_DESCRIBE_CLASS(Grid, (), (), (), (columns))
};
struct Button : Component {
  std::string sprite;
  std::function<void()> onClick;
  BOOST_DESCRIBE_CLASS(Button, (), (), (), (sprite, onClick))
};
struct Image : Component {
  Color32 color;
  BOOST_DESCRIBE_CLASS(Image, (), (), (), (color))
};
struct ItemCell : Component {
  Image* icon = nullptr;
  BOOST_DESCRIBE_CLASS(ItemCell, (), (), (), (icon))
};
// Holds one reference of each kind: an object, a component on another object, and a template to
// build later. The method is described too, which lets content name it as an event handler; page
// and readyAtAwake are not described.
struct UIBank : Component {
  GameObject* panel = nullptr;
  Ref<Grid> content;
  const ContentTemplate* slotPrefab = nullptr;
  int page = 0;
  bool readyAtAwake = false;

  // Records whether all three references were already set when Awake ran; a check made after
  // Instantiate could not tell.
  void Awake() override { readyAtAwake = panel && content && slotPrefab; }
  void ArrowLeft() { --page; }
  BOOST_DESCRIBE_CLASS(UIBank, (), (ArrowLeft), (), (panel, content, slotPrefab))
};

// RegisterObject names become objects of their own in the tree, as Column does at Bank/Panel.
// RegisterComponent names attach to the object whose element encloses them, so they cannot stand
// at the root of a file.
ContentRegistry WidgetRegistry() {
  ContentRegistry registry;
  registry.RegisterObject<Window>("Window");
  registry.RegisterObject<Column>("Column");
  registry.RegisterObject<Grid>("Grid");
  registry.RegisterObject<Button>("Button");
  registry.RegisterObject<Image>("Image");
  registry.RegisterComponent<ItemCell>("ItemCell");
  registry.RegisterComponent<UIBank>("UIBank");
  return registry;
}

// UIBank comes before the Panel it refers to, so its paths can be resolved only once the objects
// further down exist. Paths start from the object that holds the component: "Panel/Cells" means
// Bank/Panel/Cells.
const std::map<std::string, std::string> kBankFiles = {
    {"styles/ui.xml", R"(<Styles>
  <Style name="arrow-left" for="Button" sprite="arrow" rotation="180"/>
</Styles>)"},
    {"windows/items/item_cell.xml", R"(<Object name="ItemCell">
  <ItemCell icon="Icon"/>
  <Image name="Icon" color="#ff8000"/>
</Object>)"},
    {"windows/bank.xml", R"(<Window name="Bank" title="Bank" layer="5">
  <Include file="styles/ui.xml"/>
  <UIBank panel="Panel" content="Panel/Cells" slotPrefab="@windows/items/item_cell"/>
  <Column name="Panel" spacing="2" position="10,20">
    <Grid name="Cells" columns="8"/>
    <Button name="Left" style="arrow-left" onClick="UIBank.ArrowLeft"/>
  </Column>
</Window>)"},
};

TEST(ContentInstantiation, BuildsAWindowWhoseReferencesAndEventsWork) {
  TempContent content(kBankFiles);
  ContentDocuments documents(content.paths);
  ContentRegistry registry = WidgetRegistry();
  Scene scene;
  GameObject& bank = Instantiate(scene, documents, registry, "@windows/bank");

  EXPECT_EQ(bank.name(), "Bank");
  EXPECT_EQ(bank.GetComponent<Window>()->title, "Bank");
  EXPECT_EQ(bank.layer(), 5);
  auto* ui = bank.GetComponent<UIBank>();
  ASSERT_TRUE(ui);
  EXPECT_TRUE(ui->readyAtAwake);  // every reference was set before Awake
  EXPECT_EQ(ui->panel, scene.FindObject("Bank/Panel"));
  // The path names an object, but the field wants a Grid, so the reference ends at that object's
  // Grid component.
  EXPECT_EQ(ui->content.get(), scene.FindObject("Bank/Panel/Cells")->GetComponent<Grid>());
  EXPECT_EQ(ui->content->columns, 8);
  EXPECT_EQ(ui->panel->GetComponent<Column>()->spacing, 2.f);
  // Two numbers are enough for a position; z stays 0.
  EXPECT_EQ(ui->panel->transform().localPosition(), Vec3(10, 20, 0));

  auto* left = scene.FindObject("Bank/Panel/Left")->GetComponent<Button>();
  EXPECT_EQ(left->sprite, "arrow");
  EXPECT_NEAR(left->transform().localEulerAngles().z, 180, 1e-3);
  left->onClick();
  // page starts at 0 and one click takes 1 away, so -1 shows that the handler ran once, on this
  // very component.
  EXPECT_EQ(ui->page, -1);

  // The prefab fills the grid; its own references start from its own root.
  for (int i = 0; i < 2; ++i)
    Instantiate(scene, documents, registry, *ui->slotPrefab, &ui->content->transform());
  GameObject* cell = scene.FindObject("Bank/Panel/Cells/ItemCell");
  ASSERT_TRUE(cell);
  EXPECT_EQ(ui->content->transform().children().size(), 2u);
  // Both cells have the same names inside, so the icon is compared with the child found under this
  // cell, not through a path from the scene.
  EXPECT_EQ(cell->GetComponent<ItemCell>()->icon,
            cell->transform().Find("Icon")->gameObject().GetComponent<Image>());
  // ff, 80 and 00 are 255, 128 and 0; with no alpha digits the colour is opaque.
  EXPECT_EQ(cell->GetComponent<ItemCell>()->icon->color, (Color32{255, 128, 0, 255}));

  // The button dies with the bank, so the handler is copied out first and the copy is what gets
  // called.
  std::function<void()> click = left->onClick;
  scene.Destroy(bank);
  scene.Frame(0.016f);
  click();  // the bank is gone: the event reads its component as null and calls nothing
}

TEST(ContentInstantiation, FailsWithFileLineAndNameAndLeavesNothingBehind) {
  // The line and name are what the error must report; the first text only labels a failed check.
  struct Case {
    const char* what;
    const char* body;
    int line;
    const char* name;
  };
  // The line is that of the offending part, not of the file's root: actve sits on the second line
  // of an element that opens on the first. For a path the whole text is reported, so Panel/Celz is
  // named in full although Panel exists.
  const Case kCases[] = {
      {"unknown element", "<Window>\n  <Colum/>\n</Window>", 2, "Colum"},
      {"component at the root", "<UIBank/>", 1, "UIBank"},
      {"unknown object attribute", "<Object\n actve=\"false\"/>", 2, "actve"},
      {"unknown widget attribute", "<Window titel=\"x\"/>", 1, "titel"},
      {"layer out of range", "<Window layer=\"32\"/>", 1, "layer"},
      {"missing object path",
       "<Window>\n<UIBank panel=\"Panel\" content=\"Panel/Celz\"/>\n<Column name=\"Panel\"/>\n</Window>", 2,
       "Panel/Celz"},
      {"path to an object without that component",
       "<Window>\n<UIBank content=\"Panel\"/>\n<Column name=\"Panel\"/>\n</Window>", 2, "Panel"},
      {"missing method", "<Window>\n<UIBank/>\n<Button onClick=\"UIBank.ArrowLeftt\"/>\n</Window>", 3,
       "UIBank.ArrowLeftt"},
      {"method of a component not around", "<Window>\n<Button onClick=\"UIBank.ArrowLeft\"/>\n</Window>", 2,
       "UIBank.ArrowLeft"},
      {"missing prefab", "<Window>\n<UIBank slotPrefab=\"@windows/none\"/>\n</Window>", 2, "@windows/none"},
      {"elements inside a component", "<Window>\n<UIBank>\n<Grid/></UIBank>\n</Window>", 3, "Grid"},
  };
  ContentRegistry registry = WidgetRegistry();
  for (const Case& c : kCases) {
    TempContent content(std::map<std::string, std::string>{{"windows/broken.xml", c.body}});
    ContentDocuments documents(content.paths);
    Scene scene;
    try {
      Instantiate(scene, documents, registry, "@windows/broken");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.file(), "windows/broken.xml") << c.what;
      EXPECT_EQ(error.line(), c.line) << c.what << ": " << error.what();
      EXPECT_EQ(error.name(), c.name) << c.what << ": " << error.what();
    }
    // The objects are counted after a frame has run, so any whose removal waits for the frame are
    // gone by then.
    scene.Frame(0.016f);
    EXPECT_EQ(scene.objectCount(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace ambrel
