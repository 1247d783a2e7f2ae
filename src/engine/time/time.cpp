/*
 * Makes a real-time source that reads the steady clock as fractional seconds.
 */
#include "engine/time/time.h"

#include <chrono>

namespace ambrel {

RealTimeSource SteadyRealTime() {
  return [] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  };
}

}  // namespace ambrel
