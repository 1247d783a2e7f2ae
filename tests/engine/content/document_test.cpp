/*
 * Writes a small content tree to a temporary folder, loads one window from it and checks the node
 * tree that comes out. Loading pulls in the included styles and the templates, which include
 * styles of their own, so the test reads a tree already expanded. The checks go from the outer row
 * inwards, then look up documents by reference.
 */
#include "engine/content/document.h"

#include <gtest/gtest.h>

#include "temp_content.h"

namespace ambrel {
namespace {

std::string Attr(const ContentNode& node, std::string_view name) {
  // An absent attribute reads as a visible marker, so it can't be mistaken for one that is present
  // but empty.
  const ContentAttribute* a = node.Find(name);
  return a ? a->value : "<none>";
}

TEST(ContentDocuments, SharesStylesThroughIncludesAndNestsTemplates) {
  TempContent content({
      {"styles/ui.xml", R"(<Styles>
  <Style name="arrow-left" sprite="arrow" flip="true"/>
  <Style name="arrow-left" for="Button" sprite="button-arrow"/>
  <Style name="icon" size="16,16" color="#ffffff"/>
</Styles>)"},
      {"windows/items/item_cell.xml", R"(<Object name="ItemCell">
  <Include file="styles/ui.xml"/>
  <Image name="Icon" style="icon" color="#ff0000"/>
</Object>)"},
      {"windows/items/item_row.xml", R"(<Row name="ItemRow">
  <Object template="@windows/items/item_cell"/>
  <Object template="@windows/items/item_cell" name="Second"/>
</Row>)"},
      {"windows/bank.xml", R"(<Window name="Bank">
  <Include file="styles/ui.xml"/>
  <Row template="@windows/items/item_row" spacing="2">
    <Button style="arrow-left"/>
  </Row>
  <Image style="arrow-left"/>
</Window>)"},
  });
  ContentDocuments documents(content.paths);
  const ContentNode& bank = documents.Load("windows/bank.xml").root;
  // Window holds three elements, but the Include leaves no node behind, so Row is child 0 and
  // Image is child 1.
  ASSERT_EQ(bank.children.size(), 2u);

  const ContentNode& row = bank.children[0];
  EXPECT_EQ(row.type, "Row");
  EXPECT_EQ(row.Name(), "ItemRow");  // an instance keeps its template's name
  EXPECT_EQ(row.templateFile, "windows/items/item_row.xml");
  EXPECT_EQ(Attr(row, "spacing"), "2");
  EXPECT_EQ(row.Find("template"), nullptr);
  ASSERT_EQ(row.children.size(), 3u);  // two cells from the template, then the button added here
  EXPECT_EQ(row.children[0].Name(), "ItemCell");
  EXPECT_EQ(row.children[1].Name(), "Second");
  EXPECT_EQ(row.children[1].templateFile, "windows/items/item_cell.xml");

  const ContentNode& icon = row.children[1].children.at(0);
  EXPECT_EQ(Attr(icon, "color"), "#ff0000");  // its own attribute wins over the style
  EXPECT_EQ(Attr(icon, "size"), "16,16");
  // An attribute taken from a style keeps the place where the style wrote it, here the fourth line
  // of the style file.
  EXPECT_EQ(icon.Find("size")->site.file, "styles/ui.xml");
  EXPECT_EQ(icon.Find("size")->site.line, 4);
  EXPECT_EQ(icon.Find("style"), nullptr);

  const ContentNode& button = row.children[2];
  EXPECT_EQ(Attr(button, "sprite"), "button-arrow");  // the Button style before the general one
  // The two arrow-left styles are not merged: the Button one is used alone, so the general one's
  // flip does not come through.
  EXPECT_EQ(Attr(button, "flip"), "<none>");
  EXPECT_EQ(button.site.line, 4);
  const ContentNode& image = bank.children[1];
  EXPECT_EQ(Attr(image, "sprite"), "arrow");
  EXPECT_EQ(Attr(image, "flip"), "true");

  // Comparing addresses shows that a reference and a path lead to one loaded document, not two
  // copies.
  EXPECT_EQ(documents.FindReference("@windows/items/item_cell"),
            &documents.Load("windows/items/item_cell.xml"));
  EXPECT_EQ(documents.FindReference("@windows/none"), nullptr);
  EXPECT_EQ(documents.FindReference("@../etc/passwd"), nullptr);
}

}  // namespace
}  // namespace ambrel
