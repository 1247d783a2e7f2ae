/*
 * Implements colour conversion and blending, spring smoothing and saturating number conversion.
 * Both SmoothDamp overloads run the same steps, one on a scalar and one on a vector, and keep no
 * state of their own: the caller passes the same `velocity` back on every step. The integer
 * conversions share one template that checks the range before casting.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <limits>

namespace ambrel {

namespace {
// Clamps first, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

template <typename T>
T Saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  // The largest int64_t rounds up to 2^63 as a double, which does not fit, so equality must
  // saturate too. Values in range are truncated towards zero: 2.9 gives 2.
  if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}
}  // namespace

Color32 Color::To32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

Color Lerp(const Color& a, const Color& b, float t) {
  // Keeps the result between the two colours; t = 1.5 gives `b`.
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Keeps the division below finite when smoothTime is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715, about 0.368.
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  // Limits speed by pulling the working target closer: from 0 to 10 with maxSpeed 5 and smoothTime
  // 1, it becomes 5. The real target stays in originalTo for the overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    // The numerator is zero after the snap, so the velocity becomes 0; the floor on deltaTime
    // avoids 0 / 0.
    velocity = (output - originalTo) / std::max(deltaTime, 1e-6f);
  }
  return output;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec2 change = current - target;
  Vec2 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float len = glm::length(change);
  // Limits the length, not each axis, so the direction is kept: (6, 8) with a limit of 5 becomes
  // (3, 4).
  if (len > maxChange && len > 0.f) change = change / len * maxChange;
  target = current - change;
  Vec2 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  Vec2 output = target + (change + temp) * exp;
  // A positive dot product means the output lies past the target in the direction of travel.
  if (glm::dot(originalTo - current, output - originalTo) > 0.f) {
    output = originalTo;
    velocity = (output - originalTo) / std::max(deltaTime, 1e-6f);
  }
  return output;
}

int32_t SaturateToInt(double v) { return Saturate<int32_t>(v); }
int64_t SaturateToInt64(double v) { return Saturate<int64_t>(v); }
uint32_t SaturateToUInt(double v) { return Saturate<uint32_t>(v); }

}  // namespace ambrel
