// The definition catalogues: every definition kind gathered once, keyed, and validated as a whole.
// Built once for the process and never changed after; a content fault fails the build, it never leaves a
// catalogue half made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/model/item_definitions.h"
#include "game/model/other_definitions.h"
#include "game/model/skill_definition.h"

namespace ambrel {

/// A definition as the loader read it: its resource folder (such as "Item/Weapons") and the definition.
struct LoadedDefinition {
  std::string folder;
  std::unique_ptr<ScriptableObjectNonAlloc> definition;
};
using DefinitionList = std::vector<LoadedDefinition>;

/// The content is inconsistent; every fault has been logged and is listed here.
class CatalogueError : public std::runtime_error {
 public:
  explicit CatalogueError(std::vector<std::string> faults);
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::vector<std::string> faults_;
};

class Catalogues {
 public:
  /// The resource folders of the kinds that have one; the other kinds are taken from every folder.
  static constexpr std::string_view kItemFolder = "Item";
  static constexpr std::string_view kMountFolder = "Mount";
  static constexpr std::string_view kPetFolder = "Pet";
  static constexpr std::string_view kQuestFolder = "Quests";
  static constexpr std::string_view kAchievementFolder = "Achievements";

  /// Takes ownership of the definitions and keys them. Duplicate names, colliding name keys and repeated
  /// quest, achievement or emoji numbers are logged, each with its files and lines, and then thrown.
  static Catalogues Build(DefinitionList definitions);
  /// Only the duplicate-name check of Build, for definitions whose other fields are not read yet.
  static void CheckNames(DefinitionList definitions);

  /// Registers how the process reads its content; called once at start-up, before the first Get.
  static void SetSource(std::function<DefinitionList()> source);
  /// The process's catalogues, built from the source on first use and kept for the run.
  static const Catalogues& Get();

  /// Throws std::out_of_range with the key-not-found text for content keys.
  const ScriptableItem& GetItem(int32_t hash) const;
  const ScriptableSkill& GetSkill(int32_t hash) const;
  /// Null when absent: for keys that came from elsewhere.
  const ScriptableItem* FindItem(int32_t hash) const;
  const ScriptableSkill* FindSkill(int32_t hash) const;
  const ScriptableMount* FindMount(int32_t hash) const;
  const ScriptablePet* FindPet(int32_t hash) const;
  const ScriptableQuest* GetScriptableQuest(uint16_t questNb) const;
  const ScriptableAchievement* GetScriptableAchievement(uint16_t nb) const;
  const ScriptableRecipe* GetRecipe(const std::string& recipeName) const;
  const Sprite* FindEmoji(int32_t id) const;
  /// The loot rows of the level's band, or null when the band has none.
  const std::vector<const ItemDropChance*>* GetDropForLevel(int32_t level) const;
  bool HasDropForLevel(int32_t level) const { return GetDropForLevel(level) != nullptr; }

  const std::unordered_map<int32_t, const ScriptableItem*>& items() const { return items_; }
  const std::unordered_map<int32_t, const ScriptableSkill*>& skills() const { return skills_; }
  const std::unordered_map<int32_t, const ScriptableMount*>& mounts() const { return mounts_; }
  const std::unordered_map<int32_t, const ScriptablePet*>& pets() const { return pets_; }
  const std::unordered_map<uint16_t, const ScriptableQuest*>& quests() const { return quests_; }
  const std::unordered_map<uint16_t, const ScriptableAchievement*>& achievements() const {
    return achievements_;
  }
  const std::unordered_map<std::string, const ScriptableRecipe*>& recipes() const { return recipes_; }
  const std::unordered_map<int32_t, const Sprite*>& emojis() const { return emojis_; }
  const std::unordered_map<int32_t, std::vector<const ItemDropChance*>>& loots() const { return loots_; }
  /// Every definition in load order, whatever its kind.
  const DefinitionList& all() const { return definitions_; }

 private:
  class Builder;

  DefinitionList definitions_;
  std::unordered_map<int32_t, const ScriptableItem*> items_;
  std::unordered_map<int32_t, const ScriptableSkill*> skills_;
  std::unordered_map<int32_t, const ScriptableMount*> mounts_;
  std::unordered_map<int32_t, const ScriptablePet*> pets_;
  std::unordered_map<uint16_t, const ScriptableQuest*> quests_;
  std::unordered_map<uint16_t, const ScriptableAchievement*> achievements_;
  std::unordered_map<std::string, const ScriptableRecipe*> recipes_;
  std::unordered_map<int32_t, const Sprite*> emojis_;
  std::unordered_map<int32_t, std::vector<const ItemDropChance*>> loots_;
};

}  // namespace ambrel
