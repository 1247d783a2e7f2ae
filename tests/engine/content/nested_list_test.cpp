// Lists of described structs come from child elements, nested to any depth, in document order.
#include <gtest/gtest.h>

#include "engine/content/definitions.h"
#include "engine/content/instantiate.h"
#include "fixtures.h"
#include "temp_content.h"

namespace ambrel {
namespace {

using namespace content_test;

TEST(NestedLists, FillInDocumentOrderWithReferencesIntoEachItem) {
  // Enough items that a growing list would move the early ones while their references wait.
  std::string many;
  // Each amount equals the item's position, so a swapped or lost item shows up in the loop below.
  for (int i = 0; i < 20; ++i) many += "<Ingredient item=\"Arrow\" amount=\"" + std::to_string(i) + "\"/>";
  // The recipe stands before Arrow and Herb, so its references cannot be settled while it is being
  // read; they have to wait until the whole set is known.
  TempContent content({
      {"definitions/Items/recipes.xml", R"(<Definitions>
  <Recipe name="Tonic" temperatures="40;80">
    <RecipeStep verb="grind">
      <Ingredient item="Herb" amount="2"/>
      <Ingredient item="Arrow"/>
    </RecipeStep>
    <RecipeStep verb="boil"/>
    <RecipeStep verb="fletch">)" + many + R"(</RecipeStep>
  </Recipe>
  <AmmoItem name="Arrow"/>
  <PotionItem name="Herb"/>
</Definitions>)"},
  });
  ContentDocuments documents(content.paths);
  ContentRegistry registry = ItemRegistry();
  DefinitionSet set = LoadDefinitions(documents, registry, "Items");
  // The cast gives null both when the name is missing and when it belongs to another kind of
  // definition, and the assertion stops the test before the pointer is used.
  auto* tonic = dynamic_cast<const Recipe*>(set.Find("Tonic"));
  ASSERT_TRUE(tonic);
  // Three steps come from the file. Added to the default one they would make four, with "grind" at
  // index 1.
  ASSERT_EQ(tonic->steps.size(), 3u) << "the list is the content's, not added to the default";
  EXPECT_EQ(tonic->steps[0].verb, "grind");
  EXPECT_EQ(tonic->steps[1].verb, "boil");
  EXPECT_TRUE(tonic->steps[1].ingredients.empty());
  ASSERT_EQ(tonic->steps[0].ingredients.size(), 2u);
  EXPECT_EQ(tonic->steps[0].ingredients[0].item, set.Find("Herb"));
  EXPECT_EQ(tonic->steps[0].ingredients[0].amount, 2);
  EXPECT_EQ(tonic->steps[0].ingredients[1].item, set.Find("Arrow"));
  // This ingredient gives no amount, so the struct's default of 1 stays.
  EXPECT_EQ(tonic->steps[0].ingredients[1].amount, 1);
  ASSERT_EQ(tonic->steps[2].ingredients.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(tonic->steps[2].ingredients[i].item, set.Find("Arrow"));
    EXPECT_EQ(tonic->steps[2].ingredients[i].amount, i);
  }
  EXPECT_EQ(tonic->temperatures, (std::vector<int>{40, 80})) << "scalar lists stay one attribute";
}

// Uses the same step struct as Recipe, so one list type is filled both in a definition and in a
// component.
struct Cookbook : Component {
  std::vector<RecipeStep> steps;
  BOOST_DESCRIBE_CLASS(Cookbook, (), (), (), (steps))
};

TEST(NestedLists, FillAComponentOfATemplateAndItsTemplateDefinitionsByName) {
  TempContent content({
      {"definitions/Items/items.xml", R"(<Definitions><AmmoItem name="Arrow"/></Definitions>)"},
      {"templates/kitchen.xml", R"(<Object name="Kitchen">
  <Cookbook>
    <RecipeStep verb="fletch"><Ingredient item="Arrow" amount="3"/></RecipeStep>
  </Cookbook>
</Object>)"},
  });
  ContentDocuments documents(content.paths);
  ContentRegistry registry = ItemRegistry();
  // Cookbook exists only in this test, so it is added to the local registry before anything is
  // read with it.
  registry.RegisterComponent<Cookbook>("Cookbook");
  DefinitionSet set = LoadDefinitions(documents, registry, "Items");
  // Has to come before Instantiate: the template names Arrow, and the registry can find it only
  // through the loaded set. The component then points into that set, which is declared before the
  // scene and so outlives it.
  UseDefinitions(registry, set);
  Scene scene;
  GameObject& kitchen = Instantiate(scene, documents, registry, "@templates/kitchen");
  const Cookbook* book = kitchen.GetComponent<Cookbook>();
  ASSERT_TRUE(book);
  ASSERT_EQ(book->steps.size(), 1u);
  ASSERT_EQ(book->steps[0].ingredients.size(), 1u);
  // The same address is expected, so the component refers to the loaded definition itself and not
  // to a copy.
  EXPECT_EQ(book->steps[0].ingredients[0].item, set.Find("Arrow"));
  EXPECT_EQ(book->steps[0].ingredients[0].amount, 3);
}

}  // namespace
}  // namespace ambrel
