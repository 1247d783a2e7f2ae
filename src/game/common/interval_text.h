// Countdown texts: a span of seconds shown as its clock components, the way every timer of the game
// shows one. Pure text; no clock is read here.
#pragma once

#include <string>

namespace ambrel {

/// "mm:ss": the minutes and seconds components (hours are not shown: 65 minutes shows "05:00").
/// A negative span shows without its sign; what is no number shows "".
std::string IntervalMinutesSeconds(double seconds);
/// "hh:mm:ss": the hours, minutes and seconds components (days are not shown).
std::string IntervalHoursMinutesSeconds(double seconds);

}  // namespace ambrel
