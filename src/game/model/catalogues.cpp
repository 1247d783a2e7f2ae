/*
 * Turns a list of loaded definitions into lookup maps and answers queries from them. Build and
 * CheckNames hand the list to a Builder, which collects faults as it goes and throws them together
 * at the end, so one run reports everything it found. The maps hold plain pointers into
 * definitions owned by the same object and are valid only while it lives. Get shares one instance,
 * built on first use from the source that SetSource has to register beforehand.
 */
#include "game/model/catalogues.h"

#include <set>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/common/name_key.h"

namespace ambrel {

namespace {

constexpr std::string_view kRingAdvice =
    ". If you are using subfolders like 'Warrior/Ring' and 'Archer/Ring', then rename them to "
    "'Warrior/(Warrior)Ring' and 'Archer/(Archer)Ring' instead.";
constexpr std::string_view kSkillAdvice =
    ". If you are using subfolders like 'Warrior/NormalAttack' and 'Archer/NormalAttack', then rename them "
    "to "
    "'Warrior/(Warrior)NormalAttack' and 'Archer/(Archer)NormalAttack' instead.";

// Matches whole path segments: root "Items" takes "Items" and "Items/Rings" but not "ItemsOld",
// where the character after the root is no slash.
bool InFolder(std::string_view folder, std::string_view root) {
  return folder == root ||
         (folder.starts_with(root) && folder.size() > root.size() && folder[root.size()] == '/');
}

std::string Where(const ScriptableObjectNonAlloc& definition) {
  if (definition.origin.file.empty()) return "(built in code)";
  return fmt::format("{}:{}", definition.origin.file, definition.origin.line);
}

template <typename T>
std::string WhereAll(const std::vector<const T*>& definitions) {
  std::string text;
  for (const T* definition : definitions) text += (text.empty() ? "" : ", ") + Where(*definition);
  return text;
}

// A static inside a function is constructed on the first call, so the source can be set even
// during another file's static initialisation.
std::function<DefinitionList()>& Source() {
  static std::function<DefinitionList()> source;
  return source;
}

}  // namespace

// The base class is initialised before the member, so the message is formatted while the list is
// still whole; the move into faults_ comes afterwards. An empty list gives a count of 0 and no
// first fault.
CatalogueError::CatalogueError(std::vector<std::string> faults)
    : std::runtime_error(fmt::format("the content has {} fault(s); the first: {}", faults.size(),
                                     faults.empty() ? "" : faults.front())),
      faults_(std::move(faults)) {}

// Works for a single run on a Catalogues it does not own. The definitions must already be stored
// in that object, because OfKind reads them from there.
class Catalogues::Builder {
 public:
  explicit Builder(Catalogues& out) : out_(out) {}

  // Names come first, because KeyBy stays silent about clashes between equal names and relies on
  // their having been reported. Report comes last, since it throws.
  void Run() {
    CheckAllNames();
    KeyAll();
    Report();
  }

  // Leaves the maps empty, so key clashes between different names, recipe chains and loot bands
  // are not looked at.
  void CheckNamesOnly() {
    CheckAllNames();
    Report();
  }

 private:
  // An empty folder gathers a kind from anywhere. The other kinds count only inside their own
  // folder; a definition placed elsewhere is neither checked here nor keyed later.
  void CheckAllNames() {
    CheckNames(OfKind<ScriptableItem>(kItemFolder), "ScriptableItems", kRingAdvice);
    CheckNames(OfKind<ScriptableSkill>({}), "ScriptableSkills", kSkillAdvice);
    CheckNames(OfKind<ScriptableMount>(kMountFolder), "ScriptableMounts", kRingAdvice);
    CheckNames(OfKind<ScriptablePet>(kPetFolder), "ScriptablePets", kRingAdvice);
    CheckNames(OfKind<ScriptableQuest>(kQuestFolder), "ScriptableQuests", kRingAdvice);
    CheckNames(OfKind<ScriptableAchievement>(kAchievementFolder), "ScriptableAchievements", kRingAdvice);
    CheckNames(OfKind<ScriptableRecipe>({}), "ScriptableRecipes", kRingAdvice);
  }

  void KeyAll() {
    auto items = OfKind<ScriptableItem>(kItemFolder);
    auto skills = OfKind<ScriptableSkill>({});
    auto mounts = OfKind<ScriptableMount>(kMountFolder);
    auto pets = OfKind<ScriptablePet>(kPetFolder);
    auto quests = OfKind<ScriptableQuest>(kQuestFolder);
    auto achievements = OfKind<ScriptableAchievement>(kAchievementFolder);
    auto recipes = OfKind<ScriptableRecipe>({});
    auto emojis = OfKind<ScriptableEmojie>({});
    KeyBy(items, out_.items_, "item name key", [](const auto* d) { return d->NameKey(); });
    KeyBy(skills, out_.skills_, "skill name key", [](const auto* d) { return d->NameKey(); });
    KeyBy(mounts, out_.mounts_, "mount name key", [](const auto* d) { return d->NameKey(); });
    KeyBy(pets, out_.pets_, "pet name key", [](const auto* d) { return d->NameKey(); });
    KeyBy(quests, out_.quests_, "quest number", [](const auto* d) { return d->questNb; });
    KeyBy(achievements, out_.achievements_, "achievement number", [](const auto* d) { return d->nb; });
    KeyBy(recipes, out_.recipes_, "recipe name", [](const auto* d) { return d->name; });
    // Emojis pass through a temporary map because KeyBy needs whole definitions to compare and
    // report. Only the sprites are kept for lookup.
    std::unordered_map<int32_t, const ScriptableEmojie*> emojiById;
    KeyBy(emojis, emojiById, "emoji id", [](const auto* d) { return d->id; });
    for (const auto& [id, emoji] : emojiById) out_.emojis_[id] = emoji->sprite;
    BuildLootBands();
    for (const ScriptableItem* item : items) CheckRecipeChain(*item);
  }

  /// A recipe scroll describes its result, which may be another scroll: a chain that comes back would
  /// describe itself forever, so it is refused with the content.
  void CheckRecipeChain(const ScriptableItem& start) {
    // Holds the scrolls met on this walk. If A teaches scroll B and B teaches scroll A, the walk
    // adds A, then B, and fails to add A again, which is the fault.
    std::set<const ScriptableItem*> seen;
    const ScriptableItem* item = &start;
    // The walk ends at the first result that is no scroll. A missing result ends it too, since
    // dynamic_cast of a null pointer gives null.
    while (const auto* scroll = dynamic_cast<const LearnRecipe*>(item)) {
      if (!seen.insert(scroll).second) {
        faults_.push_back(
            fmt::format("{} teaches a recipe whose result leads back to it [{}]", start.name, Where(start)));
        return;
      }
      if (!scroll->scriptableRecipe) return;
      item = scroll->scriptableRecipe->result;
    }
  }

  // Each fault is logged before the throw, because the exception's text quotes just the first. The
  // list is moved out, so the builder has no further use after this.
  void Report() {
    for (const std::string& fault : faults_) spdlog::error("{}", fault);
    if (!faults_.empty()) throw CatalogueError(std::move(faults_));
  }

  template <typename T>
  std::vector<const T*> OfKind(std::string_view folder) const {
    std::vector<const T*> found;
    for (const LoadedDefinition& loaded : out_.definitions_) {
      if (!folder.empty() && !InFolder(loaded.folder, folder)) continue;
      // The cast also accepts derived kinds, so a LearnRecipe is found among the ScriptableItems.
      // Results keep the order of the loaded list.
      if (const auto* definition = dynamic_cast<const T*>(loaded.definition.get()))
        found.push_back(definition);
    }
    return found;
  }

  template <typename T>
  void CheckNames(const std::vector<const T*>& definitions, std::string_view kind, std::string_view advice) {
    // A shared name becomes one fault that lists all the places: three items called Ring are
    // reported together with three locations, not as separate pairs.
    for (const std::string& name : FindDuplicates(definitions, [](const T* d) { return d->name; })) {
      std::vector<const T*> sharing;
      for (const T* definition : definitions)
        if (definition->name == name) sharing.push_back(definition);
      faults_.push_back(fmt::format("Resources folder contains multiple {} with the name {}{} [{}]", kind,
                                    name, advice, WhereAll(sharing)));
    }
  }

  /// Keys every definition; a second definition with a taken key is a fault, unless the names already
  /// were (that fault is reported once, by CheckNames).
  template <typename T, typename Map, typename KeyOf>
  void KeyBy(const std::vector<const T*>& definitions, Map& map, std::string_view what, KeyOf keyOf) {
    for (const T* definition : definitions) {
      // try_emplace keeps the definition that came first. If quests A and B both have number 7, A
      // stays in the map and the fault reads "A and B have the same quest number 7".
      auto [it, inserted] = map.try_emplace(keyOf(definition), definition);
      if (inserted || it->second->name == definition->name) continue;
      faults_.push_back(fmt::format("{} and {} have the same {} {} [{}, {}]", it->second->name,
                                    definition->name, what, it->first, Where(*it->second),
                                    Where(*definition)));
    }
  }

  void BuildLootBands() {
    for (const auto* table : OfKind<ScriptableLoots>({})) {
      for (const ItemDropChance& row : table->dropChances) {
        // Only usable items have a minimum level to band them by.
        const auto* usable = dynamic_cast<const UsableItem*>(row.item);
        if (!usable) continue;
        // Stores the address of the row inside its table, so a table's rows must not be added to
        // or removed after the build. Rows from different tables that fall into one band share a
        // list.
        out_.loots_[LootBand(usable->minLevel)].push_back(&row);
      }
    }
  }

  Catalogues& out_;
  std::vector<std::string> faults_;
};

Catalogues Catalogues::Build(DefinitionList definitions) {
  Catalogues catalogues;
  // The list moves in before the builder runs, since the maps will point into it. Definitions are
  // held through pointers, so returning the catalogue by value does not change their addresses.
  catalogues.definitions_ = std::move(definitions);
  Builder(catalogues).Run();
  return catalogues;
}

// Throws CatalogueError when names clash; otherwise the temporary catalogue is dropped and nothing
// is kept.
void Catalogues::CheckNames(DefinitionList definitions) {
  Catalogues catalogues;
  catalogues.definitions_ = std::move(definitions);
  Builder(catalogues).CheckNamesOnly();
}

// Has to run before the first Get. Once the shared instance exists, a newly set source is no
// longer read.
void Catalogues::SetSource(std::function<DefinitionList()> source) { Source() = std::move(source); }

// Initialisation of a local static is thread-safe: callers arriving together wait for one build.
// If the build throws, the static stays uninitialised and the next call tries again.
const Catalogues& Catalogues::Get() {
  // Built by the first reader; a failed build throws and start-up stops there.
  static const Catalogues catalogues = [] {
    // Calling an empty std::function would throw bad_function_call; this test gives a message that
    // names the missing step.
    if (!Source()) throw std::logic_error("the definition source is not registered");
    return Build(Source()());
  }();
  return catalogues;
}

// An unknown hash gives null and leaves the decision to the caller; GetItem is the variant that
// throws.
const ScriptableItem* Catalogues::FindItem(int32_t hash) const {
  auto it = items_.find(hash);
  return it == items_.end() ? nullptr : it->second;
}

const ScriptableSkill* Catalogues::FindSkill(int32_t hash) const {
  auto it = skills_.find(hash);
  return it == skills_.end() ? nullptr : it->second;
}

// For callers that cannot go on without the item: the reference spares them a null test, and an
// unknown hash ends in out_of_range.
const ScriptableItem& Catalogues::GetItem(int32_t hash) const {
  if (const ScriptableItem* item = FindItem(hash)) return *item;
  throw std::out_of_range(
      fmt::format("There is no ScriptableItem with hash={}. Make sure that all ScriptableItems "
                  "are in the Resources folder so they are loaded properly.",
                  hash));
}

const ScriptableSkill& Catalogues::GetSkill(int32_t hash) const {
  if (const ScriptableSkill* skill = FindSkill(hash)) return *skill;
  throw std::out_of_range(
      fmt::format("There is no ScriptableSkill with hash={}. Make sure that all "
                  "ScriptableSkills are in the Resources folder so they are loaded properly.",
                  hash));
}

const ScriptableMount* Catalogues::FindMount(int32_t hash) const {
  auto it = mounts_.find(hash);
  return it == mounts_.end() ? nullptr : it->second;
}

const ScriptablePet* Catalogues::FindPet(int32_t hash) const {
  auto it = pets_.find(hash);
  return it == pets_.end() ? nullptr : it->second;
}

// Quests are keyed by the number written in their definition, not by a hash of the name.
const ScriptableQuest* Catalogues::GetScriptableQuest(uint16_t questNb) const {
  auto it = quests_.find(questNb);
  return it == quests_.end() ? nullptr : it->second;
}

const ScriptableAchievement* Catalogues::GetScriptableAchievement(uint16_t nb) const {
  auto it = achievements_.find(nb);
  return it == achievements_.end() ? nullptr : it->second;
}

// Keyed by the full name, so two differently named recipes cannot collide as hashed names could.
const ScriptableRecipe* Catalogues::GetRecipe(const std::string& recipeName) const {
  auto it = recipes_.find(recipeName);
  return it == recipes_.end() ? nullptr : it->second;
}

const Sprite* Catalogues::FindEmoji(int32_t id) const {
  auto it = emojis_.find(id);
  return it == emojis_.end() ? nullptr : it->second;
}

// The level passes through the same LootBand that filled the map, so all levels of one band get
// the same list. A band without rows gives null, which means a returned list holds at least one
// row. The pointer refers into the catalogue and must not outlive it.
const std::vector<const ItemDropChance*>* Catalogues::GetDropForLevel(int32_t level) const {
  auto it = loots_.find(LootBand(level));
  return it == loots_.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace ambrel
