#include "game/common/interval_text.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace ambrel {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 3600;

/// The whole seconds of a span's size within one day, or -1 for what is no number.
int64_t SecondsOfDay(double seconds) {
  if (!std::isfinite(seconds)) return -1;
  // Days are never shown, so only the span's place within its day matters; fmod keeps huge spans exact.
  return static_cast<int64_t>(std::fmod(std::trunc(std::abs(seconds)), static_cast<double>(kSecondsPerDay)));
}

}  // namespace

std::string IntervalMinutesSeconds(double seconds) {
  const int64_t s = SecondsOfDay(seconds);
  if (s < 0) return "";
  return fmt::format("{:02}:{:02}", s / 60 % 60, s % 60);
}

std::string IntervalHoursMinutesSeconds(double seconds) {
  const int64_t s = SecondsOfDay(seconds);
  if (s < 0) return "";
  return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

}  // namespace ambrel
