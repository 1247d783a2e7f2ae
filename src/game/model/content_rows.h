// How content writes the rows of a definition's list: "item=Iron Ore, amount=5; item=Oak Log, amount=1".
// Each row names its fields; a field left out keeps its default. Rows hold references, so they are read
// once every definition of the load exists. Never reads a field the row type does not describe.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/content/traits.h"
#include "game/model/item_definitions.h"
#include "game/model/other_definitions.h"

namespace ambrel {

template <typename Row>
struct DescribedRowTraits {
  static constexpr bool kDeferred = true;
  static constexpr char kFieldSeparator = ',';
  static constexpr char kAssign = '=';

  static bool Resolve(std::string_view text, Row& out, const ResolveContext& context) {
    Row row{};
    for (std::string_view pair : content_text::Split(text, kFieldSeparator)) {
      size_t assign = pair.find(kAssign);
      if (assign == std::string_view::npos) return false;
      if (!SetField(row, content_text::Trim(pair.substr(0, assign)),
                    content_text::Trim(pair.substr(assign + 1)), context))
        return false;
    }
    out = row;
    return true;
  }

  static std::string Expected() {
    std::string names;
    boost::mp11::mp_for_each<Fields>([&](auto field) {
      names += names.empty() ? "" : ", ";
      names += field.name;
    });
    return "name=value pairs of " + names;
  }

 private:
  using Fields = boost::describe::describe_members<Row, boost::describe::mod_public>;

  static bool SetField(Row& row, std::string_view name, std::string_view value,
                       const ResolveContext& context) {
    bool found = false;
    bool ok = false;
    boost::mp11::mp_for_each<Fields>([&](auto field) {
      if (found || name != field.name) return;
      found = true;
      auto& slot = row.*field.pointer;
      using Value = std::remove_cvref_t<decltype(slot)>;
      if constexpr (DeferredContent<Value>) {
        ok = ContentTraits<Value>::Resolve(value, slot, context);
      } else {
        ok = ContentTraits<Value>::Parse(value, slot);
      }
    });
    return found && ok;
  }
};

template <>
struct ContentTraits<CraftItemInfo> : DescribedRowTraits<CraftItemInfo> {};
template <>
struct ContentTraits<SpawnInfo> : DescribedRowTraits<SpawnInfo> {};
template <>
struct ContentTraits<ItemMaterial> : DescribedRowTraits<ItemMaterial> {};
template <>
struct ContentTraits<ScriptableItemAndAmount> : DescribedRowTraits<ScriptableItemAndAmount> {};
template <>
struct ContentTraits<ItemDropChance> : DescribedRowTraits<ItemDropChance> {};

}  // namespace ambrel
