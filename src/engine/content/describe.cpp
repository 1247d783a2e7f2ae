/*
 * Applies content to objects through the type-erased tables of a TypeBinding. SetField takes one
 * of three routes by the field's kind: a list is refused, a reference is queued, any other value
 * is parsed at once; ResolvePending later finishes the queue. Lookups scan in table order and
 * return the first match or null.
 */
#include "engine/content/describe.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/error.h"

namespace ambrel {

// The result points into `fields`, and queued references keep it, so the table must not change
// once built.
const FieldBinding* TypeBinding::Field(std::string_view name) const {
  auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldBinding& f) { return f.name == name; });
  return it == fields.end() ? nullptr : &*it;
}

const MethodBinding* TypeBinding::Method(std::string_view name) const {
  auto it =
      std::find_if(methods.begin(), methods.end(), [&](const MethodBinding& m) { return m.name == name; });
  return it == methods.end() ? nullptr : &*it;
}

const FieldBinding* TypeBinding::List(std::string_view element) const {
  // `list` is null for plain fields and references, hence the test before its element is read.
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const FieldBinding& f) { return f.list && f.list->element == element; });
  return it == fields.end() ? nullptr : &*it;
}

void SetField(const TypeBinding& binding, std::string_view typeName, void* object, std::string_view attribute,
              std::string_view text, const ContentSite& site, std::vector<PendingReference>& later,
              std::shared_ptr<const ResolveContext> context) {
  const FieldBinding* field = binding.Field(attribute);
  if (!field) {
    throw ContentError(site.file, site.line, std::string(attribute),
                       fmt::format("{} has no attribute", typeName));
  }
  if (field->list) {
    throw ContentError(
        site.file, site.line, std::string(attribute),
        fmt::format("{} takes its {} as child elements, not as the attribute", typeName, field->expected()));
  }
  if (field->resolve) {
    // The text is copied but the object is held by raw address, so it must neither move nor die
    // before ResolvePending.
    later.push_back({field, object, std::string(text), std::string(attribute), site, std::move(context)});
    return;
  }
  if (!field->parse(object, text)) {
    throw ContentError(site.file, site.line, std::string(attribute),
                       fmt::format("bad value \"{}\" (expected {}) for", text, field->expected()));
  }
}

void ResolvePending(const std::vector<PendingReference>& pending) {
  // Serves entries queued without a context, as resolve takes a reference.
  static const ResolveContext kNothing;
  for (const PendingReference& p : pending) {
    std::string failed;
    if (p.field->resolve(p.object, p.text, p.context ? *p.context : kNothing, failed)) continue;
    throw ContentError(
        p.site.file, p.site.line, failed,
        fmt::format("attribute {} ({}) refers to nothing called", p.attribute, p.field->expected()));
  }
}

bool CallMethod(const TypeBinding& binding, void* object, std::string_view name, const std::any* argument) {
  const MethodBinding* method = binding.Method(name);
  // `call` itself checks the argument, and std::any_cast does not convert: an int 3 is refused by
  // a method taking float.
  return method && method->call(object, argument);
}

}  // namespace ambrel
