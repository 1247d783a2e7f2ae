/*
 * Turns raw figures into the strings and fractions the status HUD displays. The functions share no
 * state and depend only on their arguments, and those taking floating-point input deal with
 * non-finite or out-of-range values before converting to integers.
 */
#include "game/hud/status/readouts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ambrel {

namespace {
constexpr double kMillisecondsPerSecond = 1000;
/// The ping line takes off four frames of the client's own lag before halving the round trip.
constexpr float kFramesInPing = 4;
constexpr int64_t kSecondsPerDay = 24 * 3600;
}  // namespace

std::string HealthStatusText(int32_t health, int32_t healthMax) {
  return fmt::format("{} / {}", health, healthMax);
}

std::string PotionCountText(int32_t count, int32_t maxPotions) {
  return fmt::format("{}/{}", count, maxPotions);
}

std::string GpsText(Vec2 position) {
  // Converting NaN or infinity to an integer is undefined, so such a coordinate reads as 0.
  auto whole = [](float v) { return std::isfinite(v) ? static_cast<int64_t>(std::trunc(v)) : 0; };
  return fmt::format("{}:{}", whole(position.x), whole(position.y));
}

LatencyGrade GradeLatency(double roundTrip, float goodThreshold, float okayThreshold) {
  const double oneWay = roundTrip / 2;
  // A delay equal to a threshold gets the better grade; NaN fails both comparisons and ends as
  // Bad.
  if (oneWay <= goodThreshold) return LatencyGrade::Good;
  if (oneWay <= okayThreshold) return LatencyGrade::Okay;
  return LatencyGrade::Bad;
}

std::string LatencyText(double roundTrip) {
  const double ms =
      std::nearbyint(roundTrip * kMillisecondsPerSecond * 0.5);  // the default mode: halves to even
  return fmt::format("{}ms", std::isfinite(ms) ? static_cast<int64_t>(ms) : 0);
}

std::string FpsText(float smoothedFrameSeconds, double pingSeconds, float frameSeconds) {
  const double fps = smoothedFrameSeconds > 0 ? std::ceil(1.0 / smoothedFrameSeconds) : 0;
  // A ping of 0.15 s with 0.015 s frames leaves 0.09 s, shown as 45ms.
  const double ms = std::trunc((pingSeconds - kFramesInPing * frameSeconds) * kMillisecondsPerSecond * 0.5);
  auto shown = [](double v) { return std::isfinite(v) ? static_cast<int64_t>(std::max(v, 0.0)) : 0; };
  return fmt::format("{}fps - {}ms", shown(fps), shown(ms));
}

float RespawnProgress(double timerRespawn, double now, double timeTotal) {
  // Written as a negation so that NaN also counts as no length.
  if (!(timeTotal > 0)) return 1;
  return std::clamp(static_cast<float>(1 - (timerRespawn - now) / timeTotal), 0.f, 1.f);
}

std::string DailyCountdownText(double seconds) {
  // A time already past is held at 0, keeping the remainders below non-negative.
  const int64_t total = std::isfinite(seconds) ? std::max<int64_t>(0, static_cast<int64_t>(seconds)) : 0;
  const int64_t inDay = total % kSecondsPerDay;
  return fmt::format("{:02}:{:02}:{:02}", inDay / 3600, inDay / 60 % 60, inDay % 60);
}

}  // namespace ambrel
