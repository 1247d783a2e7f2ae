// Binds one content element onto an object of a described type: its attributes set fields, its
// children fill the type's lists of described structs, to any depth. Knows no element kind (the
// definition and template readers decide what an element is); never makes scene objects.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/describe.h"
#include "engine/content/document.h"

namespace ambrel {

/// Sets every attribute of `node` on `object` and reads every child as an item of a list. Throws
/// ContentError for an attribute or a child the type does not have.
void BindElement(const TypeBinding& binding, std::string_view typeName, void* object, const ContentNode& node,
                 std::vector<PendingReference>& later, const std::shared_ptr<const ResolveContext>& context);

/// Reads those of `children` that are items of one of the type's lists into them, in document order,
/// each list starting empty; the rest are left to the caller and returned in order.
std::vector<const ContentNode*> BindLists(const TypeBinding& binding, void* object,
                                          const std::vector<ContentNode>& children,
                                          std::vector<PendingReference>& later,
                                          const std::shared_ptr<const ResolveContext>& context);

}  // namespace ambrel
