// Small described definitions shared by the content tests.
#pragma once

#include <string>
#include <vector>

#include "engine/content/definition.h"
#include "engine/content/registry.h"

namespace ambrel::content_test {

// ItemRegistry gives this base no element name, so content names the derived kinds, while a
// pointer to this type can refer to any of them.
struct ScriptableItem : Definition {
  int price = 0;
  BOOST_DESCRIBE_CLASS(ScriptableItem, (Definition), (), (), (price))
};

struct AmmoItem : ScriptableItem {
  int damage = 0;
  BOOST_DESCRIBE_CLASS(AmmoItem, (ScriptableItem), (), (), (damage))
};

struct PotionItem : ScriptableItem {
  int heal = 0;
  const ScriptableItem* upgrade = nullptr;
  BOOST_DESCRIBE_CLASS(PotionItem, (ScriptableItem), (), (), (heal, upgrade))
};

struct WeaponItem : ScriptableItem {
  const AmmoItem* ammo = nullptr;
  BOOST_DESCRIBE_CLASS(WeaponItem, (ScriptableItem), (), (), (ammo))
};

/// A recipe nests lists two deep, its ingredients referring to items by name.
struct Ingredient {
  const ScriptableItem* item = nullptr;
  // Kept when the element has no amount attribute, so a bare ingredient counts as one.
  int amount = 1;
};
// Neither this struct nor RecipeStep is registered below; their elements are read as items of the
// list that holds them.
BOOST_DESCRIBE_STRUCT(Ingredient, (), (item, amount))

struct RecipeStep {
  std::string verb;
  std::vector<Ingredient> ingredients;
};
BOOST_DESCRIBE_STRUCT(RecipeStep, (), (verb, ingredients))

struct Recipe : Definition {
  // Starts non-empty on purpose: a loader that appended to the list instead of replacing it would
  // leave this step in front.
  std::vector<RecipeStep> steps{{"an old default step", {}}};
  std::vector<int> temperatures;
  BOOST_DESCRIBE_CLASS(Recipe, (Definition), (), (), (steps, temperatures))
};

// Returned by value, so a test can register further types without affecting the others.
inline ContentRegistry ItemRegistry() {
  ContentRegistry registry;
  registry.RegisterDefinition<AmmoItem>("AmmoItem");
  registry.RegisterDefinition<PotionItem>("PotionItem");
  registry.RegisterDefinition<WeaponItem>("WeaponItem");
  registry.RegisterDefinition<Recipe>("Recipe");
  return registry;
}

}  // namespace ambrel::content_test
