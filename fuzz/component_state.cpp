// Reads random bytes as an object's replicated state, once as the full state of a spawn and once as
// a delta, into real components: the transform synchroniser, the movement component and a component
// with replicated lists of the game's records, a dictionary and variables on two class levels. Then
// one frame runs, so the movement component walks toward whatever position was read. A finding is a
// crash, a leak or undefined behaviour; a bad component may fail its read, never the process.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/movement/moving_entity.h"
#include "game/model/movement/transform_sync.h"
#include "game/model/record_lists.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/network_identity.h"
#include "replication/sync/object_state.h"
#include "replication/sync/sync_var.h"

namespace ambrel {
namespace {

/// The entity that the movement component walks: a walking speed and nothing else.
class Walker : public NetworkBehaviour, public MovingEntity {
 public:
  float MoveSpeed() const override { return 4; }
};

/// The base level: the lists of the records that travel most, and a name.
class Pack : public NetworkBehaviour {
 public:
  SyncListItemSlot inventory{this};
  SyncListBuff buffs{this};
  SyncDictionaryIntDouble cooldowns{this};
  SyncVar<std::string> name{this, ""};
};

/// The derived level, whose variables continue the dirty bits and repeat the mask in a delta.
class Satchel : public Pack {
 public:
  SyncVar<int64_t> gold{this, 0};
  SyncVar<Vec2> home{this, Vec2(0, 0)};
};

struct World {
  ManualRealTime clock;
  Scene scene;
  World() { scene.time().SetRealTimeSource(clock.Source()); }

  /// In the order of a real moving entity's template, with the satchel after it.
  GameObject& Build() {
    return *scene.Construct([&] {
      GameObject& o = scene.CreateObject("Fuzzed");
      o.AddComponent<NetworkIdentity>();
      o.AddComponent<Walker>();
      o.AddComponent<TransformSync>();
      o.AddComponent<MovementManager>();
      o.AddComponent<Satchel>();
      return &o;
    });
  }
};

void ReadState(GameObject& object, std::span<const uint8_t> bytes, bool initial) {
  const auto& behaviours = object.GetComponent<NetworkIdentity>()->behaviours();
  std::vector<SyncHost*> hosts(behaviours.begin(), behaviours.end());
  NetworkReader reader(bytes);
  ReadObjectState(reader, hosts, initial, ObjectLabel{object.name(), 1});
}

}  // namespace
}  // namespace ambrel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);  // a finding is a crash, not a log line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ambrel::World world;
  ambrel::GameObject& object = world.Build();
  world.scene.Frame(0.01f);  // starts the components, as a spawned object starts before its deltas
  ambrel::ReadState(object, {data, size}, true);
  ambrel::ReadState(object, {data, size}, false);
  world.clock.now += 0.05;
  world.scene.Frame(0.05f);
  return 0;
}
