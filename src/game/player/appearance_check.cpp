/*
 * Picks out the network templates whose root holds a PlayerAppearance element, builds each in a
 * throwaway scene and gathers what its CheckTemplate reports. The content tree supplies the file
 * and line of a fault, the built component the fault itself.
 */
#include "game/player/appearance_check.h"

#include <fmt/format.h>

#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "engine/scene/scene.h"
#include "game/player/appearance.h"

namespace ambrel {
namespace {

constexpr std::string_view kAppearanceElement = "PlayerAppearance";

// Searches the root's direct children only, so a template with the element nested deeper is
// skipped.
const ContentNode* AppearanceNode(const ContentNode& root) {
  for (const ContentNode& child : root.children)
    if (child.type == kAppearanceElement) return &child;
  return nullptr;
}

}  // namespace

std::string CheckPlayerTemplates(ContentDocuments& documents, const ContentRegistry& registry,
                                 const std::vector<NetworkTemplate>& templates,
                                 const std::function<const ScriptableItem*(std::string_view)>& findItem) {
  std::string faults;
  for (const NetworkTemplate& t : templates) {
    const ContentTemplate* file = documents.FindReference(t.reference);
    const ContentNode* node = file ? AppearanceNode(file->root) : nullptr;
    // A reference that finds no document also ends here, without adding a fault.
    if (!node) continue;
    // Built as the game builds it, so the slots and skulls are read exactly as a player gets them.
    Scene scratch;
    GameObject& player = Instantiate(scratch, documents, registry, *file);
    const auto* looks = player.GetComponent<PlayerAppearance>();
    const std::string problem = looks ? looks->CheckTemplate(findItem) : "";
    if (!problem.empty()) faults += fmt::format("{}:{}: {}\n", node->site.file, node->site.line, problem);
  }
  return faults;
}

}  // namespace ambrel
