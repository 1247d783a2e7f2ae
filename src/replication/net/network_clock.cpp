#include "replication/net/network_clock.h"

namespace ambrel {

void NetworkClock::AddSample(double clientSent, double serverTime, double clientNow) {
  const double roundTrip = clientNow - clientSent;
  if (roundTrip < 0) return;  // an answer to a ping from before a clock reset
  // The server answered about half a round trip ago.
  const double offset = serverTime + roundTrip / 2 - clientNow;
  if (samples_ == 0) {
    roundTrip_ = roundTrip;
    offset_ = offset;
  } else {
    constexpr double kAlpha = 2.0 / (kWindow + 1);
    roundTrip_ += kAlpha * (roundTrip - roundTrip_);
    offset_ += kAlpha * (offset - offset_);
  }
  ++samples_;
}

}  // namespace ambrel
