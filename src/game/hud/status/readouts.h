// The texts and values the status HUD shows, as plain functions of what it reads: health and potion
// figures, latency marks and label, the frame-rate line, the position, the death panel's slider and
// the daily countdown. Nothing here reads the scene.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace ambrel {

/// "250 / 400".
std::string HealthStatusText(int32_t health, int32_t healthMax);
/// "3/10".
std::string PotionCountText(int32_t count, int32_t maxPotions);
/// The local player's position, each coordinate truncated toward zero: "12:-3".
std::string GpsText(Vec2 position);

enum class LatencyGrade { Good, Okay, Bad };
/// One-way delay (half the round trip) against the two thresholds, in seconds.
LatencyGrade GradeLatency(double roundTrip, float goodThreshold, float okayThreshold);
/// Half the round trip in whole milliseconds, halves to even: "300ms".
std::string LatencyText(double roundTrip);

/// "60fps - 45ms": the smoothed frame rate rounded up, and the ping less four frames, halved. Neither
/// figure goes below 0, and a frame time of 0 reads as 0 fps.
std::string FpsText(float smoothedFrameSeconds, double pingSeconds, float frameSeconds);

/// The death panel's slider, 0 when the countdown starts and 1 when respawning is allowed; a countdown
/// of no length reads as full at once.
float RespawnProgress(double timerRespawn, double now, double timeTotal);

/// Hours, minutes and seconds of the time left within a day, each two digits: 26 hours reads "02:00:00".
std::string DailyCountdownText(double seconds);

}  // namespace ambrel
