/*
 * Runs the world's networked objects: countdown texts, the carried flag, guild arenas and crystal,
 * rifts, bosses, traps and healing areas. Most Update methods compare server-fed fields with what
 * is shown and touch the display only on a difference. Times are absolute and measured against
 * WorldNow, so deadlines and countdowns share one clock. Methods that decide game state check
 * ServerActive first and otherwise do nothing or return an empty answer. The Start methods of the
 * arena, guild owner and schedules publish themselves in the scene's WorldEvents.
 */
#include "game/world/objects/world_objects.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "game/common/cells.h"
#include "game/common/effects/effect_pool.h"
#include "game/common/interval_text.h"
#include "game/common/registration.h"
#include "game/common/zone_type.h"
#include "game/model/entity/monster.h"
#include "game/model/movement/transform_sync.h"
#include "game/model/skill_definition.h"
#include "game/model/world/grid_manager.h"
#include "game/model/world/world_tile.h"
#include "game/player/player.h"
#include "replication/net/network_client.h"
#include "replication/net/network_server.h"

namespace ambrel {
namespace {

/// How near the boss, in world units, a player counts for the boss's player count.
constexpr float kBossPlayerReach = 30;
/// Degrees within which two angles read as the same.
constexpr float kSameAngle = 1e-3f;

// Accepts a null text, so callers can pass an optional reference's pointer unchecked, and leaves
// an equal string alone, since the callers run every frame.
void SetText(TextRenderer* text, std::string value) {
  if (text && text->text != value) text->text = std::move(value);
}

/// The players near `at` that stand in a boss area, as the bosses count them.
int PlayersInBossAreaNear(const Scene& scene, Vec2 at) {
  const Entities* entities = scene.Find<Entities>();
  if (!entities) return 0;
  int count = 0;
  for (const Entity* entity : entities->onlineEntity) {
    const auto* player = dynamic_cast<const Player*>(entity);
    // The area is a set of zone bits, so a player who stands in other zones as well still counts
    // as long as the Boss bit is set.
    if (!player || (player->flagArea.get() & static_cast<int32_t>(eZoneType::Boss)) == 0) continue;
    if (glm::distance(player->position2(), at) < kBossPlayerReach) ++count;
  }
  return count;
}

// Returns null without a grid or when the position is outside the world; the range test comes
// before the conversion to integer cells, which needs a sane coordinate.
WorldTile* TileUnder(const Component& component) {
  GridManager* grid = GridManager::singleton(component.scene());
  const Vec2 at(component.transform().position());
  if (!grid || !IsWorldPosition(at)) return nullptr;
  return grid->TileAt(GridManager::WorldToCellCenterClientInt(at));
}

}  // namespace

// An active server's own clock wins, so a process that is both server and client uses one time
// base. Without server or client the time is 0.
double WorldNow(const Scene& scene) {
  if (const NetworkServer* server = scene.Find<NetworkServer>(); server && server->active())
    return server->localTime();
  if (const NetworkClient* client = scene.Find<NetworkClient>()) return client->networkTime();
  return 0;
}

bool ServerActive(const Scene& scene) {
  const NetworkServer* server = scene.Find<NetworkServer>();
  return server && server->active();
}

// --- Texts.

std::string EndTimeText(double endTime, double now) {
  // An end time equal to `now` still gives a text, for an interval of zero; only a passed one
  // gives an empty string.
  if (endTime < now) return "";
  return IntervalMinutesSeconds(endTime - now);
}

std::string FlagTimerText(double timer, double now) {
  if (timer < 0) return "";
  // Whole seconds, cut toward zero: timer 100 at time 87.4 leaves 12.6 and reads "12".
  const double left = std::trunc(timer - now);
  if (!std::isfinite(left)) return "";
  // The clamp keeps the value inside int64_t's range, where the cast is defined; NaN and infinity
  // have already been turned away above.
  return std::to_string(static_cast<int64_t>(std::clamp(left, -9.0e15, 9.0e15)));
}

std::string ArenaTimerText(double nextTakenTime, double now) {
  return now < nextTakenTime ? IntervalHoursMinutesSeconds(nextTakenTime - now) : "";
}

std::string NextEventText(double time, double now) {
  // A time of exactly 0 stands for no scheduled event and shows the dashes.
  return time != 0 ? IntervalHoursMinutesSeconds(time - now) : "--:--:--";
}

// --- Countdowns.

void ChestPvp::Update() { SetText(timerShow.get(), EndTimeText(timer, WorldNow(scene()))); }

void RobotTicket::Update() { SetText(timerShow.get(), EndTimeText(timer, WorldNow(scene()))); }

// Resolves the synced reference anew on each call, through the active server's spawned objects or
// else the client's. A reference that resolves to nothing gives null without a warning; one that
// resolves to a different component is logged once, as refused_ remembers it.
Player* Flag::owner() const {
  const ComponentRef ref = playerOwner;
  if (!ref) return nullptr;
  const SpawnLookup* lookup = nullptr;
  if (const NetworkServer* server = scene().Find<NetworkServer>(); server && server->active()) {
    lookup = server;
  } else if (const NetworkClient* client = scene().Find<NetworkClient>()) {
    lookup = client;
  }
  NetworkBehaviour* component = lookup ? lookup->Resolve(ref) : nullptr;
  auto* player = dynamic_cast<Player*>(component);
  // The index byte comes from the server: one that names another component (or none) is no carrier.
  if (component && !player && refused_ != ref) {
    refused_ = ref;
    spdlog::warn("flag {}: its owner, component {} of net id {}, is not a player", netId(), ref.index,
                 ref.netId);
  }
  return player;
}

// A carrier takes precedence: the flag copies its position and its animator's rotation each frame.
// placedVersion_ is not advanced meanwhile, so a server position that arrived during the carry is
// still applied on the first frame without a carrier.
void Flag::Update() {
  if (Player* carrier = owner()) {
    const Vec3 at = carrier->transform().position();
    // A carrier position outside the world is not copied; the flag then keeps its last place but
    // still turns with the carrier.
    if (IsWorldPosition(Vec2(at))) transform().SetPosition(at);
    const Animator* look = carrier->animator.get();
    transform().SetRotation(look ? look->transform().rotation() : carrier->transform().rotation());
  } else if (const auto* sync = GetComponent<TransformSync>();
             sync && !isServer() && sync->positionVersion() != placedVersion_) {
    // Dropped or home again: a flag nobody carries stands where the server puts it.
    placedVersion_ = sync->positionVersion();
    transform().SetPosition(sync->positionTarget());
  }
  if (timerShow) {
    // Carried by a player who faces the other way, the flag is turned half about the vertical axis;
    // its timer is put back square to the screen, so the figures never read mirrored.
    Transform& holder = timerShow->transform();
    const float yaw = holder.eulerAngles().y;
    // Euler angles may come back just under a full turn, so 359.9995 must count as 0; a yaw of 180
    // fails both tests and is reset.
    if (std::abs(yaw) > kSameAngle && std::abs(yaw - 360) > kSameAngle) holder.SetEulerAngles({0, 0, 0});
  }
  SetText(timerShow.get(), FlagTimerText(timer, WorldNow(scene())));
}

void GuildArenaManager::Update() {
  SetText(guildNameOverlay.get(), actualGuild);
  const double now = WorldNow(scene());
  SetText(timerOverlay.get(), ArenaTimerText(nextTakenTime, now));
  // Only the bar lies below this return; the texts above must refresh every frame because the
  // countdown moves while the points stand still.
  if (points == cachePoints) return;
  // The server's byte is a percentage; past 100 the bar would spill out of its frame.
  uint8_t shown = points;
  if (shown > kFullPoints) {
    spdlog::warn("guild arena {}: capture progress {} is over {}; shown full", netId(), shown, kFullPoints);
    shown = kFullPoints;
  }
  // 40 points give an x scale of 0.4.
  if (m_FillBar) m_FillBar->transform().SetLocalScale({shown / 100.f, 1, 0});
  // Stores the raw value, not the capped one, so an excessive count is logged once and not on
  // every frame.
  cachePoints = points;
}

void GuildArenaManagerNew::ForceStart() {
  if (!ServerActive(scene())) {
    spdlog::warn(
        "[Server] function 'void GuildArenaManagerNew::ForceStart()' called when server was not "
        "active");
    return;
  }
  // Replaces any earlier deadline, counting from now; Update shows the countdown from this field.
  nextTakenTime = WorldNow(scene()) + kForceStartSeconds;
}

void GuildArenaManagerNew::Start() { scene().Get<WorldEvents>().guildArena = this; }

void GuildArenaManagerNew::Update() {
  SetText(guildNameOverlay.get(), actualGuild);
  SetText(timerOverlay.get(), ArenaTimerText(nextTakenTime, WorldNow(scene())));
}

// --- The crystal.

float GuildCrystal::ShardInterval(uint8_t healthPct) {
  // The interval shrinks with health: 50 percent gives 1.05 seconds, 25 gives 0.55 and 10 gives
  // 0.25. The added 0.05 keeps it above zero.
  return static_cast<float>(healthPct) * 0.5f / 25.f + 0.05f;
}

// Looks up the monster on its own object unless content named one, then marks it as the guild
// crystal. Without a monster Update stays idle too.
void GuildCrystal::Start() {
  if (!monster) monster = GetComponent<Monster>();
  if (!monster) return;
  monster->isGuildCrystal = true;
  monster->rescaleOnHit = true;
}

void GuildCrystal::Update() {
  if (isServerSide || !monster) return;
  const uint8_t h = monster->healthPct;
  if (h < kShardsFrom || h > kShardsTo) return;
  if (WorldNow(scene()) - lastSpawnDestroyAnim > ShardInterval(h)) SpawnAnimDestroy();
}

void GuildCrystal::SpawnAnimDestroy() {
  // The time is noted before the effect is looked at, so a crystal without one is asked again only
  // after a full interval.
  lastSpawnDestroyAnim = WorldNow(scene());
  if (!animationDestroy) return;
  // The y offset is doubled and made positive, so shards never start below the crystal: r = (0.3,
  // -0.4) places one 0.3 to the right and 0.8 up.
  const Vec2 r = scene().random().InsideUnitCircle();
  const Vec3 at = transform().position();
  // A low crystal throws off a shard every few frames: they come from the scene's pool and go back.
  GameObject* shard = scene().Get<EffectPool>().InstantiateOrEnable(
      *animationDestroy, {at.x + r.x, at.y + 2 * std::abs(r.y), 0});
  if (!shard) return;
  const float s = kShardScaleMin + scene().random().Value() * (kShardScaleMax - kShardScaleMin);
  // Set on every use, because a pooled shard comes back with the scale of its last throw.
  shard->transform().SetLocalScale({s, s, 1});
}

// --- Owners and schedules.

void NetworkGuildOwner::Start() { scene().Get<WorldEvents>().guildOwner = this; }

void NetworkGuildOwner::Update() {
  // The cached name limits the work to frames where the guild changed, and only on a client.
  if (!isClient() || actualGuild.get() == cache) return;
  cache = actualGuild;
  SetText(guildName.get(), cache);
}

void NetworkNextBR::Start() { scene().Get<WorldEvents>().nextBR = this; }

void NetworkNextBR::Update() {
  if (isClient()) SetText(text.get(), NextEventText(nextBR, WorldNow(scene())));
}

void NetworkNextCatacombs::Start() { scene().Get<WorldEvents>().nextCatacombs = this; }

void NetworkNextCatacombs::Update() {
  if (isClient()) SetText(text.get(), NextEventText(nextCatacomb, WorldNow(scene())));
}

// --- Rifts and bosses.

std::optional<float> Rift::SpawnedShare(int32_t spawned, int32_t total) {
  // A total below 1 yields no share, which keeps the division away from zero and from negative
  // counts.
  if (total < 1) return std::nullopt;
  return static_cast<float>(spawned) / static_cast<float>(total);
}

void Rift::Update() {
  const Players* players = scene().Find<Players>();
  // The bar is only for a local player to see, so without one nothing is computed.
  if (!players || !players->localPlayer) return;
  const std::optional<float> p = SpawnedShare(totalMonsterSpawned, totalMonster);
  if (!p) {
    // The server's count is the divisor: a rift of no monsters keeps its bar as it is.
    if (!warned_)
      spdlog::warn("rift {}: a count of {} monsters; its bar is left alone", netId(), totalMonster.get());
    warned_ = true;
    return;
  }
  // A valid count rearms the warning, so a later bad count is logged again.
  warned_ = false;
  if (*p == cachePct) return;
  // The bar shows what is still to come: 3 of 12 spawned is a share of 0.25 and a scale of 0.75.
  if (scale) scale->transform().SetLocalScale({1 - *p, 1, 1});
  cachePct = *p;
}

int StatusSquidle::GetTotalPlayer() const {
  if (!ServerActive(scene())) {
    spdlog::warn("[Server] function 'int StatusSquidle::GetTotalPlayer()' called when server was not active");
    return 0;
  }
  return PlayersInBossAreaNear(scene(), Vec2(transform().position()));
}

void StatusSquidle::Update() {
  if (!visual) return;
  // Acts only when the flag and the object's active state disagree, so SetActive is not called
  // every frame.
  if (statusOk && !visual->activeSelf()) {
    visual->SetActive(true);
    // The renderer has an enabled state of its own, so activating the object alone would not show
    // a sprite that is switched off.
    if (auto* sprite = visual->GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
  } else if (!statusOk && visual->activeSelf()) {
    visual->SetActive(false);
  }
}

void BossKraken::Awake() {
  if (!monster) monster = GetComponent<Monster>();
}

void BossKraken::Update() {
  const float s = sizeScale;
  if (s == scaleCache) return;
  // Cached before the check, so an oversized value is logged once; the transform keeps the last
  // accepted scale.
  scaleCache = s;
  if (!std::isfinite(s) || std::abs(s) > kMaxSizeScale) {
    spdlog::warn("kraken {}: size {} refused", netId(), s);
    return;
  }
  transform().SetLocalScale({s, s, 1});
}

bool BossKraken::HasTentacleOnPoint(Vec2 point) const {
  if (!ServerActive(scene())) {
    spdlog::warn(
        "[Server] function 'bool BossKraken::HasTentacleOnPoint(UnityEngine.Vector2)' called when "
        "server was not active");
    return false;
  }
  for (const Ref<Monster>& tentacle : tentacleList) {
    // Unset references and tentacles below 1 health are passed over, and a point exactly at
    // kTentacleReach is outside.
    if (tentacle && tentacle->health() >= 1 && glm::distance(tentacle->position2(), point) < kTentacleReach)
      return true;
  }
  return false;
}

int BossKraken::GetTotalPlayer() const {
  if (!ServerActive(scene())) {
    spdlog::warn("[Server] function 'int BossKraken::GetTotalPlayer()' called when server was not active");
    return 0;
  }
  return PlayersInBossAreaNear(scene(), Vec2(transform().position()));
}

// Makes the boss vulnerable again and lets it move, with its wander and follow distances set to
// the same kMoveDistance. Needs Awake to have found a monster.
void BossKraken::ResetMove() {
  if (!ServerActive(scene())) {
    spdlog::warn("[Server] function 'void BossKraken::ResetMove()' called when server was not active");
    return;
  }
  if (!monster) return;
  monster->invincible = false;
  monster->moveProbability = 1;
  monster->moveDistance = kMoveDistance;
  monster->followDistance = kMoveDistance;
}

// --- Traps and healing areas.

void AreaTrap::OnTrigger() {
  if (ServerActive(scene())) return;  // the server set its own trigger when it went off
  if (animator) animator->SetTrigger(kTriggerName);
}

void AreaTrap::AnimDestroy() { StartRoutine(RemoveLater()); }

Routine AreaTrap::RemoveLater() {
  co_await Seconds(kRemoveSeconds);
  // Checked after the wait, so the server's state at that moment decides; a plain client leaves
  // the removal to the server.
  if (ServerActive(scene())) scene().Get<NetworkServer>().Destroy(gameObject());
}

void AreaTrap::Start() {
  if (!animator) animator = GetComponent<Animator>();
  if (!currentWorldTile) currentWorldTile = TileUnder(*this);
  // Turns a lifetime into a deadline: a timer of 15 started at time 100 becomes 115. It must run
  // once only, as a second pass would add the time again.
  timer = WorldNow(scene()) + timer;
}

void AreaTrap::Update() {
  // Once triggered, the trap neither looks for victims nor expires here; its removal then goes
  // through AnimDestroy and RemoveLater.
  if (!ServerActive(scene()) || triggered) return;
  Entity* victim = currentWorldTile ? currentWorldTile->GetAttackableEntity(entityOwner.get()) : nullptr;
  if (victim) {
    // Latched before anything else, so the trap goes off for one victim only.
    triggered = true;
    Send(RpcTrigger);
    target = victim;
    if (animator) animator->SetTrigger(kTriggerName);
    return;
  }
  // Tested after the victim search, so an entity found on the frame the time runs out still sets
  // the trap off.
  if (WorldNow(scene()) > timer) scene().Get<NetworkServer>().Destroy(gameObject());
}

void ObjectAreaHeal::Start() {
  // A tile set beforehand is kept; otherwise the lookup happens once, here, and does not follow
  // later movement.
  if (!currentWorldTile) currentWorldTile = TileUnder(*this);
  timer = WorldNow(scene()) + timer;
}

void ObjectAreaHeal::Update() {
  // Like the trap's, the deadline is acted on by the server alone.
  if (ServerActive(scene()) && WorldNow(scene()) > timer) scene().Get<NetworkServer>().Destroy(gameObject());
}

void RegisterWorldObjects(GameRegistry& registry) {
  // The strings are the names these components are registered under for content, so renaming a
  // class must leave its string as the documents spell it.
  auto& content = registry.content;
  content.RegisterComponent<ChestPvp>("ChestPvp");
  content.RegisterComponent<RobotTicket>("RobotTicket");
  content.RegisterComponent<Flag>("Flag");
  content.RegisterComponent<GuildArenaManager>("GuildArenaManager");
  content.RegisterComponent<GuildArenaManagerNew>("GuildArenaManagerNew");
  content.RegisterComponent<GuildCrystal>("GuildCrystal");
  content.RegisterComponent<NetworkGuildOwner>("NetworkGuildOwner");
  content.RegisterComponent<NetworkNextBR>("NetworkNextBR");
  content.RegisterComponent<NetworkNextCatacombs>("NetworkNextCatacombs");
  content.RegisterComponent<Rift>("Rift");
  content.RegisterComponent<StatusSquidle>("StatusSquidle");
  content.RegisterComponent<BossKraken>("BossKraken");
  content.RegisterComponent<AreaTrap>("AreaTrap");
  content.RegisterComponent<ObjectAreaHeal>("ObjectAreaHeal");
  content.RegisterComponent<Rune>("Rune");
  // Ties the call AreaTrap::Update sends to OnTrigger; without it the trap's animation trigger
  // would not be set on clients through this route.
  registry.calls.Handle(RpcTrigger, &AreaTrap::OnTrigger);
  registry.templates.push_back({kChestPvpTemplate, "@templates/network/world/chest_pvp"});
  registry.templates.push_back({kFlagTemplate, "@templates/network/world/flag"});
  registry.templates.push_back({kAreaTrapTemplate, "@templates/network/world/area_trap"});
  registry.templates.push_back({kNextBRTemplate, "@templates/network/world/next_br"});
  registry.templates.push_back({kDoorTemplate, "@templates/network/world/door"});
}

}  // namespace ambrel
