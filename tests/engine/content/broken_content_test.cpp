// Every way a content file can be wrong fails the load with the file, line and name at fault.
#include <gtest/gtest.h>

#include "engine/content/definitions.h"
#include "engine/content/error.h"
#include "fixtures.h"
#include "temp_content.h"

namespace ambrel {
namespace {

using namespace content_test;

// One faulty set of files and the place the error must point to. The files are keyed by path below
// the content root, and file is given in that same form. It need not be the file being loaded: a
// fault inside an included style is reported in the style's file.
struct Broken {
  const char* what;
  std::map<std::string, std::string> files;
  std::string file, name;
  int line;
};

const char* kStyles = R"(<Styles>
  <Style name="cheap" price="1"/>
  <Style name="typo" prise="1"/>
</Styles>)";

std::map<std::string, std::string> Items(std::string body) {
  return {{"definitions/Items/items.xml", "<Definitions>\n" + body + "\n</Definitions>"},
          {"styles/items.xml", kStyles}};
}

TEST(BrokenContent, FailsWithFileLineAndName) {
  const std::string kItems = "definitions/Items/items.xml";
  // Lines point at the faulty spot, not at the start of its element: "dammage" on the second line
  // of a body gives 3. The unclosed AmmoItem also gives 3, where the closing Definitions tag does
  // not match, and has no name to report. Names come back as written: the include cycle closes
  // through "styles/./a.xml", so it is detected although the spelling differs from "styles/a.xml".
  // Both cycles are reported in the file that closes the loop.
  const Broken kCases[] = {
      {"bad XML", Items(R"(<AmmoItem name="Arrow">)"), kItems, "", 3},
      {"unknown attribute", Items(R"(<AmmoItem name="Arrow"
    dammage="3"/>)"),
       kItems, "dammage", 3},
      {"unreadable value", Items(R"(<AmmoItem name="Arrow" damage="lots"/>)"), kItems, "damage", 2},
      {"out of range", Items(R"(<AmmoItem name="Arrow" damage="99999999999"/>)"), kItems, "damage", 2},
      {"attribute twice", Items("<AmmoItem name=\"Arrow\"\n damage=\"1\" damage=\"2\"/>"), kItems, "damage",
       3},
      {"unknown element", Items(R"(<AmmoItm name="Arrow"/>)"), kItems, "AmmoItm", 2},
      {"missing reference", Items(R"(<WeaponItem name="Bow" ammo="Arrow"/>)"), kItems, "Arrow", 2},
      {"reference of the wrong kind", Items(R"(<PotionItem name="P"/>
<WeaponItem name="Bow" ammo="P"/>)"),
       kItems, "P", 3},
      {"unnamed", Items(R"(<AmmoItem damage="1"/>)"), kItems, "name", 2},
      {"twice the same name", Items(R"(<AmmoItem name="A"/><AmmoItem name="A"/>)"), kItems, "A", 2},
      {"text in an element", Items(R"(<AmmoItem name="A">three</AmmoItem>)"), kItems, "AmmoItem", 2},
      {"missing include", Items(R"(<Include file="styles/none.xml"/>)"), kItems, "styles/none.xml", 2},
      {"include outside the root", Items(R"(<Include file="../secret.xml"/>)"), kItems, "../secret.xml", 2},
      {"unknown style", Items(R"(<Include file="styles/items.xml"/>
<AmmoItem name="A" style="chaep"/>)"),
       kItems, "chaep", 3},
      {"bad attribute from a style is told where the style is", Items(R"(<Include file="styles/items.xml"/>
<AmmoItem name="A" style="typo"/>)"),
       "styles/items.xml", "prise", 3},
      {"include cycle",
       {{kItems, "<Definitions>\n<Include file=\"styles/a.xml\"/>\n</Definitions>"},
        {"styles/a.xml", "<Styles>\n<Include file=\"styles/b.xml\"/>\n</Styles>"},
        {"styles/b.xml", "<Styles>\n\n<Include file=\"styles/./a.xml\"/>\n</Styles>"}},
       "styles/b.xml",
       "styles/./a.xml",
       3},
      {"unknown element in a nested list", Items(R"(<Recipe name="R">
  <RecipeStep verb="mix">
    <Ingredent item="R"/>
  </RecipeStep>
</Recipe>)"),
       kItems, "Ingredent", 4},
      {"missing reference in a nested list", Items(R"(<Recipe name="R">
  <RecipeStep><Ingredient amount="1"/><Ingredient
    item="Herb"/></RecipeStep>
</Recipe>)"),
       kItems, "Herb", 4},
      {"a list of elements given as an attribute", Items(R"(<Recipe name="R" steps="mix"/>)"), kItems,
       "steps", 2},
      {"missing template", Items(R"(<AmmoItem name="A" template="@items/none"/>)"), kItems, "@items/none", 2},
      {"template cycle",
       {{kItems, "<Definitions>\n<AmmoItem template=\"@items/a\"/>\n</Definitions>"},
        {"items/a.xml", "<AmmoItem name=\"A\">\n  <AmmoItem template=\"@items/b\"/>\n</AmmoItem>"},
        {"items/b.xml", "<AmmoItem name=\"B\">\n  <AmmoItem template=\"@items/a\"/>\n</AmmoItem>"}},
       "items/b.xml",
       "@items/a",
       2},
  };
  // One registry serves all cases, so a failed load must not leave anything in it that changes the
  // next.
  ContentRegistry registry = ItemRegistry();
  for (const Broken& c : kCases) {
    // Files and documents are made anew for each case, as several cases use the same path with
    // different text.
    TempContent content(c.files);
    ContentDocuments documents(content.paths);
    try {
      LoadDefinitions(documents, registry, "Items");
      // Reached when the load did not throw. It records the failure and goes on, so one run shows
      // every case that slipped through.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ContentError& error) {
      // The what text is printed with each mismatch, since the label alone does not tell which
      // error was raised instead.
      EXPECT_EQ(error.file(), c.file) << c.what << ": " << error.what();
      EXPECT_EQ(error.line(), c.line) << c.what << ": " << error.what();
      EXPECT_EQ(error.name(), c.name) << c.what << ": " << error.what();
    }
  }
}

TEST(BrokenContent, ReadsAsFileLineMessageAndName) {
  TempContent content(Items(R"(<AmmoItem name="Arrow" dammage="3"/>)"));
  ContentDocuments documents(content.paths);
  try {
    LoadDefinitions(documents, ItemRegistry(), "Items");
    FAIL();
  } catch (const ContentError& error) {
    // Pins the whole message: path and line joined by colons, then the element type and the quoted
    // name. Changing the wording of the error breaks this test on purpose of its exact comparison.
    EXPECT_STREQ(error.what(), "definitions/Items/items.xml:2: AmmoItem has no attribute 'dammage'");
  }
}

}  // namespace
}  // namespace ambrel
