// The item definitions: every kind of item with its content fields, the equipment bonus formulas and
// the item descriptions. Definitions are immutable data; rules that need a player live above them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/core/math.h"
#include "game/model/definition.h"

namespace ambrel {

// Declared but not defined, which is enough because the items below hold just pointers to them.
class ScriptableSkill;
class ScriptableMount;
class ScriptableRecipe;

// Selects the formula an item answers to: Equipment can give armour, Weapon can give attack, and
// Bag gets 0 from both.
enum class EquipmentType : uint8_t { Equipment = 0, Weapon = 1, Bag = 2 };
BOOST_DESCRIBE_ENUM(EquipmentType, Equipment, Weapon, Bag)

enum class BonusType : uint8_t { None = 0, Critical = 1 };
BOOST_DESCRIBE_ENUM(BonusType, None, Critical)

enum class Rarity : int32_t { Basic = 0, UnCommun = 1, Rare = 2, Epic = 3, Unique = 4 };
BOOST_DESCRIBE_ENUM(Rarity, Basic, UnCommun, Rare, Epic, Unique)

/// Class numbers shared by items, equipment slots and players.
enum class CharacterClass : uint8_t { Warrior = 0, Hunter = 1, Mage = 2, Priest = 3 };

/// "Warrior", "Hunter", "Mage", "Priest", or the empty text for any other number.
std::string_view ClassName(int classNumber);

// The base of all items here. GetToolTip(Language) is virtual so that a kind can build its text
// from its own data, as LearnRecipe and LevelBoost do; the other kinds show the stored texts
// below.
class ScriptableItem : public ScriptableObjectNonAlloc {
 public:
  /// The base description in `language`; English when the translation is empty.
  virtual std::string GetToolTip(Language language) const;

  Color color;
  // The name a recipe's tooltip prints for its result. It is separate from the definition's
  // `name`, which the cooldown falls back to.
  std::string itemName;
  int32_t maxStack = 1;
  int64_t buyPrice = 0;
  int64_t sellPrice = 0;
  int64_t itemMallPrice = 0;
  bool sellable = true;
  bool tradable = true;
  bool destroyable = true;
  bool hasDurability = false;
  // Used for English and for any language that has no field of its own below.
  std::string tooltip;
  std::string tooltipES;
  std::string tooltipPT;
  // Sprites and other definitions are held by plain pointers throughout these classes; no class
  // here frees them.
  const Sprite* image = nullptr;
  const Sprite* imageLoot2 = nullptr;

  // The fields stand in the macro's private list although they are public members, so code that
  // walks them with Boost.Describe must ask for private or any access. A new field has to be added
  // here by hand, or such a walk does not see it. The classes below follow the same pattern.
  BOOST_DESCRIBE_CLASS(ScriptableItem, (ScriptableObjectNonAlloc), (), (),
                       (color, itemName, maxStack, buyPrice, sellPrice, itemMallPrice, sellable, tradable,
                        destroyable, hasDurability, tooltip, tooltipES, tooltipPT, image, imageLoot2))
};

// Adds no data; the type itself is what sets a quest item apart.
class ScriptableItemQuest : public ScriptableItem {
  BOOST_DESCRIBE_CLASS(ScriptableItemQuest, (ScriptableItem), (), (), ())
};

// Has no fields of its own, but the type keeps WeaponItem::requiredAmmo from pointing at another
// kind of item.
class AmmoItem : public ScriptableItem {
  BOOST_DESCRIBE_CLASS(AmmoItem, (ScriptableItem), (), (), ())
};

/// The cooldown categories the quick keys and quick slots read: the definitions of health potions,
/// mana potions and runes carry these as theirs, so one drink starts what the slot and the key wait for.
inline constexpr const char* kHealthPotionCooldown = "Potion";
// Spelling and case matter, because CooldownKey hashes the category text as it stands.
inline constexpr const char* kManaPotionCooldown = "PotionMana";
inline constexpr const char* kRuneCooldown = "RUNE";

/// An item that can be used; the use rules themselves are registered by the item-use feature.
class UsableItem : public ScriptableItem {
 public:
  /// `_cooldownCategory` when it holds a non-space character, else the definition's name.
  const std::string& CooldownCategory() const;
  /// The key of the category in the player's item cooldowns.
  int32_t CooldownKey() const;

  int32_t minLevel = 0;
  int32_t maxLevel = 0;  // 0 or less: no upper limit
  float cooldown = 0;
  // Definitions with equal text here get equal keys, whatever their class or name.
  std::string _cooldownCategory;
  std::string speakText;

  BOOST_DESCRIBE_CLASS(UsableItem, (ScriptableItem), (), (),
                       (minLevel, maxLevel, cooldown, _cooldownCategory, speakText))
};

/// The weight of an equipment category in the armour formula (0 for categories without one).
float GetEquipmentCategoryHeavy(std::string_view category);

// Holds the base stats of a piece of equipment. Rarity, rank and level belong to the instance and
// are passed to each getter, so one definition serves many instances. The four-argument GetToolTip
// would hide the inherited one, which is why the using-declaration brings that back.
class EquipmentItem : public UsableItem {
 public:
  using ScriptableItem::GetToolTip;
  /// The stat text of an instance with these values.
  std::string GetToolTip(uint8_t rarety, uint8_t rank, uint32_t level, uint8_t attributionClass) const;

  // 0 unless equipmentType is Equipment and noArmor is unset; otherwise at least 1.
  int32_t GetArmorBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  /// The element does not change the result; it is taken for the callers' symmetry.
  float GetArmorElementalBonus(uint8_t element, uint8_t rarety, uint8_t rank, uint32_t level) const;
  // 0 unless equipmentType is Weapon; otherwise at least 1.
  int32_t GetAttackBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  // A fraction, not a percentage, and independent of the level: each rank or rarity step adds 0.01
  // to a positive critPercent.
  float GetCriticalBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  float GetSpeedBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  // Returns the positive field unchanged; all three arguments are taken but not used.
  float GetSkillXpBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  // Grows by 2 for each step: a field of 3 at rarity 1 and rank 1 gives 7. Health regeneration
  // follows the same rule.
  int32_t GetRegenManaBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  int32_t GetRegenHealthBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  // Grows by 1 for each step, half the pace of regeneration.
  int32_t GetDamageBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  // The seven skill getters from here to GetLoggingBonus may return a negative number: a field of
  // -3 at 2 steps gives -5. The level does not count.
  int32_t GetIntelBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  int32_t GetMeleeBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  int32_t GetMagicBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  int32_t GetDistanceBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  int32_t GetDefenseBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  int32_t GetMinningBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;
  int32_t GetLoggingBonus(uint8_t rarety, uint8_t rank, uint32_t level) const;

  // Any value above 0 cuts the tooltip down to the capacity, after a possible level line.
  int32_t bagSize = 0;
  // Defaults to Equipment, so a weapon whose content does not set this has no attack.
  EquipmentType equipmentType = EquipmentType::Equipment;
  // Matched as exact text in three places: the armour weights, the weapon classes, and the "Ax"
  // and "Pick" wording of the tooltip. Another spelling quietly gets weight 0 and the general
  // wording.
  std::string category;
  int32_t forceAttribution = -1;
  // For a weapon, a positive value replaces the whole attack formula; 0 or less leaves the formula
  // in force.
  int32_t data0 = 0;
  BonusType bonusType = BonusType::None;
  // Switches off the elemental bonus along with the armour.
  bool noArmor = false;
  int32_t regenMana = 0;
  int32_t regenHealth = 0;
  // Stored as a fraction, like speed and skillXpBonus: 0.05 stands for 5 percent. 0 or less means
  // no bonus, and rank and rarity then add nothing.
  float critPercent = 0;
  float speed = 0;
  int32_t damageBonus = 0;
  float skillXpBonus = 0;
  // Counts as extra levels in the armour and attack formulas: a value of 5 on a level 10 item
  // computes as level 15. The level line of the tooltip still shows 10.
  uint8_t eliteItem = 0;
  // This and the six skill fields after it may be negative for a penalty; 0 means none and hides
  // the tooltip line.
  int32_t intelBonus = 0;
  int32_t meleeBonus = 0;
  int32_t magicBonus = 0;
  int32_t distanceBonus = 0;
  int32_t defenseBonus = 0;
  int32_t minningBonus = 0;
  int32_t loggingBonus = 0;
  // This flag and the two after it enter no bonus formula of this class; each adds one line to the
  // tooltip.
  bool deathNeck = false;
  bool xpStop = false;
  bool aggro = false;

  BOOST_DESCRIBE_CLASS(EquipmentItem, (UsableItem), (), (),
                       (bagSize, equipmentType, category, forceAttribution, data0, bonusType, noArmor,
                        regenMana, regenHealth, critPercent, speed, damageBonus, skillXpBonus, eliteItem,
                        intelBonus, meleeBonus, magicBonus, distanceBonus, defenseBonus, minningBonus,
                        loggingBonus, deathNeck, xpStop, aggro))
};

// The type affects the tooltip, where the class line comes from the category instead of the
// instance's attribution. It does not by itself give attack, since GetAttackBonus looks at
// equipmentType.
class WeaponItem : public EquipmentItem {
 public:
  const AmmoItem* requiredAmmo = nullptr;
  const Sprite* sprite = nullptr;

  BOOST_DESCRIBE_CLASS(WeaponItem, (EquipmentItem), (), (), (requiredAmmo, sprite))
};

// Being equipment, a pet item goes through the same bonus formulas and stat text as armour.
class PetItem : public EquipmentItem {
 public:
  std::string miniPet;  // object template of the follower

  BOOST_DESCRIBE_CLASS(PetItem, (EquipmentItem), (), (), (miniPet))
};

// Derives from UsableItem, not EquipmentItem, so it has no armour, attack or stat text. Its
// category is a separate field that the armour weights never see.
class VisualEquipmentItem : public UsableItem {
 public:
  int8_t classType = -1;  // -1: any class
  std::string category;
  const Sprite* sprite = nullptr;
  Rarity rarity = Rarity::Basic;
  bool costume = false;
  const Sprite* spriteDown = nullptr;
  const Sprite* spriteLeftRight = nullptr;
  const Sprite* spriteUp = nullptr;
  const Sprite* hand = nullptr;
  const Sprite* foot = nullptr;
  float timerAnim = 0;
  std::vector<const Sprite*> spriteDownAnim;
  std::vector<const Sprite*> spriteLeftRightAnim;
  std::vector<const Sprite*> spriteUpAnim;

  BOOST_DESCRIBE_CLASS(VisualEquipmentItem, (UsableItem), (), (),
                       (classType, category, sprite, rarity, costume, spriteDown, spriteLeftRight, spriteUp,
                        hand, foot, timerAnim, spriteDownAnim, spriteLeftRightAnim, spriteUpAnim))
};

// The amount starts at 0, not 1, so an entry has to state it.
struct CraftItemInfo {
  int32_t amount = 0;
  const ScriptableItem* item = nullptr;
};
BOOST_DESCRIBE_STRUCT(CraftItemInfo, (), (amount, item))

class CraftItem : public UsableItem {
 public:
  using ScriptableItem::GetToolTip;
  /// A craft item describes itself through its window: the stat text is empty.
  std::string GetToolTip(uint8_t rarety, uint32_t level, uint8_t attributionClass) const { return {}; }

  std::vector<CraftItemInfo> items;
  const ScriptableItem* result = nullptr;

  BOOST_DESCRIBE_CLASS(CraftItem, (UsableItem), (), (), (items, result))
};

class BoxItem : public UsableItem {
 public:
  std::vector<const ScriptableItem*> listItem;
  bool sendMessageServer = false;

  BOOST_DESCRIBE_CLASS(BoxItem, (UsableItem), (), (), (listItem, sendMessageServer))
};

class BankSlotItem : public UsableItem {
 public:
  int32_t nbSlot = 0;

  BOOST_DESCRIBE_CLASS(BankSlotItem, (UsableItem), (), (), (nbSlot))
};

class ExtendBankItem : public UsableItem {
 public:
  int32_t extendValue = 0;

  BOOST_DESCRIBE_CLASS(ExtendBankItem, (UsableItem), (), (), (extendValue))
};

class LaunchSkillItem : public UsableItem {
 public:
  const ScriptableSkill* skill = nullptr;

  BOOST_DESCRIBE_CLASS(LaunchSkillItem, (UsableItem), (), (), (skill))
};

/// `buff`, `BuffOnEveryOneServer` and `buffOnGuild` must name buff skills (checked by the content test).
class LaunchSpellItem : public UsableItem {
 public:
  // Starts out true, unlike the other flags of this class, so content that omits it gets true.
  bool ApplySkillDirectly = true;
  const ScriptableSkill* skill = nullptr;
  const ScriptableSkill* buff = nullptr;
  const ScriptableSkill* BuffOnEveryOneServer = nullptr;
  const ScriptableSkill* buffOnGuild = nullptr;
  std::string messageOnUse;
  bool unconsume = false;
  bool notMurderers = false;

  BOOST_DESCRIBE_CLASS(LaunchSpellItem, (UsableItem), (), (),
                       (ApplySkillDirectly, skill, buff, BuffOnEveryOneServer, buffOnGuild, messageOnUse,
                        unconsume, notMurderers))
};

class LearnCostumeItem : public UsableItem {
 public:
  const VisualEquipmentItem* scriptableCostume = nullptr;

  BOOST_DESCRIBE_CLASS(LearnCostumeItem, (UsableItem), (), (), (scriptableCostume))
};

class LearnMountItem : public UsableItem {
 public:
  const ScriptableMount* scriptableMount = nullptr;
  bool dontShowEveryOne = false;

  BOOST_DESCRIBE_CLASS(LearnMountItem, (UsableItem), (), (), (scriptableMount, dontShowEveryOne))
};

// Its description is built from the recipe's result, so the tooltip texts of this item itself are
// not shown.
class LearnRecipe : public UsableItem {
 public:
  /// The result's name, its stat text when it is equipment, then its own description.
  std::string GetToolTip(Language language) const override;

  // When this is null, or the recipe has no result, the tooltip is empty.
  const ScriptableRecipe* scriptableRecipe = nullptr;

  BOOST_DESCRIBE_CLASS(LearnRecipe, (UsableItem), (), (), (scriptableRecipe))
};

class LearnSpell : public UsableItem {
 public:
  uint8_t spellExtra = 0;  // index of the extra spell it unlocks

  BOOST_DESCRIBE_CLASS(LearnSpell, (UsableItem), (), (), (spellExtra))
};

class LearnTitleItem : public UsableItem {
 public:
  std::string title;

  BOOST_DESCRIBE_CLASS(LearnTitleItem, (UsableItem), (), (), (title))
};

// Takes a list of visual items, where LearnCostumeItem refers to a single one.
class LearnVisualItem : public UsableItem {
 public:
  std::vector<const VisualEquipmentItem*> visualItems;

  BOOST_DESCRIBE_CLASS(LearnVisualItem, (UsableItem), (), (), (visualItems))
};

// Its description is a fixed English line with `level` filled in, whatever the tooltip fields
// hold.
class LevelBoost : public UsableItem {
 public:
  std::string GetToolTip(Language language) const override;

  uint32_t level = 0;

  BOOST_DESCRIBE_CLASS(LevelBoost, (UsableItem), (), (), (level))
};

class MoneyItem : public UsableItem {
 public:
  int32_t type = 0;
  int32_t value = 0;

  BOOST_DESCRIBE_CLASS(MoneyItem, (UsableItem), (), (), (type, value))
};

// Names its monster by text, where CraftItemInfo points at a definition, so the name must be
// resolved when it is used.
struct SpawnInfo {
  std::string monster;  // monster template
  int32_t amount = 0;
  float distanceMultiplier = 0;
};
BOOST_DESCRIBE_STRUCT(SpawnInfo, (), (monster, amount, distanceMultiplier))

class MonsterScrollItem : public UsableItem {
 public:
  std::vector<SpawnInfo> spawns;

  BOOST_DESCRIBE_CLASS(MonsterScrollItem, (UsableItem), (), (), (spawns))
};

class PotionItem : public UsableItem {
 public:
  // Each minimum and maximum starts at 0, so a potion fills in just the pairs it needs; the class
  // does not check their order.
  int32_t usageHealthMin = 0;
  int32_t usageHealthMax = 0;
  int32_t usageManaMin = 0;
  int32_t usageManaMax = 0;
  int32_t usagePetHealth = 0;

  BOOST_DESCRIBE_CLASS(PotionItem, (UsableItem), (), (),
                       (usageHealthMin, usageHealthMax, usageManaMin, usageManaMax, usagePetHealth))
};

// Carries no amount, so the definition alone does not tell how much it restores.
class PotionStamina : public UsableItem {
  BOOST_DESCRIBE_CLASS(PotionStamina, (UsableItem), (), (), ())
};

class PotionVIP : public UsableItem {
 public:
  int32_t timeVIP = 0;

  BOOST_DESCRIBE_CLASS(PotionVIP, (UsableItem), (), (), (timeVIP))
};

class PotionXpItem : public UsableItem {
 public:
  // Inside this class the name means this number and hides the record type Experience of the same
  // namespace.
  int32_t Experience = 0;
  int32_t Melee = 0;
  int32_t Distance = 0;
  int32_t Magic = 0;
  int32_t Intell = 0;
  int32_t Loot = 0;
  int32_t Gold = 0;
  int32_t Defense = 0;
  int32_t Mining = 0;
  int32_t Logging = 0;
  // One value beside all ten boosts: they have no separate times.
  int32_t time = 0;

  BOOST_DESCRIBE_CLASS(PotionXpItem, (UsableItem), (), (),
                       (Experience, Melee, Distance, Magic, Intell, Loot, Gold, Defense, Mining, Logging,
                        time))
};

// The class does not set the rune cooldown; the content has to put kRuneCooldown's text into
// _cooldownCategory.
class RuneItem : public UsableItem {
 public:
  bool wall = false;
  const ScriptableSkill* bulletSkill = nullptr;
  const ScriptableSkill* aggroSkill = nullptr;
  float manaPct = 0;

  BOOST_DESCRIBE_CLASS(RuneItem, (UsableItem), (), (), (wall, bulletSkill, aggroSkill, manaPct))
};

class ScrollItem : public UsableItem {
 public:
  // A plain point, not an optional like Npc::teleportTo, so an unset position cannot be told from
  // a real (0, 0).
  Vec2 positionScroll{0, 0};
  // The three flags are independent; the type does not prevent two of them from being set
  // together.
  bool returnBack = false;
  bool deathScroll = false;
  bool bossScroll = false;

  BOOST_DESCRIBE_CLASS(ScrollItem, (UsableItem), (), (),
                       (positionScroll, returnBack, deathScroll, bossScroll))
};

class SpawnGobItem : public UsableItem {
 public:
  std::string gameobject;  // object template
  bool dontConsume = false;

  BOOST_DESCRIBE_CLASS(SpawnGobItem, (UsableItem), (), (), (gameobject, dontConsume))
};

class SummonObjectItem : public UsableItem {
 public:
  std::string gobToSpawn;  // object template
  // Worded the opposite way to SpawnGobItem::dontConsume, though both start out false, so a value
  // cannot be carried from one to the other unchanged.
  bool consumeObject = false;

  BOOST_DESCRIBE_CLASS(SummonObjectItem, (UsableItem), (), (), (gobToSpawn, consumeObject))
};

class WarpItem : public UsableItem {
 public:
  // Starts at (0, 0), which is also what a definition without a position holds.
  Vec2 position{0, 0};

  BOOST_DESCRIBE_CLASS(WarpItem, (UsableItem), (), (), (position))
};

}  // namespace ambrel
