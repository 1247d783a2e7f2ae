// The replication layer's own messages: spawn, destroy, state, calls, ready and the clock's ping.
// Their ids are fixed here and kept clear of the game's messages. Only the bytes: handling them is
// the network server's and client's job.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/object.h"
#include "replication/wire/call_envelope.h"
#include "replication/wire/message.h"
#include "replication/wire/serializers.h"

namespace ambrel {

// A 3D point and a rotation travel as their floats in x, y, z (w) order.
inline void Write(NetworkWriter& writer, Vec3 v) {
  writer.WriteFixed(v.x);
  writer.WriteFixed(v.y);
  writer.WriteFixed(v.z);
}
inline void Read(NetworkReader& reader, Vec3& v) {
  v.x = reader.ReadFixed<float>();
  v.y = reader.ReadFixed<float>();
  v.z = reader.ReadFixed<float>();
}
inline void Write(NetworkWriter& writer, Quat q) {
  writer.WriteFixed(q.x);
  writer.WriteFixed(q.y);
  writer.WriteFixed(q.z);
  writer.WriteFixed(q.w);
}
inline void Read(NetworkReader& reader, Quat& q) {
  q.x = reader.ReadFixed<float>();
  q.y = reader.ReadFixed<float>();
  q.z = reader.ReadFixed<float>();
  q.w = reader.ReadFixed<float>();
}

/// An object appearing for one observer, with its full state (the component frame, initial form).
struct SpawnMessage {
  uint32_t netId = 0;
  bool isOwner = false;
  uint32_t templateId = 0;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::vector<uint8_t> state;
};

/// The object is gone for this observer: destroyed, out of its area, or hidden.
struct DestroyMessage {
  uint32_t netId = 0;
};

/// A delta of the object's state (the component frame, delta form).
struct StateMessage {
  uint32_t netId = 0;
  std::vector<uint8_t> state;
};

struct ReadyMessage {};

struct PingMessage {
  double clientTime = 0;
};

struct PongMessage {
  double clientTime = 0;
  double serverTime = 0;
};

inline constexpr Message<SpawnMessage> kSpawnMessage{"SpawnMessage", 0xA001};
inline constexpr Message<DestroyMessage> kDestroyMessage{"DestroyMessage", 0xA002};
inline constexpr Message<StateMessage> kStateMessage{"StateMessage", 0xA003};
/// A command, client to server, and a broadcast or owner call, server to client.
inline constexpr Message<CallEnvelope> kCommandMessage{"CommandMessage", 0xA004};
inline constexpr Message<CallEnvelope> kCallMessage{"CallMessage", 0xA005};
inline constexpr Message<ReadyMessage> kReadyMessage{"ReadyMessage", 0xA006};
inline constexpr Message<PingMessage> kPingMessage{"PingMessage", 0xA007};
inline constexpr Message<PongMessage> kPongMessage{"PongMessage", 0xA008};

}  // namespace ambrel
