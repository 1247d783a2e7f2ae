/*
 * Joins the player's life on the client, its per-frame look, and the conditions its server rules
 * ask about. Start-up callbacks enter the player in the scene's Players and announce it through
 * hooks; change callbacks mostly pass a replicated change on to a hook, which other components
 * answer. UpdateClient handles marks, state changes and input, and LateUpdate then places the body
 * and feeds the animator. The Event methods answer yes or no from the cached target, the skill
 * range and queued commands; EventRevive and EventRespawn also use up the command they find.
 */
#include "game/player/player.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/content/prefabs.h"
#include "engine/map/tmx.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/common/effects/effect_pool.h"
#include "game/common/geometry.h"
#include "game/common/hooks.h"
#include "game/common/zone_type.h"
#include "game/model/catalogues.h"
#include "game/model/item_definitions.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/skill_definition.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/appearance.h"
#include "game/player/appearance_followers.h"
#include "game/player/player_actions.h"
#include "game/player/player_input.h"
#include "game/player/pvp_rules.h"
#include "game/player/soft_popup.h"
#include "game/player/sub_animation.h"
#include "replication/net/network_client.h"

namespace ambrel {

void Player::Awake() {
  Entity::Awake();
  // The body's animator lives on the body, which hides while the ghost shows.
  if (!animator && spriteContent) animator = spriteContent->GetComponent<Animator>();
  // A reference that is already set wins, then a component on the object; a new one is added only
  // when both are missing.
  if (!m_PlayerSyncToOwner) m_PlayerSyncToOwner = GetComponent<PlayerSyncToOwner>();
  if (!m_PlayerSyncToOwner) {
    // Without it every owner-only property would have nothing to read; the defaults stand in.
    spdlog::error("{} has no PlayerSyncToOwner; its owner-only state reads the defaults",
                  gameObject().name());
    m_PlayerSyncToOwner = &gameObject().AddComponent<PlayerSyncToOwner>();
  }
}

void Player::Start() {
  Entity::Start();
  // The one material every player's sprites share is the appearance's to give out.
}

void Player::OnStartClient() {
  Entity::OnStartClient();
  // A later object of the same id replaces the entry; only the entry's own object removes it.
  scene().Get<Players>().onlinePlayers[id] = this;
  playerLoadedClientSide = true;
  // Colour changes that came with the spawn waited for this; appearance fills its slots now.
  hooks.updateColors.Emit();
  hooks.startedOnClient.Emit();
  UpdatePatreonBonus();
  timerStartClient = NetworkTime();
}

void Player::UpdatePatreonBonus() {
  if (patreonTier == kPatreonBadgeTier && patreon3) patreon3->SetActive(true);
}

void Player::ShowDestination(Vec2 destination) {
  Entity* aimed = target();
  // Class 0 gets no destination mark while it has a target other than an NPC; the other classes
  // get one whatever they target.
  if (currentClass == 0 && aimed && aimed->kind() != EntityKind::Npc) return;
  SetIndicatorViaPosition(*this, destination);
}

// The page's number counts only for a web build: an unknown one there becomes kPlatformWeb, and on
// a desktop build it is ignored.
int32_t PlatformNumber(BuildKind kind, int32_t pagePlatform) {
  switch (kind) {
    case BuildKind::kDesktop:
      return kPlatformDesktop;
    case BuildKind::kIPhone:
      return kPlatformIPhone;
    case BuildKind::kAndroid:
      return kPlatformAndroid;
    case BuildKind::kWeb:
      // The host page's word is a hint from outside: only the portals the server knows pass.
      return pagePlatform == kPlatformPortalA || pagePlatform == kPlatformPortalB ? pagePlatform
                                                                                  : kPlatformWeb;
    case BuildKind::kOther:
      break;
  }
  return kPlatformOther;
}

// Keeps the target's network id instead of a pointer; null resets the reference.
void Player::SetNextTarget(Entity* value) { _nextTarget = value ? ObjectRef{value->netId()} : ObjectRef{}; }

// Changes that arrive before OnStartClient are not announced one by one, as that method emits the
// hook once itself.
void Player::OnColorChanged(uint8_t, uint8_t) {
  if (playerLoadedClientSide) hooks.updateColors.Emit();
}

void Player::OnCurrentClassChanged(uint8_t, uint8_t) { hooks.updateAllClassLink.Emit(); }

void Player::OnPvpChanged(uint8_t, uint8_t) { hooks.updateVisualHeads.Emit(); }

void Player::OnReflectChange(double oldValue, double newValue) {
  hooks.reflectChanged.Emit(oldValue, newValue);
}

void Player::OnPowerChange(double oldValue, double newValue) { hooks.powerChanged.Emit(oldValue, newValue); }

void Player::OnPetChanged(const std::optional<std::string>&, const std::optional<std::string>&) {
  hooks.refreshPet.Emit();
}

void Player::OnMountChanged(const std::optional<std::string>&, const std::optional<std::string>&) {
  hooks.refreshMount.Emit();
}

void Player::OnStartLocalPlayer() {
  Players& players = scene().Get<Players>();
  // Has to come before the server greeting at the end, because ShowSoftPopupMini drops its message
  // while there is no local player.
  players.localPlayer = this;
  _isLocalPlayer = true;
  const Platform* platform = scene().Find<Platform>();
  // Without a platform service the build counts as kOther, so the server still receives a number.
  Send(CmdPlayerInitOnPlatform,
       PlatformNumber(platform ? platform->kind() : BuildKind::kOther, players.pagePlatform));
  Send(CmdPlayerInit);
  if (mapIndicator) mapIndicator->SetActive(true);
  HookRegistry::Instance().InvokeMany(*this, "OnStartLocalPlayer_");
  if (!players.serverName.empty()) ShowSoftPopupMini(255, 255, 255, "Server " + players.serverName);
}

void Player::OnDestroy() {
  Entity::OnDestroy();
  Players& players = scene().Get<Players>();
  // Shared references are cleared only if they still point at this player, so a newer local or
  // inspected player is not lost.
  if (players.localPlayer == this) {
    if (indicator) scene().Destroy(*indicator);
    players.localPlayer = nullptr;
  }
  if (auto it = players.onlinePlayers.find(id); it != players.onlinePlayers.end() && it->second == this)
    players.onlinePlayers.erase(it);
  if (players.inspectedPlayer == this) players.inspectedPlayer = nullptr;
  // The player's leaving shows where it stood, unless the whole scene is going. Its identity has
  // already left the client by now: the scene's client tells whether this is a client.
  const NetworkClient* client = scene().Find<NetworkClient>();
  if (client && client->active() && !spawnPrefab.empty() && !scene().tearingDown())
    scene().Get<EffectPool>().InstantiateOrEnable(spawnPrefab, Vec3(position2(), 0));
  HookRegistry::Instance().InvokeMany(*this, "OnDestroy_");
}

void Player::ShowSoftPopup(uint8_t red, uint8_t green, uint8_t blue, const std::string& message) {
  // Before the local player has started there is no widget to show it: dropped.
  if (!scene().Get<Players>().localPlayerExist()) return;
  ::ambrel::ShowSoftPopup(*this, Color32{red, green, blue, 255}, message);
}

void Player::ShowSoftPopupMini(uint8_t red, uint8_t green, uint8_t blue, const std::string& message) {
  if (!scene().Get<Players>().localPlayerExist()) return;
  ::ambrel::ShowSoftPopupMini(*this, Color32{red, green, blue, 255}, message);
}

// Takes both a non-empty mount list and a non-empty mount name; either one alone does not count as
// riding.
bool Player::IsMounted() const {
  const std::optional<std::string>& mount = currentMountName.get();
  return !listMount().empty() && mount && !mount->empty();
}

bool Player::HasCostume() const {
  for (const ItemVisual& visual : visualEquipment) {
    // The cast gives null for items of another kind and for an item without data, and the next
    // test skips both.
    const auto* data = dynamic_cast<const VisualEquipmentItem*>(visual.item.FindData());
    if (data && data->classType == -1 && data->costume) return true;
  }
  return false;
}

double Player::allowedLogoutTime() const {
  const double now = NetworkTime();
  // The end of a stall comes first, then the end of training, and only without either does combat
  // decide, so a running stall hides a later combat limit.
  if (timeEndMerchant > now) return timeEndMerchant;
  if (timeEndTraining > now) return timeEndTraining;
  const NetworkManagerMMO* manager = scene().Get<Session>().manager.get();
  // Without a session manager the delay is the default of a freshly made one.
  const double delay = manager ? manager->combatLogoutDelay : NetworkManagerMMO().combatLogoutDelay;
  // The later limit wins: with a last PvP value of 100, a last combat time of 95 and a delay of 10
  // the result is 105.
  return std::max(lastPvpHitAttack(), lastCombatTime + delay);
}

double Player::remainingLogoutTime() const {
  const double now = NetworkTime();
  const double allowed = allowedLogoutTime();
  // Never negative: with 105 allowed, 3 seconds remain at 102 and 0 remain at 110.
  return now < allowed ? allowed - now : 0;
}

// --- The client's update.

void Player::UpdateClient() {
  if (!ClientGuard("void Player::UpdateClient()")) return;
  ApplyTints();
  // The current state is compared first, here and for the stall, so SetActive runs only on a
  // change.
  if (writingGob && writingGob->activeSelf() != writing) writingGob->SetActive(writing);
  if (merchantGob) {
    const bool stall = timeEndMerchant > 0;
    if (merchantGob->activeSelf() != stall) {
      merchantGob->SetActive(stall);
      // The stall takes the little pet's place.
      PlayerAppearance* looks = GetComponent<PlayerAppearance>();
      // The pet is removed only in the frame the stall opens; closing the stall does not bring it
      // back here. The reference is cleared along with the object.
      if (stall && looks && looks->currentMiniPet) {
        scene().Destroy(looks->currentMiniPet->gameObject());
        looks->currentMiniPet = nullptr;
      }
    }
  }
  const PlayerHud& hud = scene().Get<PlayerHud>();
  // The cached flag limits this to frames in which the display setting differs from the one last
  // applied.
  if (hud.guildName != cacheShowGuildName) {
    if (guildName) guildName->SetActive(hud.guildName);
    cacheShowGuildName = hud.guildName;
  }
  if (isLocalPlayer()) UpdateLocalMarks();
  // Runs for every player on the client, not just the local one, so others are also seen to die
  // and revive.
  ApplyStateChange();
  switch (stateInt) {
    case StateType::IDLE:
    case StateType::MOVING:
      // Input is read only for the local player and only while idle or moving; the dead and
      // trading states ignore it.
      if (isLocalPlayer()) {
        SelectionHandling(*this);
        WASDHandling(*this);
      }
      break;
    case StateType::DEAD:
    case StateType::TRADING:
      break;
    default:
      spdlog::error("invalid state:{}", static_cast<int>(stateInt));
  }
}

void Player::ApplyTints() {
  const PlayerAppearance* looks = GetComponent<PlayerAppearance>();
  if (!looks) return;
  // Alpha is a byte: exactly 1 is 255. A faded or hidden sprite keeps the colour it has; a skull is
  // drawn in its own colours, so the hat goes white while the player is a player killer.
  if (looks->spriteArmor && looks->spriteArmor->color.a == 255)
    looks->spriteArmor->color = looks->shaderColor;
  if (looks->spriteHat && looks->spriteHat->color.a == 255)
    looks->spriteHat->color = pvpLvl != 0 ? Color32{255, 255, 255, 255} : looks->shaderColor;
}

void Player::UpdateLocalMarks() {
  UpdatePvpTimer(*this);  // counted here only where the client is not also the server
  const auto& attackers = attackersPvp();
  // Heads are refreshed only when the number of attackers differs from the last one seen, and then
  // only for online players on the list.
  if (attackers.size() != attackerPvpCount) {
    attackerPvpCount = attackers.size();
    for (const auto& [playerId, player] : scene().Get<Players>().onlinePlayers) {
      if (player && attackers.Find(playerId)) player->hooks.updateVisualHeads.Emit();
    }
  }
  Entity* aimed = target();
  // One mark at a time: while indicatorEnemy is set, no second one is made.
  if (!aimed || indicatorEnemy || !indicatorEnemyPrefab) return;
  // A monster is marked without an attack test here, another player only if it may be attacked,
  // and other kinds of entity not at all.
  if (aimed->kind() != EntityKind::Monster && !(aimed->kind() == EntityKind::Player && CanAttack(aimed)))
    return;
  if (Prefabs* prefabs = scene().Find<Prefabs>())
    indicatorEnemy = &prefabs->Instantiate(*indicatorEnemyPrefab);
}

void Player::ApplyStateChange() {
  const StateType s = stateInt;
  // Everything below happens once per transition, not once per frame.
  if (s == stateCache) return;
  // The locations appearance fills hide with the body while dead.
  static const std::vector<VisualInfo> kNone;
  const PlayerAppearance* looks = GetComponent<PlayerAppearance>();
  const std::vector<VisualInfo>& locations = looks ? looks->visualInfo : kNone;
  if (s == StateType::DEAD) {
    for (const VisualInfo& info : locations) {
      if (info.location) info.location->gameObject().SetActive(false);
    }
  }
  if (stateCache == StateType::DEAD) {
    // An aura on the body or a costume replaces the hat, so a revived player gets every location
    // back except the one named "Hat".
    const bool hatHidden = GetAuraIndexBody() >= 0 || HasCostume();
    for (const VisualInfo& info : locations) {
      if (!info.location) continue;
      info.location->gameObject().SetActive(!(hatHidden && info.location->gameObject().name() == "Hat"));
    }
    // The locations have just been switched on as a whole, so the weapons are asked to set their
    // own visuals again.
    hooks.updateVisualWeapons.Emit();
  }
  // Has to stay last: the branch above recognises a revival by the old state still being in
  // stateCache.
  stateCache = s;
}

// --- After the frame.

void Player::LateUpdate() {
  if (!isClient()) return;
  AnchorToMount();
  ApplyBodyLook();
}

void Player::AnchorToMount() {
  // A mount turned to face left is a half turn about the vertical (its x axis points back along -x);
  // its rider takes the left saddle.
  constexpr float kHalfTurnTolerance = 1e-4f;
  // The resting place without a mount; it also brings the body back after dismounting.
  Vec3 at = posPlayerZero;
  const PlayerAppearance* looks = GetComponent<PlayerAppearance>();
  if (const Mount* mount = looks ? looks->currentMount.get() : nullptr) {
    // A half turn about the vertical takes (1, 0, 0) to (-1, 0, 0), whose x lies below -0.9999; an
    // unturned mount gives 1 and uses the other saddle.
    const Vec3 forward = mount->transform().localRotation() * Vec3(1, 0, 0);
    const bool left = forward.x < -1 + kHalfTurnTolerance;
    const Ref<GameObject>& saddle = left ? mount->anchorPlayerLeft : mount->anchorPlayer;
    // The mount hangs under a slot of its own: the saddle is measured in the player's space.
    if (saddle) at = transform().InverseTransformPoint(saddle->transform().position());
  }
  // Body and name move together, and a position is written only when it differs.
  for (const Ref<GameObject>* carried : {&spriteContent, &anchorName}) {
    if (*carried && (*carried)->transform().localPosition() != at)
      (*carried)->transform().SetLocalPosition(at);
  }
}

void Player::ApplyBodyLook() {
  const bool dead = stateInt == StateType::DEAD;
  if (animator) {
    // A rider is carried, so the walking animation stays off while mounted even though the player
    // moves.
    animator->SetBool("MOVING", IsMoving() && !IsMounted());
    animator->SetBool("DEAD", dead);
  }
  if (dead) {
    // The body's own active flag marks the transition, so the swap to the ghost happens once and
    // not in each frame spent dead.
    if (spriteContent && spriteContent->activeSelf()) {
      spriteContent->SetActive(false);
      if (spriteGhostContent) spriteGhostContent->SetActive(true);
    }
  } else if (spriteContent && !spriteContent->activeSelf()) {
    spriteContent->SetActive(true);
    if (spriteGhostContent) spriteGhostContent->SetActive(false);
    hooks.updateVisualWeapons.Emit();
  }
  if (!movementManager) return;
  Vec2 look = movementManager->directionNormalized();
  if (animator) {
    animator->SetFloat("LookX", look.x);
    animator->SetFloat("LookY", look.y);
  }
  // The walking direction is the default; the last line of this method may replace it with the
  // direction of an attack.
  directionAnimLook = look;
  // Without a living target the two attack parameters keep their last values.
  if (!cacheTarget || cacheTarget->health() < 1) return;
  const Vec2 d = GetDirection(position2(), cacheTarget->position2());
  if (animator) {
    animator->SetFloat("LookXAttack", d.x);
    animator->SetFloat("LookYAttack", d.y);
  }
  // Class 0 keeps looking the way it walks during a blow; the other classes turn toward the target
  // while the attack animation plays.
  if (currentClass != 0 && inAttackingAnim) directionAnimLook = d;
}

// --- The server's state machine.

std::string Player::UpdateServer() {
  if (!ServerGuard("std::string Player::UpdateServer()")) return {};
  return std::string(kIdle);
}

Player* Player::FindPlayerFromTradeInvitation() const {
  if (!ServerGuard("Player Player::FindPlayerFromTradeInvitation()")) return nullptr;
  // An id of 0 means that nobody has asked for a trade.
  if (tradeRequestFrom == 0u) return nullptr;
  const auto& online = scene().Get<Players>().onlinePlayers;
  auto it = online.find(tradeRequestFrom);
  return it == online.end() ? nullptr : it->second.get();
}

bool Player::EventTradeStarted() const {
  const Player* other = FindPlayerFromTradeInvitation();
  // Both sides must name each other: if player 7 holds a request from 9, the trade starts once 9
  // holds one from 7.
  return other && other->tradeRequestFrom == id;
}

bool Player::EventTargetTooFarToInteract() const {
  if (!cacheTarget || cacheTarget->kind() != EntityKind::Npc) return false;
  // Measured between map cells, not world units: a distance of 1 is still close enough to
  // interact, 2 is not. Targets other than NPCs never count as too far here.
  return GetDistance(TileMap::WorldToCell(position2()), TileMap::WorldToCell(cacheTarget->position2())) > 1;
}

int32_t Player::StateSkillIndex() const {
  // Harvesting takes precedence over the class and picks its skill by harvest type. Otherwise it
  // is the first skill of the class's block: index 0 for class 0, kSkillsPerClass for class 1.
  return targetHarvest != HarvestType::None ? static_cast<int32_t>(targetHarvest) + kHarvestSkillBase
                                            : currentClass * kSkillsPerClass;
}

std::optional<float> Player::StateSkillRange() const {
  const auto index = static_cast<size_t>(StateSkillIndex());
  // A negative index turns into a huge size_t and fails this same test, so it also yields no
  // range.
  if (index >= skills().size()) return std::nullopt;
  const ScriptableSkill* data = Catalogues::Get().FindSkill(skills()[index].hash);
  if (!data) return std::nullopt;
  return static_cast<float>(data->range);
}

// Reads cacheTarget without a test, so callers must have checked it; the event methods below do so
// first.
float Player::DistanceToTarget() const { return glm::distance(position2(), cacheTarget->position2()); }

bool Player::RangeEventApplies() const {
  // Classes other than 0 take part in the two range events only while harvesting.
  if (currentClass != 0 && targetHarvest == HarvestType::None) return false;
  return cacheTarget && CanAttack(cacheTarget.get());
}

bool Player::EventTargetTooFarToAttack() const {
  if (!RangeEventApplies()) return false;
  const std::optional<float> range = StateSkillRange();
  // Strict here and inclusive in EventTargetInRange, so the two never hold together: with range 2,
  // a distance of 2 is in range and 2.5 is too far. With no known range both are false.
  return range && *range < DistanceToTarget();
}

bool Player::EventTargetInRange() const {
  if (!RangeEventApplies()) return false;
  const std::optional<float> range = StateSkillRange();
  return range && *range >= DistanceToTarget();
}

bool Player::EventLaunchSpell() const {
  if (!cacheTarget || !CanAttack(cacheTarget.get())) return false;
  const std::optional<float> range = StateSkillRange();
  // The margin lets a blow still land on a target that has moved slightly out of range, and unlike
  // the range events this applies to every class.
  return range && DistanceToTarget() <= *range + kLaunchReachMargin;
}

// The erase both tests for the request and uses it up, so it cannot trigger a second time.
bool Player::EventRevive() { return cmdEvents.erase("Revive") > 0; }

bool Player::EventRespawn() {
  // A request that comes too early is not erased, because this return is taken before the command
  // is looked at.
  if (health() > 0 || timerRespawn() >= NetworkTime()) return false;
  // In these two zones the respawn needs no request from the player; the timer alone decides.
  if ((flagArea &
       (static_cast<int32_t>(eZoneType::RankedPVP) | static_cast<int32_t>(eZoneType::BattleRoyal))) != 0)
    return true;
  return cmdEvents.erase("Respawn") > 0;
}

Player* Players::GetPlayerByName(const std::string& name) const {
  // A linear search over the online players; entries whose object is gone are skipped, and null
  // means no match.
  for (const auto& [playerId, player] : onlinePlayers) {
    if (player && player->gameObject().name() == name) return player.get();
  }
  return nullptr;
}

Player* Players::GetPlayerByAccount(const std::string& account) const {
  for (const auto& [playerId, player] : onlinePlayers) {
    if (player && player->account == account) return player.get();
  }
  return nullptr;
}

void Player::OnCachedTargetChanged() {
  if (isLocalPlayer() && cacheTarget) spdlog::info("target: {}", cacheTarget->gameObject().name());
}

void Player::OnSetTarget(Entity* value) {
  // Only an NPC equal to the current target sends the indicator; clearing the target or choosing a
  // monster sends nothing.
  if (value && value == target() && value->kind() == EntityKind::Npc)
    Send(TargetSetIndicator, value->position2());
}

}  // namespace ambrel
