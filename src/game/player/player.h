// The player character as every side builds it from its template: an entity whose place is the
// scene's local player, with the public state every observer receives (dirty bits 12..55 after the
// entity's, and six more lists) and the owner-only state offered as properties of its own. Small on
// purpose: a feature adds to a player through free functions in its own folder, and server rules are
// registered by whoever serves. Never reads input and never draws: what a change hook asks of the
// appearance, zones or pets it asks through `hooks`, which those parts listen to.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/document.h"
#include "engine/platform/platform.h"
#include "engine/render/camera_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/ref.h"
#include "engine/scene/signal.h"
#include "game/common/zone_type.h"
#include "game/model/entity/entity.h"
#include "game/model/feature_records.h"
#include "game/model/other_definitions.h"
#include "game/net/owner_state/player_sync_to_owner.h"

namespace ambrel {

/// One equipment slot as the player's template describes it.
struct EquipmentInfo {
  std::string requiredCategory;
  int32_t classAttribution = -1;  // -1: any class
  ScriptableItemAndAmount defaultItem;
};
BOOST_DESCRIBE_STRUCT(EquipmentInfo, (), (requiredCategory, classAttribution, defaultItem))

/// What the player's change hooks ask of the parts that show it. Each runs on the client as the
/// state is read, in bit order.
struct PlayerHooks {
  /// Re-apply the class colours (only once the player has started on this client).
  Signal<> updateColors;
  /// Weapons, head scale, colours and appearance slots of the class being played.
  Signal<> updateAllClassLink;
  /// Hat and skull.
  Signal<> updateVisualHeads;
  /// (old, new) end times of the reflect shield and of the power aura.
  Signal<double, double> reflectChanged;
  Signal<double, double> powerChanged;
  /// (old, new) zone flags of the player's position.
  Signal<int32_t, int32_t> flagAreaChanged;
  Signal<> refreshPet;
  Signal<> refreshMount;
  /// Weapons of the class being played (after the body shows again).
  Signal<> updateVisualWeapons;
  /// The player started on this client: appearance fills its slots, colours, pet and mount.
  Signal<> startedOnClient;
};

// The platform numbers the server is told at start: what each build kind is, and the two web portals
// a host page may name.
inline constexpr int32_t kPlatformOther = -1;
inline constexpr int32_t kPlatformAndroid = 1;
inline constexpr int32_t kPlatformIPhone = 2;
inline constexpr int32_t kPlatformWeb = 3;
inline constexpr int32_t kPlatformPortalA = 4;
inline constexpr int32_t kPlatformPortalB = 5;
inline constexpr int32_t kPlatformDesktop = 6;
/// The number CmdPlayerInitOnPlatform sends for a build kind and the host page's number (-1: none).
int32_t PlatformNumber(BuildKind kind, int32_t pagePlatform);

class Player : public Entity {
 public:
  /// Cells per second of a player the server has not slowed or hastened.
  static constexpr float kDefaultSpeed = 4;
  /// Skill slots per class, and where the harvesting skills start (15 + the harvest type).
  static constexpr int32_t kSkillsPerClass = 4;
  static constexpr int32_t kHarvestSkillBase = 15;
  /// A spell launches from a little beyond its range, in world units.
  static constexpr float kLaunchReachMargin = 0.5f;
  /// The supporter tier that shows the badge.
  static constexpr uint8_t kPatreonBadgeTier = 3;
  /// Two directions are the same below this squared distance.
  static constexpr float kSameVector = 1e-10f;

  // Replicated variables; declaration order gives the dirty bits 12..55, after the entity's.
  /// Network time at which the player's stall closes; 0 or less: no stall.
  SyncVar<double> timeEndMerchant{this, -1.0};
  /// Network time at which offline training ends.
  SyncVar<double> timeEndTraining{this, -1.0};
  SyncVar<uint8_t> patreonTier{this, 0};
  /// Stall slots.
  SyncVar<int32_t> inventoryMerchantSize{this, 4};
  // Colour indexes of each class: first colour, second colour, skin.
  SyncVar<uint8_t> color1Warrior{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color1Hunter{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color1Mage{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color1Priest{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color2Warrior{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color2Hunter{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color2Mage{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color2Priest{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color3Warrior{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color3Hunter{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color3Mage{this, 0, &Player::OnColorChanged};
  SyncVar<uint8_t> color3Priest{this, 0, &Player::OnColorChanged};
  /// The name on the name plate and the stall.
  SyncVar<std::string> nameShow{this, std::string()};
  /// Name-colour grade 0..3; above 0 the second palette is allowed.
  SyncVar<uint8_t> grade{this, 0};
  SyncVar<uint8_t> adminLevel{this, 0};
  SyncVar<uint8_t> vip{this, 0};
  // Leaderboard ranks: all classes, then Warrior, Hunter, Mage, Priest.
  SyncVar<uint32_t> rankGeneral{this, 0u};
  SyncVar<uint32_t> rankMelee{this, 0u};
  SyncVar<uint32_t> rankDist{this, 0u};
  SyncVar<uint32_t> rankMagic{this, 0u};
  SyncVar<uint32_t> rankPriest{this, 0u};
  /// 0 Warrior, 1 Hunter, 2 Mage, 3 Priest.
  SyncVar<uint8_t> currentClass{this, 0, &Player::OnCurrentClassChanged};
  /// Typing in the chat.
  SyncVar<bool> writing{this, false};
  /// The player's id, key of the online-player table.
  SyncVar<uint32_t> id{this, 0u};
  /// Player-killer level.
  SyncVar<uint8_t> pvpLvl{this, 0, &Player::OnPvpChanged};
  /// Network times at which the reflect shield and the power aura end.
  SyncVar<double> reflect{this, 0.0, &Player::OnReflectChange};
  SyncVar<double> powerAura{this, 0.0, &Player::OnPowerChange};
  /// Zone flags of the player's position.
  SyncVar<int32_t> flagArea{this, 0, &Player::OnFlagAreaChanged};
  /// The pet following and the mount ridden; null or "" for none.
  SyncVar<std::optional<std::string>> currentPetName{this, std::nullopt, &Player::OnPetChanged};
  SyncVar<std::optional<std::string>> currentMountName{this, std::nullopt, &Player::OnMountChanged};
  SyncVar<std::string> currentTitle{this, std::string()};
  /// Id of the player who asked this one to trade.
  SyncVar<uint32_t> tradeRequestFrom{this, 0u};
  SyncVar<TradeStatus> tradeStatus{this, TradeStatus::Free};
  SyncVar<int64_t> tradeOfferGold{this, 0};
  SyncVar<int64_t> tradeOfferGem{this, 0};
  /// Guild name; null or "" outside a guild.
  SyncVar<std::optional<std::string>> guild{this, std::nullopt};
  /// A GuildRank value.
  SyncVar<uint32_t> guildRank{this, 0u};
  SyncVar<int16_t> honor{this, 0};
  SyncVar<Party> party{this, Party{}};
  /// The entity chosen as the next target; read through nextTarget().
  SyncVar<ObjectRef> _nextTarget{this, ObjectRef{}};
  /// An account the server shields in plain PvP zones while its own PvP state is below 2.
  SyncVar<bool> pvpProtected{this, false};

  // Replicated lists, after the entity's three.
  SyncListAchievement achievementList{this};
  /// Equipped slots (tools from slot 36 on).
  SyncListItemSlot equipment{this};
  SyncListItemVisuals visualEquipment{this};
  SyncListItemMerchant inventoryMerchant{this};
  /// Name key of a cooldown category -> network time at which it ends.
  SyncDictionaryIntDouble itemCooldowns{this};
  SyncListItemTrade tradeOfferItems{this};
  /// The account name.
  std::string account;

  /// The equipment slots in slot order: a template setting.
  std::vector<EquipmentInfo> equipmentInfo;

  /// The owner-only state; set on the template (taken from the object when it is not).
  Ref<PlayerSyncToOwner> m_PlayerSyncToOwner;
  /// Set once the player has started on this client; colour hooks wait for it.
  bool playerLoadedClientSide = false;
  /// The zone set as the flag hook last stored it; every zone test reads this copy.
  eZoneType _flagArea = eZoneType::None;
  /// Seconds left on the PvP timer: sent to the owner, counted down by its client (pvp_rules.h).
  double _pvpTimer = 0;
  PlayerHooks hooks;

  /// The living body, the ghost shown while dead, the typing bubble, the stall and the guild label.
  Ref<GameObject> spriteContent;
  Ref<GameObject> spriteGhostContent;
  Ref<GameObject> writingGob;
  Ref<GameObject> merchantGob;
  Ref<GameObject> guildName;
  /// The mark on the minimap.
  Ref<GameObject> mapIndicator;
  /// The object that carries the name plate: it rides with the body.
  Ref<GameObject> anchorName;
  /// Where the body and the name anchor rest when no mount carries them, in the player's own space.
  Vec3 posPlayerZero{0.05f, 0.286f, 0};
  /// The badge of a supporter of tier 3.
  Ref<GameObject> patreon3;
  /// The destination marker and the enemy marker of the local player, and their templates.
  const ContentTemplate* indicatorPrefab = nullptr;
  const ContentTemplate* indicatorEnemyPrefab = nullptr;
  Ref<GameObject> indicator;
  Ref<GameObject> indicatorEnemy;

  /// Server: events asked of the state machine ("Revive", "Respawn").
  std::set<std::string> cmdEvents;
  /// The state the client update last acted on.
  StateType stateCache = StateType::IDLE;
  /// Size of the owner-only attackers list when last seen.
  size_t attackerPvpCount = 0;
  /// The guild-name setting when last applied.
  bool cacheShowGuildName = true;
  bool _isLocalPlayer = false;
  /// Network time at which the player started on this client.
  double timerStartClient = 0;
  /// The way the body last looked.
  Vec2 directionAnimLook{0, -1};
  /// The last one-cell joystick destination sent; the same one is never sent twice in a row.
  Vec2 posJoystick{0, 0};

  Player() { speed = kDefaultSpeed; }

  EntityKind kind() const override { return EntityKind::Player; }
  /// The level of the current class's experience.
  int32_t GetLevelWithoutBonus() const override;
  /// The player's server state machine keeps it idle; the server's rules move it on.
  std::string UpdateServer() override;
  void UpdateClient() override;

  // The entity's rules as a player has them; each forwards to the free rule of the same name
  // (player_stats.h, player_experience.h, pvp_rules.h).
  int32_t healthMax() const override;
  bool aggroItem() const override;
  int32_t manaMax() const override;
  int32_t actualClassStat() const override;
  int32_t actualHealClassStat() const override;
  int32_t attack() const override;
  int32_t attackHeal() const override;
  Element getElementalDamage() const override;
  int32_t armor() const override;
  float GetarmorElemCoeff(Element elemental) const override;
  float crit() const override;
  float regenManaBonusPct() const override;
  float regenHealthBonusPct() const override;
  int32_t regenManaBonus() const override;
  int32_t regenHealthBonus() const override;
  int32_t DealDamageAt(Entity* entity, float amount, float cooldown, int32_t totalTargetDevided,
                       const std::string& nameSkill, bool isPet) override;
  void OnAggro(Entity* entity) override {}
  bool InParty() const override;
  int32_t PartyId() const override;
  bool CanAttack(const Entity* entity) const override;
  void OnDeath() override {}
  bool isInTraining() const override;
  void Awake() override;
  void Start() override;
  void OnStartClient() override;
  void OnStartLocalPlayer() override;
  void LateUpdate() override;
  /// The local player's destination marker goes where it walks to, except for a Warrior with a
  /// target (it walks to the fight, not to a place); an NPC target always shows it.
  void ShowDestination(Vec2 destination) override;
  /// Shows the supporter badge at tier 3.
  void UpdatePatreonBonus();
  void OnDestroy() override;

  /// Shows a toast in the big or the small widget (each channel over 255, alpha 1).
  void ShowSoftPopup(uint8_t red, uint8_t green, uint8_t blue, const std::string& message);
  void ShowSoftPopupMini(uint8_t red, uint8_t green, uint8_t blue, const std::string& message);

  bool IsMounted() const;
  bool HasCostume() const;
  /// Network time from which the player may leave the world, and the seconds until then (never below 0).
  double allowedLogoutTime() const;
  double remainingLogoutTime() const;

  // Server state-machine predicates.
  bool EventDied() const { return health() == 0; }
  bool EventTargetDisappeared() const { return !cacheTarget; }
  bool EventTargetDied() const { return cacheTarget && cacheTarget->health() == 0; }
  bool EventMoveStart() const { return stateInt != StateType::MOVING && IsMoving(); }
  bool EventMoveEnd() const { return stateInt == StateType::MOVING && !IsMoving(); }
  bool EventTargetTooFarToInteract() const;
  bool EventTargetTooFarToAttack() const;
  bool EventTargetInRange() const;
  bool EventLaunchSpell() const;
  bool EventTradeStarted() const;
  bool EventTradeDone() const { return state() == kTrading && tradeRequestFrom == 0u; }
  /// These take the event they test out of `cmdEvents`.
  bool EventRevive();
  bool EventRespawn();
  /// Server: the player who asked this one to trade, when online.
  Player* FindPlayerFromTradeInvitation() const;

  Entity* nextTarget() const { return Resolve(_nextTarget.get()); }
  /// Server side: stores the entity's net id (0 for none).
  void SetNextTarget(Entity* value);

  // The owner-only state, as properties. On another player's object they read the defaults.
  const PlayerSyncToOwner& owned() const { return *m_PlayerSyncToOwner; }
  PlayerSyncToOwner& owned() { return *m_PlayerSyncToOwner; }

#define AMBREL_OWNER_PROPERTY(Type, property, Setter, field) \
  Type property() const { return owned().field.get(); }      \
  void Setter(Type value) { owned().field.Set(std::move(value)); }
  AMBREL_OWNER_PROPERTY(int32_t, inventoryBankSize, SetInventoryBankSize, inventoryBankSize)
  AMBREL_OWNER_PROPERTY(double, timerRespawn, SetTimerRespawn, timerRespawn)
  AMBREL_OWNER_PROPERTY(int64_t, looseXp, SetLooseXp, looseXp)
  AMBREL_OWNER_PROPERTY(uint8_t, pvpState, SetPvpState, pvpState)
  AMBREL_OWNER_PROPERTY(double, lastPvpHitAttack, SetLastPvpHitAttack, lastPvpHitAttack)
  AMBREL_OWNER_PROPERTY(uint8_t, respawnStack, SetRespawnStack, respawnStack)
  AMBREL_OWNER_PROPERTY(int32_t, dailycoins, SetDailycoins, dailycoins)
  AMBREL_OWNER_PROPERTY(int32_t, staminaSeconds, SetStaminaSeconds, stamina)
  AMBREL_OWNER_PROPERTY(int32_t, staminaBonusSeconds, SetStaminaBonusSeconds, staminaBonus)
  AMBREL_OWNER_PROPERTY(double, vipTimer, SetVipTimer, VIPTimer)
  AMBREL_OWNER_PROPERTY(int64_t, goldBank, SetGoldBank, goldBank)
  AMBREL_OWNER_PROPERTY(int64_t, tickets, SetTickets, tickets)
  AMBREL_OWNER_PROPERTY(uint32_t, nextTimeAds, SetNextTimeAds, nextTimeAds)
  AMBREL_OWNER_PROPERTY(double, timeStartMerchant, SetTimeStartMerchant, timeStartMerchant)
  AMBREL_OWNER_PROPERTY(double, timeStartTraining, SetTimeStartTraining, timeStartTraining)
  AMBREL_OWNER_PROPERTY(bool, rated, SetRated, rated)
  AMBREL_OWNER_PROPERTY(bool, onlineTrainingActive, SetOnlineTrainingActive, onlineTrainingActive)
  AMBREL_OWNER_PROPERTY(uint32_t, nextTimeDaily, SetNextTimeDaily, nextTimeDaily)
  AMBREL_OWNER_PROPERTY(uint32_t, nextTimeDailyTickets, SetNextTimeDailyTickets, nextTimeDailyTickets)
  AMBREL_OWNER_PROPERTY(bool, inQueueForArena, SetInQueueForArena, inQueueForArena)
  AMBREL_OWNER_PROPERTY(int32_t, dailyMission, SetDailyMission, dailyMission)
  AMBREL_OWNER_PROPERTY(uint32_t, dailyUnlock, SetDailyUnlock, dailyUnlock)
  AMBREL_OWNER_PROPERTY(bool, follow, SetFollow, follow)
  AMBREL_OWNER_PROPERTY(int32_t, totalSecondsOffTraining, SetTotalSecondsOffTraining, totalSecondsOffTraining)
  AMBREL_OWNER_PROPERTY(int32_t, totalSecondsBonusXp, SetTotalSecondsBonusXp, totalSecondsBonusXp)
  AMBREL_OWNER_PROPERTY(int32_t, friendMaxNb, SetFriendMaxNb, friendMaxNb)
  AMBREL_OWNER_PROPERTY(int32_t, potionHealth, SetPotionHealth, potionHealth)
  AMBREL_OWNER_PROPERTY(int32_t, potionMana, SetPotionMana, potionMana)
  AMBREL_OWNER_PROPERTY(uint32_t, guildPoints, SetGuildPoints, guildPoints)
  AMBREL_OWNER_PROPERTY(uint32_t, guildCapacity, SetGuildCapacity, guildCapacity)
  AMBREL_OWNER_PROPERTY(uint8_t, currentSpecialSpellClass, SetCurrentSpecialSpellClass,
                        currentSpecialSpellClass)
  AMBREL_OWNER_PROPERTY(bool, isGuest, SetIsGuest, isGuest)
  AMBREL_OWNER_PROPERTY(double, recipeTimeCraftEnd, SetRecipeTimeCraftEnd, recipeTimeCraftEnd)
  AMBREL_OWNER_PROPERTY(double, recipeTimeCraftBegin, SetRecipeTimeCraftBegin, recipeTimeCraftBegin)
  AMBREL_OWNER_PROPERTY(double, nextRiskyActionTime, SetNextRiskyActionTime, nextRiskyActionTime)
  AMBREL_OWNER_PROPERTY(int64_t, coins, SetCoins, coins)
  AMBREL_OWNER_PROPERTY(uint32_t, partyInviteFrom, SetPartyInviteFrom, partyInviteFrom)
  AMBREL_OWNER_PROPERTY(uint32_t, guildInviteFrom, SetGuildInviteFrom, guildInviteFrom)
  AMBREL_OWNER_PROPERTY(int32_t, currentPetLevel, SetCurrentPetLevel, currentPetLevel)
#undef AMBREL_OWNER_PROPERTY

  // The owner-only lists, read-only.
  const SyncList<uint8_t>& spellExtra() const { return owned().spellExtra; }
  const SyncDictionaryUIntDouble& attackersPvp() const { return owned().attackersPvp; }
  const SyncList<std::string>& bankVisuals() const { return owned().bankVisuals; }
  const SyncListItemSlot& inventoryBank() const { return owned().inventoryBank; }
  const SyncListSkillExperiences& skillExperienceList() const { return owned().experienceSkillList; }
  const SyncListFriends& friendList() const { return owned().friendList; }
  const SyncListTitles& titleList() const { return owned().titleList; }
  const SyncListGuildMember& guildMemberList() const { return owned().guildMemberList; }
  const SyncListQuest& questList() const { return owned().questsList; }
  const SyncListBoard& listTop() const { return owned().listTop; }
  const SyncListPet& listPet() const { return owned().listPet; }
  const SyncListMount& listMount() const { return owned().listMount; }
  const SyncListMount& listRecipes() const { return owned().listRecipes; }
  const SyncListCraft& craftItems() const { return owned().craftItems; }
  const SyncListSkill& skills() const { return owned().skills; }

 protected:
  /// Targeting the same NPC again points the owner's marker at it.
  void OnSetTarget(Entity* value) override;
  /// The local player's log says what it now aims at.
  void OnCachedTargetChanged() override;

 private:
  void OnColorChanged(uint8_t oldValue, uint8_t newValue);
  void OnCurrentClassChanged(uint8_t oldValue, uint8_t newValue);
  void OnPvpChanged(uint8_t oldValue, uint8_t newValue);
  void OnReflectChange(double oldValue, double newValue);
  void OnPowerChange(double oldValue, double newValue);
  void OnFlagAreaChanged(int32_t oldValue, int32_t newValue);
  void OnPetChanged(const std::optional<std::string>& oldValue, const std::optional<std::string>& newValue);
  void OnMountChanged(const std::optional<std::string>& oldValue, const std::optional<std::string>& newValue);
  /// The colour appearance packed, back on the armour and the hat once nothing fades them.
  void ApplyTints();
  void UpdateLocalMarks();
  void ApplyStateChange();
  void ApplyBodyLook();
  /// The body and the name anchor sit on the mount's saddle, else at posPlayerZero.
  void AnchorToMount();
  /// The skill slot the state machine measures by: the harvesting skill, else the class's basic attack.
  int32_t StateSkillIndex() const;
  float DistanceToTarget() const;
  /// The range of the skill that the state machine measures by, or nothing without such a skill.
  std::optional<float> StateSkillRange() const;
  /// Whether the target counts for the range events, and its grid distance.
  bool RangeEventApplies() const;
};
BOOST_DESCRIBE_STRUCT(Player, (Entity),
                      (equipmentInfo, m_PlayerSyncToOwner, spriteContent, spriteGhostContent, writingGob,
                       merchantGob, guildName, mapIndicator, anchorName, posPlayerZero, patreon3,
                       indicatorPrefab, indicatorEnemyPrefab))

/// The scene's players as a client sees them, and the selection the local player's input keeps.
struct Players {
  Ref<Player> localPlayer;
  bool localPlayerExist() const { return static_cast<bool>(localPlayer); }
  /// Every player started on this scene, the local one included, by id.
  std::map<uint32_t, Ref<Player>> onlinePlayers;
  /// The camera that shows the world; the local player's taps are read through it.
  Ref<CameraComponent> camera;
  /// The on-screen joystick's direction, written each frame by its widget while shown.
  Vec2 joystick{0, 0};
  /// An aimed spell, respectively rune, waits for a tap.
  bool spellSelect = false;
  bool runeSelect = false;
  /// The player the inspection windows show.
  Ref<Player> inspectedPlayer;
  /// Offers the players under a tap for a choice (the player list window listens).
  Signal<const std::vector<Player*>&> listPlayersOffered;
  /// Names muted in the chat.
  std::vector<std::string> mutePlayersClient;
  /// What the login screen chose: the server's name, and the platform number the host page gave (-1:
  /// none).
  std::string serverName;
  int32_t pagePlatform = -1;

  /// The first online player of that name, respectively account; null when none.
  Player* GetPlayerByName(const std::string& name) const;
  Player* GetPlayerByAccount(const std::string& account) const;
};

/// What the HUD tells the local player's input and update; written by the HUD, read by the player.
struct PlayerHud {
  /// The HUD root is fully shown (its alpha is exactly 255): only then are keys read.
  bool shown = true;
  bool photoMode = false;
  /// The minimap panel is open: a tap walks there.
  bool miniMapShown = false;
  /// The pick-up panel is shown, and what its interaction does.
  bool pickupShown = false;
  std::function<void()> interact;
  /// A Mage's first spell aims at the target at once.
  bool mageDirect = false;
  /// Guild names are shown over players.
  bool guildName = true;
  /// The phone is held upright (portrait or upside down).
  bool portrait = false;
};

/// The player's object template, spawned on every client by this id.
inline constexpr uint32_t kPlayerTemplate = 1;

}  // namespace ambrel
