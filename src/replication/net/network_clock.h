// The client's view of the server's clock: round trip and offset, each smoothed over the last few
// pings, so that one late answer moves network time only a little. Pure arithmetic on times it is
// given; it never reads a clock itself.
#pragma once

namespace ambrel {

class NetworkClock {
 public:
  /// Pings are this far apart, in seconds of the client's clock.
  static constexpr double kPingInterval = 2.0;
  /// Samples the smoothing averages over (an exponential average of this window).
  static constexpr int kWindow = 6;

  /// One answer: the client's time when it asked, the server's time when it answered, and now.
  void AddSample(double clientSent, double serverTime, double clientNow);

  bool synced() const { return samples_ > 0; }
  double roundTrip() const { return roundTrip_; }
  /// Server time minus client time.
  double offset() const { return offset_; }
  double NetworkTime(double clientNow) const { return clientNow + offset_; }

 private:
  double roundTrip_ = 0;
  double offset_ = 0;
  int samples_ = 0;
};

}  // namespace ambrel
