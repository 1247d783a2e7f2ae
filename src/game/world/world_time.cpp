/*
 * Advances the game clock in a routine and recolours the global light whenever the clock reports a
 * change. WorldTime registers itself in the scene's WorldClock in Start and emits
 * worldTimeChanged, which WorldLight turns into a fraction of the day and then a gradient colour.
 * A light with its own clock connects in Awake; the others look the scene's clock up in Start.
 */
#include "game/world/world_time.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/render/render_system.h"
#include "engine/scene/scene.h"

namespace ambrel {
namespace {

constexpr double kSecondsPerMinute = 60;

}  // namespace

WorldTime* WorldTime::singleton(const Scene& scene) {
  const WorldClock* clock = scene.Find<WorldClock>();
  return clock ? clock->singleton.get() : nullptr;
}

void WorldTime::SetTime(double secondes) {
  currentTime = std::round(secondes * 1000) / 1000;
  worldTimeChanged.Emit(*this, currentTime);
}

void WorldTime::Start() {
  scene().Get<WorldClock>().singleton = this;
  // A day of no length (or no number) would turn a game minute every frame: the clock stands instead.
  if (!(dayLenght > 0) || !std::isfinite(dayLenght)) {
    spdlog::warn("the world clock of {} stands still: a day of {} minutes", gameObject().name(), dayLenght);
    return;
  }
  StartRoutine(Minutes());
}

Routine WorldTime::Minutes() {
  for (;;) {
    currentTime += kSecondsPerMinute;
    worldTimeChanged.Emit(*this, currentTime);
    // With a day of 24 real minutes this waits 24 / 1440 * 60 = 1 second per game minute.
    co_await Seconds(minuteLenght() * kSecondsPerMinute);
  }
}

void StartDayAt(Scene& scene, int minutes) {
  for (GameObject* root : scene.roots()) {
    if (auto* clock = root->GetComponentInChildren<WorldTime>(true)) {
      clock->SetTime(minutes * kSecondsPerMinute);
      return;
    }
  }
}

float WorldLight::PercentOfDay(double timeSpan) {
  const float minutes = static_cast<float>(timeSpan / kSecondsPerMinute);
  if (!std::isfinite(minutes)) return 0;
  float fraction =
      std::fmod(minutes, static_cast<float>(kMinutesPerDay)) / static_cast<float>(kMinutesPerDay);
  // fmod keeps the sign of its input, so one minute before midnight, -1 / 1440, wraps to 1439 /
  // 1440.
  if (fraction < 0) fraction += 1;
  // A tiny negative fraction plus 1 can round to exactly 1, which must count as midnight.
  return fraction >= 1 ? 0 : fraction;
}

void WorldLight::SetEnableLight(bool newEnable) {
  enableLight = newEnable;
  Recolour();
}

void WorldLight::Awake() {
  std::vector<Gradient::Key> keys;
  for (const LightKey& key : gradient) keys.push_back({key.t, key.color});
  day_ = Gradient(std::move(keys));
  if (worldTime) Follow(*worldTime);
}

void WorldLight::Start() {
  if (following_) return;
  if (WorldTime* clock = worldTime ? worldTime.get() : WorldTime::singleton(scene())) {
    Follow(*clock);
    // The signal brings only later changes, so the current time is applied here.
    OnTime(clock->currentTime);
  }
}

void WorldLight::Follow(WorldTime& clock) {
  following_ = true;
  clock.worldTimeChanged.Connect(this, [this](WorldTime&, double time) { OnTime(time); });
}

void WorldLight::OnTime(double time) {
  span = time;
  Recolour();
}

void WorldLight::Recolour() {
  RenderSystem* render = scene().Find<RenderSystem>();
  if (!render) return;
  render->light.color = enableLight ? day_.Evaluate(PercentOfDay(span)) : Color{1, 1, 1, 1};
}

}  // namespace ambrel
