// The networked component that carries an object's position from the server (or, when its template
// says so, from its owning client): position as floats, rotation compressed or as floats, scale as
// quantised changes. On a client it only stores the received position as a target for the movement
// component, which compares the target's version each frame; it never moves the object itself there.
#pragma once

#include <array>
#include <boost/describe.hpp>
#include <cstdint>

#include "engine/scene/signal.h"
#include "replication/net/network_behaviour.h"

namespace ambrel {

/// The largest component's index in the top two bits, the other three in 10 bits each.
uint32_t CompressRotation(Quat q);

class TransformSync : public NetworkBehaviour {
 public:
  // Template settings.
  bool syncPosition = true;
  bool syncRotation = true;
  bool syncScale = true;
  bool compressRotation = true;
  float positionPrecision = 0.01f;
  float scalePrecision = 0.01f;
  /// Degrees the rotation must turn by before it counts as changed.
  float rotationSensitivity = 0.01f;
  bool onlySyncOnChange = true;

  /// The last position received from the server; the origin until one arrives.
  Vec3 positionTarget() const { return positionTarget_; }
  /// Moves with every position received, so a reader that kept the last one it took sees a new one.
  uint64_t positionVersion() const { return positionVersion_; }
  /// Hears every position received, until the listener's owner is destroyed.
  void OnPositionReceived(const Tracked* owner, std::function<void(Vec3)> fn) {
    positionReceived_.Connect(owner, std::move(fn));
  }
  /// Moves the target without counting as a received position (a teleport, so that an older target
  /// does not pull the object back).
  void ReplaceTarget(Vec3 at) { positionTarget_ = at; }
  /// Stores a position as received from the server.
  void ReceivePosition(Vec3 at);

  void SerializeState(NetworkWriter& writer, bool initial) const override;
  void DeserializeState(NetworkReader& reader, bool initial) override;
  bool HasChanges() const override;
  void ClearChanges() override;
  void OnStartServer() override { ClearChanges(); }
  void OnStartLocalPlayer() override;

 private:
  using Steps = std::array<int64_t, 3>;
  Steps Quantize(Vec3 v, float precision) const;
  void WriteRotation(NetworkWriter& writer, Quat q) const;
  void ReadRotation(NetworkReader& reader) const;

  Vec3 positionTarget_{0, 0, 0};
  uint64_t positionVersion_ = 0;
  Signal<Vec3> positionReceived_;
  Steps lastPosition_{};
  Quat lastRotation_{1, 0, 0, 0};
  /// The scale last sent (or, on a receiver, last received) in units of the scale precision: the base
  /// of the next delta.
  Steps scaleBase_{};
};
BOOST_DESCRIBE_STRUCT(TransformSync, (NetworkBehaviour),
                      (syncPosition, syncRotation, syncScale, compressRotation, positionPrecision,
                       scalePrecision, rotationSensitivity, onlySyncOnChange))

}  // namespace ambrel
