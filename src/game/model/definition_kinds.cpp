/*
 * Turns the XML files below the definitions folder into the owned list from which the catalogues
 * are built. The registered source collects and sorts the files, loads them, and hands them to a
 * reader that looks for repeated names before doing the full read. That reader pairs each
 * definition with its XML node by index, so nodes and definitions must stay in the same document
 * order. The kinds have to be in the registry before the source runs.
 */
#include "game/model/definition_kinds.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/content/error.h"

namespace ambrel {

namespace {
// Serves both as the folder searched under the content root and as the prefix that FolderOf
// strips, so the two cannot drift apart.
constexpr std::string_view kDefinitionsFolder = "definitions";

/// "definitions/Item/Weapons/swords.xml" -> "Item/Weapons".
std::string FolderOf(const std::string& file) {
  std::filesystem::path path(file);
  std::filesystem::path folder = path.parent_path().lexically_relative(kDefinitionsFolder);
  // A file directly in the definitions folder has the relative path ".", which becomes an empty
  // folder name. generic_string writes forward slashes on every platform, as the catalogues'
  // folder names expect.
  return folder == "." ? std::string() : folder.generic_string();
}

// The pointers lead into the templates' own node trees, so the templates must outlive the result.
std::vector<const ContentNode*> DefinitionNodes(std::span<const ContentTemplate* const> files) {
  std::vector<const ContentNode*> nodes;
  for (const ContentTemplate* file : files)
    for (const ContentNode& node : file->root.children) nodes.push_back(&node);
  return nodes;
}

/// Unbound definitions of the registered kinds with only their names and places, enough for the
/// catalogues to report repeated names in their own words (their keys and numbers are not read yet). Unknown
/// elements are left to the full read.
DefinitionList Outlines(const ContentRegistry& registry, const std::vector<const ContentNode*>& nodes) {
  DefinitionList outlines;
  for (const ContentNode* node : nodes) {
    const ElementType* type = registry.Find(node->type);
    if (!type || type->kind != ContentKind::kDefinition) continue;
    auto definition = type->makeDefinition().first;
    auto* scriptable = dynamic_cast<ScriptableObjectNonAlloc*>(definition.get());
    if (!scriptable) continue;
    scriptable->name = std::string(node->Name());
    scriptable->origin = {node->site.file, node->site.line};
    // Ownership is given up only once the cast has succeeded; an object of another class is still
    // freed by its first owner at the continue above.
    definition.release();
    outlines.push_back({FolderOf(node->site.file), std::unique_ptr<ScriptableObjectNonAlloc>(scriptable)});
  }
  return outlines;
}

// Compares names across all kinds together, so an item and a skill with one name also count. A
// true result only starts the check by kind; if that does not throw, the full read goes ahead.
bool NamesRepeat(const std::vector<const ContentNode*>& nodes) {
  std::set<std::string_view> seen;
  for (const ContentNode* node : nodes)
    if (!seen.insert(node->Name()).second) return true;
  return false;
}
}  // namespace

// The # operator makes the element name from the type name: PetItem is registered as "PetItem".
// Renaming a class therefore also renames the element that content has to write.
#define AMBREL_DEFINITION_KIND(T) registry.RegisterDefinition<T>(#T)

void RegisterDefinitionKinds(ContentRegistry& registry) {
  AMBREL_DEFINITION_KIND(ScriptableItem);
  AMBREL_DEFINITION_KIND(ScriptableItemQuest);
  AMBREL_DEFINITION_KIND(AmmoItem);
  AMBREL_DEFINITION_KIND(UsableItem);
  AMBREL_DEFINITION_KIND(EquipmentItem);
  AMBREL_DEFINITION_KIND(WeaponItem);
  AMBREL_DEFINITION_KIND(PetItem);
  AMBREL_DEFINITION_KIND(VisualEquipmentItem);
  AMBREL_DEFINITION_KIND(CraftItem);
  AMBREL_DEFINITION_KIND(BoxItem);
  AMBREL_DEFINITION_KIND(BankSlotItem);
  AMBREL_DEFINITION_KIND(ExtendBankItem);
  AMBREL_DEFINITION_KIND(LaunchSkillItem);
  AMBREL_DEFINITION_KIND(LaunchSpellItem);
  AMBREL_DEFINITION_KIND(LearnCostumeItem);
  AMBREL_DEFINITION_KIND(LearnMountItem);
  AMBREL_DEFINITION_KIND(LearnRecipe);
  AMBREL_DEFINITION_KIND(LearnSpell);
  AMBREL_DEFINITION_KIND(LearnTitleItem);
  AMBREL_DEFINITION_KIND(LearnVisualItem);
  AMBREL_DEFINITION_KIND(LevelBoost);
  AMBREL_DEFINITION_KIND(MoneyItem);
  AMBREL_DEFINITION_KIND(MonsterScrollItem);
  AMBREL_DEFINITION_KIND(PotionItem);
  AMBREL_DEFINITION_KIND(PotionStamina);
  AMBREL_DEFINITION_KIND(PotionVIP);
  AMBREL_DEFINITION_KIND(PotionXpItem);
  AMBREL_DEFINITION_KIND(RuneItem);
  AMBREL_DEFINITION_KIND(ScrollItem);
  AMBREL_DEFINITION_KIND(SpawnGobItem);
  AMBREL_DEFINITION_KIND(SummonObjectItem);
  AMBREL_DEFINITION_KIND(WarpItem);
  AMBREL_DEFINITION_KIND(ScriptableSkill);
  AMBREL_DEFINITION_KIND(BuffSkill);
  AMBREL_DEFINITION_KIND(BodyAuraSkill);
  AMBREL_DEFINITION_KIND(HatAuraSkill);
  AMBREL_DEFINITION_KIND(SizeAuraSkill);
  AMBREL_DEFINITION_KIND(SpellAuraSkill);
  AMBREL_DEFINITION_KIND(ScriptableMount);
  AMBREL_DEFINITION_KIND(ScriptablePet);
  AMBREL_DEFINITION_KIND(ScriptableQuest);
  AMBREL_DEFINITION_KIND(ScriptableAchievement);
  AMBREL_DEFINITION_KIND(ScriptableRecipe);
  AMBREL_DEFINITION_KIND(ScriptableEmojie);
  AMBREL_DEFINITION_KIND(ScriptableLoots);
}

#undef AMBREL_DEFINITION_KIND

DefinitionList ReadGameDefinitions(const ContentRegistry& registry,
                                   std::span<const ContentTemplate* const> files) {
  std::vector<const ContentNode*> nodes = DefinitionNodes(files);
  // The reader refuses the first repeated name; the catalogues report every one, by kind.
  if (NamesRepeat(nodes)) Catalogues::CheckNames(Outlines(registry, nodes));

  DefinitionSet set = ReadDefinitions(registry, files);
  // One definition per element, in document order: the nodes give each its folder and place.
  DefinitionList list;
  list.reserve(set.all.size());
  // The index also advances past definitions that are skipped, which keeps nodes[i] matched. If
  // the second of three were skipped, the list would hold the first and third, with the places of
  // nodes 0 and 2.
  for (size_t i = 0; i < set.all.size(); ++i) {
    auto* scriptable = dynamic_cast<ScriptableObjectNonAlloc*>(set.all[i].get());
    if (!scriptable) continue;
    const ContentNode& node = *nodes[i];
    scriptable->origin = {node.site.file, node.site.line};
    set.all[i].release();
    list.push_back({FolderOf(node.site.file), std::unique_ptr<ScriptableObjectNonAlloc>(scriptable)});
  }
  return list;
}

DefinitionList LoadGameDefinitions(ContentDocuments& documents, const ContentRegistry& registry) {
  std::filesystem::path root = documents.paths().Full(kDefinitionsFolder);
  // Paths are stored relative to the content root, so they begin with "definitions" as FolderOf
  // requires.
  std::vector<std::string> files;
  // A missing folder makes the iterator throw, so it is not mistaken for empty content. The
  // extension test below is case-sensitive.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".xml")
      files.push_back(std::filesystem::relative(entry.path(), documents.paths().root).generic_string());
  }
  // Directory iteration has no defined order; sorting gives the same load order on every machine.
  std::sort(files.begin(), files.end());
  std::vector<const ContentTemplate*> templates;
  for (const std::string& file : files) templates.push_back(&documents.Load(file));
  return ReadGameDefinitions(registry, templates);
}

void UseContentDefinitions(ContentPaths paths, const ContentRegistry& registry) {
  // Nothing is read yet: the lambda runs when the catalogues are first built. It owns its copy of
  // the paths but only refers to the registry, which must still exist by then.
  Catalogues::SetSource([paths = std::move(paths), &registry] {
    ContentDocuments documents(paths);
    return LoadGameDefinitions(documents, registry);
  });
}

}  // namespace ambrel
