/*
 * Turns folders of XML into one DefinitionSet in stages: list the files, load them, build and bind
 * each definition, resolve the references, run the checks. References are queued while reading, so
 * a definition may name one from a later file, and Check runs with them already resolved.
 * ReadDefinitions holds the state of a load: the name index, the queue and the sites. A failure at
 * any stage throws, so no partial set is returned.
 */
#include "engine/content/definitions.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "engine/content/bind.h"
#include "engine/content/error.h"

namespace ambrel {
namespace {

constexpr std::string_view kRoot = "Definitions";
constexpr std::string_view kDefinitionsFolder = "definitions";

std::vector<std::string> XmlFilesBelow(const ContentPaths& paths, const std::string& folder) {
  std::string relative = std::string(kDefinitionsFolder) + "/" + folder;
  std::filesystem::path full = paths.Full(relative);
  std::error_code error;
  // With an error code, is_directory answers false instead of throwing when the path cannot be
  // examined, so that case too ends as a ContentError.
  if (!ContentPaths::IsInside(folder) || !std::filesystem::is_directory(full, error)) {
    throw ContentError(relative, 0, folder, "no such definitions folder");
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(full)) {
    // The extension must match exactly: a file ending in ".XML" is passed over.
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    files.push_back(std::filesystem::relative(entry.path(), paths.root).generic_string());
  }
  // Directory iteration has no specified order; sorting keeps the load order, and which error is
  // met first, the same everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

void ReadOne(const ContentRegistry& registry, const ContentNode& node, DefinitionSet& set,
             std::map<std::string, const Definition*, std::less<>>& byName,
             std::vector<PendingReference>& later, const std::shared_ptr<const ResolveContext>& context,
             std::vector<ContentSite>& sites) {
  const ElementType* type = registry.Find(node.type);
  if (!type || type->kind != ContentKind::kDefinition) {
    throw ContentError(node.site.file, node.site.line, node.type, "unknown definition type");
  }
  auto [definition, object] = type->makeDefinition();
  // The binding's accessors cast this void pointer straight to the concrete type, so they are
  // given `object`, not the Definition base pointer.
  BindElement(*type->binding, type->element, object, node, later, context);
  // The name is itself a bound attribute, so it can be checked only after BindElement.
  if (definition->name.empty())
    throw ContentError(node.site.file, node.site.line, "name", "definition without");
  // The index stores the definition's own address, which stays the same when its owning pointer
  // moves into set.all and when that vector grows.
  if (!byName.emplace(definition->name, definition.get()).second) {
    throw ContentError(node.site.file, node.site.line, definition->name, "two definitions are called");
  }
  set.all.push_back(std::move(definition));
  // Must stay in step with set.all: ReadDefinitions uses the same index in both to place a Check
  // fault.
  sites.push_back(node.site);
}

}  // namespace

const Definition* DefinitionSet::Find(std::string_view name) const {
  auto it = std::find_if(all.begin(), all.end(), [&](const auto& d) { return d->name == name; });
  return it == all.end() ? nullptr : it->get();
}

void UseDefinitions(ContentRegistry& registry, const DefinitionSet& set) {
  // Captures the set's address and searches it at each call, so the set must not be moved
  // elsewhere while in use.
  registry.SetDefinitions([&set](std::string_view name) { return set.Find(name); });
}

DefinitionSet ReadDefinitions(const ContentRegistry& registry,
                              std::span<const ContentTemplate* const> files) {
  DefinitionSet set;
  std::map<std::string, const Definition*, std::less<>> byName;
  std::vector<PendingReference> later;
  auto context = std::make_shared<ResolveContext>();
  context->registry = &registry;
  // Reads the local index at call time, so by ResolvePending it knows every definition of the
  // load; the context must not be used after this function returns.
  context->definition = [&byName](std::string_view name) -> Definition* {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : const_cast<Definition*>(it->second);
  };
  std::vector<ContentSite> sites;  // one for each definition, in load order
  for (const ContentTemplate* file : files) {
    const ContentNode& root = file->root;
    if (root.type != kRoot)
      throw ContentError(root.site.file, root.site.line, root.type, "expected <Definitions>, found");
    if (!root.attributes.empty()) {
      const ContentAttribute& a = root.attributes.front();
      throw ContentError(a.site.file, a.site.line, a.name, "Definitions has no attribute");
    }
    for (const ContentNode& node : root.children) ReadOne(registry, node, set, byName, later, context, sites);
  }
  ResolvePending(later);
  for (size_t i = 0; i < set.all.size(); ++i) {
    std::optional<DefinitionFault> fault = set.all[i]->Check();
    if (fault) throw ContentError(sites[i].file, sites[i].line, fault->name, fault->message);
  }
  return set;
}

DefinitionSet LoadDefinitions(ContentDocuments& documents, const ContentRegistry& registry,
                              std::span<const std::string> folders) {
  std::vector<const ContentTemplate*> files;
  for (const std::string& folder : folders) {
    // Keeps the address of each loaded document, so it must stay valid while the remaining files
    // load.
    for (const std::string& file : XmlFilesBelow(documents.paths(), folder))
      files.push_back(&documents.Load(file));
  }
  return ReadDefinitions(registry, files);
}

DefinitionSet LoadDefinitions(ContentDocuments& documents, const ContentRegistry& registry,
                              const std::string& folder) {
  return LoadDefinitions(documents, registry, std::span<const std::string>(&folder, 1));
}

}  // namespace ambrel
