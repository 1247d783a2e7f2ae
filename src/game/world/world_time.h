// The world's local day: a game clock that moves one game minute at a time and the 2D light whose
// colour follows the hour. Nothing here is replicated: each client's day starts at 00:00 with its
// scene. Never draws by itself; the light is the renderer's global light.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/light.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/signal.h"
#include "engine/time/routine.h"

namespace ambrel {

/// Game minutes in a day.
inline constexpr double kMinutesPerDay = 1440;

class WorldTime : public Component {
 public:
  /// Raised after every change of the time, with the new time in game seconds.
  Signal<WorldTime&, double> worldTimeChanged;
  /// Real minutes in one game day. A length that is not a positive number stops the clock.
  float dayLenght = 24;
  /// Game seconds since the scene started; not wrapped at a day.
  double currentTime = 0;

  /// The scene's clock: the last one to run its first frame.
  static WorldTime* singleton(const Scene& scene);

  /// Real minutes per game minute.
  double minuteLenght() const { return dayLenght / kMinutesPerDay; }
  /// Sets the time to that many seconds, to the millisecond, and raises the event.
  void SetTime(double secondes);

  void Start() override;

 private:
  Routine Minutes();
};
BOOST_DESCRIBE_STRUCT(WorldTime, (Component), (dayLenght))

/// Scene service holding the clock that started last.
struct WorldClock {
  Ref<WorldTime> singleton;
};

/// Sets the scene's world clock (the first one found) to that many minutes after midnight, for a
/// client told to start at another hour; nothing without a clock.
void StartDayAt(Scene& scene, int minutes);

/// A colour of the day's light at a fraction of the day.
struct LightKey {
  float t = 0;
  Color color{1, 1, 1, 1};
};
BOOST_DESCRIBE_STRUCT(LightKey, (), (t, color))

class WorldLight : public Component {
 public:
  /// The clock it follows; unset, the scene's clock.
  Ref<WorldTime> worldTime;
  /// The light over one day, from midnight (0) to midnight (1).
  std::vector<LightKey> gradient;
  bool enableLight = true;
  /// The last time received, in game seconds.
  double span = 0;

  /// The fraction of the day of a time: (its minutes, in single precision, modulo 1440) / 1440, in [0, 1).
  static float PercentOfDay(double timeSpan);

  void SetEnableLight(bool newEnable);
  void Awake() override;
  void Start() override;

 private:
  void Follow(WorldTime& clock);
  void OnTime(double time);
  void Recolour();
  Gradient day_;
  bool following_ = false;
};
BOOST_DESCRIBE_STRUCT(WorldLight, (Component), (worldTime, gradient, enableLight))

/// Shows the time; carries nothing yet.
class WorldTimeDisplay : public Component {};
BOOST_DESCRIBE_STRUCT(WorldTimeDisplay, (Component), ())

}  // namespace ambrel
