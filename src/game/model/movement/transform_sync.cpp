#include "game/model/movement/transform_sync.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>
#include <glm/gtc/quaternion.hpp>

#include "game/common/cells.h"

namespace ambrel {
namespace {

constexpr float kQuarterRange = 0.707107f;  // no other component can exceed 1/sqrt(2)
constexpr float kFullRange = 1.414214f;
constexpr uint32_t kTenBits = 1023;
// Rotations whose dot product's magnitude exceeds this count as the same (angle 0).
constexpr float kSameRotationDot = 0.999999f;
/// Quantised steps are held within this, so that a delta between two of them never overflows.
constexpr int64_t kMaxSteps = int64_t{1} << 62;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Saturates, as every float-to-integer conversion here does; not a number is step 0.
int64_t ToSteps(float v, float precision) {
  const float steps = std::nearbyint(v / precision);  // halves go to the even step, as the wire form says
  if (std::isnan(steps)) return 0;
  return static_cast<int64_t>(
      std::clamp(steps, -static_cast<float>(kMaxSteps), static_cast<float>(kMaxSteps)));
}

uint32_t Pack(float c) {
  const float scaled = (c + kQuarterRange) / kFullRange * static_cast<float>(kTenBits);
  // The limits are rounded: a component a hair past them would spill into its neighbour's bits.
  return static_cast<uint32_t>(std::clamp(scaled, 0.0f, static_cast<float>(kTenBits)));
}

float AngleDegrees(Quat a, Quat b) {
  const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  if (dot > kSameRotationDot) return 0;
  return glm::degrees(std::acos(std::min(dot, 1.0f)) * 2.0f);
}

}  // namespace

uint32_t CompressRotation(Quat q) {
  const float c[4] = {q.x, q.y, q.z, q.w};
  int largest = 0;
  for (int i = 1; i < 4; ++i) {
    if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
  }
  const float sign = c[largest] < 0 ? -1.0f : 1.0f;
  uint32_t packed = static_cast<uint32_t>(largest) << 30;
  int shift = 20;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    packed |= Pack(c[i] * sign) << shift;
    shift -= 10;
  }
  return packed;
}

TransformSync::Steps TransformSync::Quantize(Vec3 v, float precision) const {
  return {ToSteps(v.x, precision), ToSteps(v.y, precision), ToSteps(v.z, precision)};
}

void TransformSync::WriteRotation(NetworkWriter& writer, Quat q) const {
  if (compressRotation) {
    writer.WriteFixed(CompressRotation(q));
    return;
  }
  writer.WriteFixed(q.x);
  writer.WriteFixed(q.y);
  writer.WriteFixed(q.z);
  writer.WriteFixed(q.w);
}

void TransformSync::ReadRotation(NetworkReader& reader) const {
  // Read to stay aligned; the rotation is not applied to the object.
  reader.ReadBytes(compressRotation ? sizeof(uint32_t) : 4 * sizeof(float));
}

void TransformSync::SerializeState(NetworkWriter& writer, bool initial) const {
  const Transform& t = transform();
  if (syncPosition) {
    const Vec3 p = t.localPosition();
    writer.WriteFixed(p.x);
    writer.WriteFixed(p.y);
    writer.WriteFixed(p.z);
  }
  if (syncRotation) WriteRotation(writer, t.localRotation());
  if (!syncScale) return;
  if (initial) {
    // The base the next delta builds on, so that an observer spawned between deltas stays in step.
    for (int64_t step : scaleBase_) writer.WriteFixed(static_cast<float>(step * scalePrecision));
    return;
  }
  const Steps now = Quantize(t.localScale(), scalePrecision);
  for (int i = 0; i < 3; ++i) writer.WriteVarInt(now[i] - scaleBase_[i]);
}

void TransformSync::DeserializeState(NetworkReader& reader, bool initial) {
  if (syncPosition) {
    Vec3 p;
    p.x = reader.ReadFixed<float>();
    p.y = reader.ReadFixed<float>();
    p.z = reader.ReadFixed<float>();
    if (!reader.ok()) return;
    if (!Finite(p) || !IsWorldPosition(Vec2(p))) {
      // No place on any map: this update is dropped, and the object stays where it was.
      spdlog::warn("{}: received position refused: not a place on any map", gameObject().name());
    } else if (isServer()) {
      transform().SetLocalPosition(p);  // the owner's position is the truth here
    } else {
      ReceivePosition(p);
    }
  }
  if (syncRotation) ReadRotation(reader);
  if (!syncScale) return;
  if (initial) {
    Vec3 s;
    s.x = reader.ReadFixed<float>();
    s.y = reader.ReadFixed<float>();
    s.z = reader.ReadFixed<float>();
    if (!reader.ok()) return;
    if (!Finite(s)) {
      spdlog::warn("{}: received scale refused: not a finite number", gameObject().name());
      return;
    }
    scaleBase_ = Quantize(s, scalePrecision);
    return;
  }
  Steps delta{};
  for (int64_t& d : delta) d = reader.ReadVarInt();  // all three, so that what follows stays aligned
  if (!reader.ok()) return;
  Steps next{};
  for (int i = 0; i < 3; ++i) {
    if (__builtin_add_overflow(scaleBase_[i], delta[i], &next[i]) || next[i] > kMaxSteps ||
        next[i] < -kMaxSteps) {
      spdlog::warn("{}: received scale change refused: out of range", gameObject().name());
      return;
    }
  }
  scaleBase_ = next;
}

void TransformSync::ReceivePosition(Vec3 at) {
  positionTarget_ = at;
  ++positionVersion_;
  positionReceived_.Emit(at);
}

bool TransformSync::HasChanges() const {
  if (!onlySyncOnChange) return true;
  const Transform& t = transform();
  if (syncPosition && Quantize(t.localPosition(), positionPrecision) != lastPosition_) return true;
  if (syncScale && Quantize(t.localScale(), scalePrecision) != scaleBase_) return true;
  return syncRotation && AngleDegrees(t.localRotation(), lastRotation_) > rotationSensitivity;
}

void TransformSync::ClearChanges() {
  const Transform& t = transform();
  lastPosition_ = Quantize(t.localPosition(), positionPrecision);
  lastRotation_ = t.localRotation();
  scaleBase_ = Quantize(t.localScale(), scalePrecision);
}

void TransformSync::OnStartLocalPlayer() {
  // The owner sends from where it stands now.
  if (syncDirection == SyncDirection::kClientToServer) ClearChanges();
}

}  // namespace ambrel
