/*
 * Fills an object from a content node by mutual recursion: BindElement sets the attributes and
 * passes the children to BindLists, which calls BindElement for each list item. References met at
 * any depth collect in the one `later` vector, which the caller resolves while the filled objects
 * are still in place.
 */
#include "engine/content/bind.h"

#include <map>

#include <fmt/format.h>

#include "engine/content/error.h"

namespace ambrel {

std::vector<const ContentNode*> BindLists(const TypeBinding& binding, void* object,
                                          const std::vector<ContentNode>& children,
                                          std::vector<PendingReference>& later,
                                          const std::shared_ptr<const ResolveContext>& context) {
  std::vector<const ContentNode*> others;
  std::map<const FieldBinding*, size_t> counts;
  for (const ContentNode& child : children) {
    if (const FieldBinding* list = binding.List(child.type)) {
      ++counts[list];
    } else {
      // Points into `children`, so the result is usable only while that vector lives unchanged.
      others.push_back(&child);
    }
  }
  // Room for every item first: references queued for an item point into the list.
  for (const auto& [field, count] : counts) field->list->reset(object, count);
  // A second pass, because the counts must be complete before the first append.
  for (const ContentNode& child : children) {
    const FieldBinding* field = binding.List(child.type);
    if (!field) continue;
    const ListBinding& list = *field->list;
    BindElement(list.binding(), list.element, list.append(object), child, later, context);
  }
  return others;
}

void BindElement(const TypeBinding& binding, std::string_view typeName, void* object, const ContentNode& node,
                 std::vector<PendingReference>& later, const std::shared_ptr<const ResolveContext>& context) {
  for (const ContentAttribute& a : node.attributes) {
    SetField(binding, typeName, object, a.name, a.value, a.site, later, context);
  }
  std::vector<const ContentNode*> others = BindLists(binding, object, node.children, later, context);
  if (others.empty()) return;
  const ContentNode& child = *others.front();
  // Only the first stray child is reported, and by then the attributes and list items are already
  // set.
  throw ContentError(child.site.file, child.site.line, child.type,
                     fmt::format("{} holds no elements of the type", typeName));
}

}  // namespace ambrel
