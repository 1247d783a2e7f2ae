// The replicated world objects of the timed events: PvP chests and flags, the guild arenas and their
// crystal, the castle's owner, the next battle royal and catacombs, rifts, bosses, traps and healing
// areas. The server spawns them and writes their few replicated values (mostly end times on the
// network clock); each draws them every frame as countdowns, bars, names and visibility. The server
// rules that remain here run only where a server is active. None of them writes a replicated value on
// a client, and none opens a window.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/document.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/remote_call.h"
#include "replication/sync/sync_var.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

class Entity;
class Monster;
class Player;
class ScriptableSkill;
class WorldTile;
class GuildCrystal;
class GuildArenaManagerNew;
class NetworkGuildOwner;
class NetworkNextBR;
class NetworkNextCatacombs;
class RiftManager;
class BattleRoyalEvent;
class HarvestManager;
struct GameRegistry;

/// The network templates of the world objects the world shows, the same on the server and every client.
inline constexpr uint32_t kChestPvpTemplate = 80;
inline constexpr uint32_t kFlagTemplate = 81;
inline constexpr uint32_t kAreaTrapTemplate = 82;
inline constexpr uint32_t kNextBRTemplate = 83;
inline constexpr uint32_t kDoorTemplate = 84;

/// The scene's one instance of each event object that has one: the last started wins.
struct WorldEvents {
  Ref<GuildArenaManagerNew> guildArena;
  Ref<NetworkGuildOwner> guildOwner;
  Ref<NetworkNextBR> nextBR;
  Ref<NetworkNextCatacombs> nextCatacombs;
  Ref<BattleRoyalEvent> battleRoyal;
  /// When the battle royal started on the network clock; -1 while none runs.
  double battleRoyalTimerStart = -1;
  /// Nothing on a client sets it.
  Ref<HarvestManager> harvest;
};

/// Seconds on the network clock: the server's own time where one is active, else the client's
/// synchronised estimate, else 0.
double WorldNow(const Scene& scene);
/// Whether a server runs in this scene.
bool ServerActive(const Scene& scene);

/// The text of an end time seen at `now`: "" once it has passed, else what is left as "mm:ss".
std::string EndTimeText(double endTime, double now);
/// The flag's text: "" with no timer (below 0), else the whole seconds left, toward zero, signed.
std::string FlagTimerText(double timer, double now);
/// The arena's: what is left until `nextTakenTime` as "hh:mm:ss", or "" once it may be taken.
std::string ArenaTimerText(double nextTakenTime, double now);
/// The next battle royal's or catacombs': "--:--:--" when not scheduled (0), else "hh:mm:ss" left.
std::string NextEventText(double time, double now);

/// A PvP chest's time left.
class ChestPvp : public NetworkBehaviour {
 public:
  /// End time; -1 none.
  SyncVar<double> timer{this, -1.0};
  Ref<TextRenderer> timerShow;

  void Update() override;
};
BOOST_DESCRIBE_STRUCT(ChestPvp, (NetworkBehaviour), (timerShow))

/// The ticket robot's time left.
class RobotTicket : public NetworkBehaviour {
 public:
  SyncVar<double> timer{this, -1.0};
  Ref<TextRenderer> timerShow;

  void Update() override;
};
BOOST_DESCRIBE_STRUCT(RobotTicket, (NetworkBehaviour), (timerShow))

/// The event's flag: carried by the player holding it, with the seconds left until it scores. Nobody
/// carrying it, it stands where its transform synchroniser (if any) last placed it.
class Flag : public NetworkBehaviour {
 public:
  SyncVar<ComponentRef> playerOwner{this, ComponentRef{}};
  /// End time; below 0 none.
  SyncVar<double> timer{this, -1.0};
  Ref<TextRenderer> timerShow;

  /// The carrier, or null when none is set, not spawned here, or the reference names no player.
  Player* owner() const;
  void Update() override;

 private:
  mutable ComponentRef refused_{};
  uint64_t placedVersion_ = 0;
};
BOOST_DESCRIBE_STRUCT(Flag, (NetworkBehaviour), (timerShow))

/// The guild arena of the capture rules: its progress bar, holding guild and next chance.
class GuildArenaManager : public NetworkBehaviour {
 public:
  /// Capture progress in percent; the bar shows points / 100.
  SyncVar<uint8_t> points{this, uint8_t{0}};
  SyncVar<std::string> actualGuild{this, std::string()};
  SyncVar<double> nextTakenTime{this, 0.0};
  std::vector<Ref<Player>> listPlayer;
  std::string oldGuild;
  Ref<TextRenderer> guildNameOverlay;
  Ref<TextRenderer> timerOverlay;
  uint8_t cachePoints = 0;
  Ref<GameObject> m_FillBar;
  bool sendMessageOpen = false;

  static constexpr uint8_t kFullPoints = 100;

  void Update() override;
};
BOOST_DESCRIBE_STRUCT(GuildArenaManager, (NetworkBehaviour), (guildNameOverlay, timerOverlay, m_FillBar))

/// The guild arena held by breaking its crystal.
class GuildArenaManagerNew : public NetworkBehaviour {
 public:
  SyncVar<std::string> actualGuild{this, std::string()};
  SyncVar<double> nextTakenTime{this, 0.0};
  std::string oldGuild;
  Ref<TextRenderer> guildNameOverlay;
  Ref<TextRenderer> timerOverlay;
  Ref<GuildCrystal> guildCrystal;
  bool sendMessageOpen = false;

  static constexpr double kForceStartSeconds = 60;

  /// Server: the arena may be taken a minute from now.
  void ForceStart();
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(GuildArenaManagerNew, (NetworkBehaviour),
                      (guildNameOverlay, timerOverlay, guildCrystal, ForceStart))

enum class CrystalState : uint8_t { NotTaken = 0, TakenRevive = 1, Taken = 2 };
BOOST_DESCRIBE_ENUM(CrystalState, NotTaken, TakenRevive, Taken)

/// The arena's crystal: a monster that throws off shards more often the nearer it is to breaking.
class GuildCrystal : public NetworkBehaviour {
 public:
  bool isServerSide = false;
  Ref<GuildArenaManagerNew> guildArenaManager;
  const ContentTemplate* animationDestroy = nullptr;
  Ref<Monster> monster;
  std::string guild;
  double nextRound = 0;
  CrystalState state = CrystalState::NotTaken;
  double lastSpawnDestroyAnim = 0;

  /// Shards show only between these health percentages, inclusive.
  static constexpr uint8_t kShardsFrom = 1, kShardsTo = 24;
  /// The least seconds between two shards at a health percentage.
  static float ShardInterval(uint8_t healthPct);
  static constexpr float kShardScaleMin = 0.8f, kShardScaleMax = 3;

  /// Places one destruction effect around the crystal, never below it.
  void SpawnAnimDestroy();
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(GuildCrystal, (NetworkBehaviour),
                      (isServerSide, guildArenaManager, animationDestroy, guild, state, SpawnAnimDestroy))

/// The guild that owns the castle.
class NetworkGuildOwner : public NetworkBehaviour {
 public:
  SyncVar<std::string> actualGuild{this, std::string()};
  Ref<TextRenderer> guildName;
  std::string cache;

  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(NetworkGuildOwner, (NetworkBehaviour), (guildName))

/// When the next battle royal starts.
class NetworkNextBR : public NetworkBehaviour {
 public:
  /// 0: not scheduled.
  SyncVar<double> nextBR{this, 0.0};
  Ref<TextRenderer> text;

  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(NetworkNextBR, (NetworkBehaviour), (text))

/// When the catacombs next open.
class NetworkNextCatacombs : public NetworkBehaviour {
 public:
  SyncVar<double> nextCatacomb{this, 0.0};
  Ref<TextRenderer> text;

  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(NetworkNextCatacombs, (NetworkBehaviour), (text))

/// A rift: its bar shrinks as its monsters appear.
class Rift : public NetworkBehaviour {
 public:
  SyncVar<int32_t> totalMonster{this, 100};
  SyncVar<int32_t> totalMonsterSpawned{this, 0};
  std::vector<const ContentTemplate*> monsters;
  std::vector<Ref<GameObject>> transforms;
  std::vector<Ref<GameObject>> listMonster;
  std::vector<Ref<Monster>> onlineMonsters;
  Ref<GameObject> scale;
  Ref<SpriteRenderer> imageBar;
  const ContentTemplate* prefabTP = nullptr;
  int32_t level = 50;
  Ref<RiftManager> riftManager;
  float cachePct = 0;

  /// The share of the rift's monsters spawned, or nothing for a count of no monsters.
  static std::optional<float> SpawnedShare(int32_t spawned, int32_t total);
  void Update() override;

 private:
  bool warned_ = false;
};
BOOST_DESCRIBE_STRUCT(Rift, (NetworkBehaviour), (monsters, scale, imageBar, prefabTP, level))

/// Whether the squid boss is up.
class StatusSquidle : public NetworkBehaviour {
 public:
  SyncVar<bool> statusOk{this, false};
  Ref<GameObject> visual;
  const ContentTemplate* prefabSquidleBoss = nullptr;
  Ref<GameObject> boss, bossSquidle, minion;
  int32_t totalMinion = 0;
  std::string bossName;
  std::vector<Ref<GameObject>> transforms;
  bool launchedBoss = false;

  /// Server: the players near the boss in a boss area.
  int GetTotalPlayer() const;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(StatusSquidle, (NetworkBehaviour), (visual, prefabSquidleBoss, totalMinion, bossName))

/// The kraken: grows with the size the server gives it; its tentacles are monsters of their own.
class BossKraken : public NetworkBehaviour {
 public:
  SyncVar<float> sizeScale{this, 1.f};
  Ref<Monster> monster;
  const ContentTemplate* tentaclePrefab = nullptr;
  const ScriptableSkill* skill1 = nullptr;
  const ScriptableSkill* skill2 = nullptr;
  const ScriptableSkill* skill3 = nullptr;
  std::vector<Ref<Monster>> tentacleList;
  int32_t phase = 0, totalTentacle1 = 0, totalTentacle2 = 0;
  float scaleCache = -1;

  /// A size beyond this, or one that is no number, is refused.
  static constexpr float kMaxSizeScale = 1000;
  static constexpr float kTentacleReach = 1;
  static constexpr float kMoveDistance = 20;

  /// Server: whether a living tentacle stands within reach of the point.
  bool HasTentacleOnPoint(Vec2 point) const;
  /// Server: the players near the boss in a boss area.
  int GetTotalPlayer() const;
  /// Server: the kraken may be hurt and moves freely again.
  void ResetMove();
  /// Server: chooses no player.
  Player* GetPlayerRandom() const { return nullptr; }
  void OnStartServer() override {}
  void Awake() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(BossKraken, (NetworkBehaviour),
                      (tentaclePrefab, skill1, skill2, skill3, totalTentacle1, totalTentacle2))

/// Sent by the server when a trap goes off.
inline constexpr Rpc<> RpcTrigger{"RpcTrigger", 0x96d2};

/// A trap on a cell: the first entity its owner may attack that steps on it sets it off.
class AreaTrap : public NetworkBehaviour {
 public:
  /// Lifetime in seconds; an end time from the first frame on.
  double timer = 10;
  uint32_t networkId = 0;
  Ref<Entity> entityOwner;
  /// Found from the trap's position on its first frame when unset.
  WorldTile* currentWorldTile = nullptr;
  std::string spellName;
  int32_t damage = 0;
  float cooldown = 0;
  Ref<Animator> animator;
  bool triggered = false;
  Ref<Entity> target;

  static constexpr double kRemoveSeconds = 5;
  static inline const std::string kTriggerName = "trigger";

  /// Client body of RpcTrigger.
  void OnTrigger();
  /// Removes the trap five seconds from now, where a server is active.
  void AnimDestroy();
  void Start() override;
  void Update() override;

 private:
  Routine RemoveLater();
};
BOOST_DESCRIBE_STRUCT(AreaTrap, (NetworkBehaviour),
                      (timer, spellName, damage, cooldown, animator, AnimDestroy))

/// A healing area that lasts a while.
class ObjectAreaHeal : public NetworkBehaviour {
 public:
  float tick = 1;
  double timer = 10;
  int32_t size = 1;
  int32_t heal = 0;
  Ref<Entity> entityOwner;
  WorldTile* currentWorldTile = nullptr;
  std::vector<Ref<Entity>> targetList;

  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(ObjectAreaHeal, (NetworkBehaviour), (tick, timer, size, heal))

/// A rune on the ground; a wall rune blocks.
class Rune : public NetworkBehaviour {
 public:
  bool wall = false;
};
BOOST_DESCRIBE_STRUCT(Rune, (NetworkBehaviour), (wall))

/// Registers the world objects' components and the client body of RpcTrigger.
void RegisterWorldObjects(GameRegistry& registry);

}  // namespace ambrel
