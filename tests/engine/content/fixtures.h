// Small described definitions shared by the content tests.
#pragma once

#include <string>

#include "engine/content/definition.h"
#include "engine/content/registry.h"

namespace ambrel::content_test {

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

inline ContentRegistry ItemRegistry() {
  ContentRegistry registry;
  registry.RegisterDefinition<AmmoItem>("AmmoItem");
  registry.RegisterDefinition<PotionItem>("PotionItem");
  registry.RegisterDefinition<WeaponItem>("WeaponItem");
  return registry;
}

}  // namespace ambrel::content_test
