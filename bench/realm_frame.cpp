// How long one realm frame takes when every entity moves every tick: the server writes the deltas,
// the memory link passes them, one client reads them and walks its copies with MovementManager.
// Prints realm_frame_ms_<entities> (median of 300 ticks), bytes_per_s_per_moving_entity and the rate.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tests/support/realm.h"

namespace {

using ambrel::Vec3;
using ambrel::testing::Realm;

constexpr int kTicks = 300;
constexpr int kWarmUpTicks = 20;
// One frame per send tick, so that every frame carries a delta of every entity.
constexpr double kTickSeconds = 1.0 / ambrel::NetworkServer::kSendRate;

struct Result {
  double medianMs;
  double bytesPerEntitySecond;
};

Result Measure(int entities) {
  ambrel::testing::RealmOptions options;
  Realm realm(options);
  ambrel::testing::Client& client = realm.Join("Bench");
  std::vector<ambrel::NetworkIdentity*> moving;
  for (int i = 0; i < entities; ++i) {
    const float x = 1 + static_cast<float>(i % 19), y = 1 + static_cast<float>(i / 19 % 19);
    moving.push_back(&realm.SpawnOnServer(ambrel::testing::kWalkerTemplate, {x, y}));
  }
  realm.RunUntil([&] { return client.net().spawnedCount() == static_cast<size_t>(entities) + 1; });

  std::vector<double> ms;
  uint64_t bytesBefore = 0;
  for (int tick = 0; tick < kWarmUpTicks + kTicks; ++tick) {
    if (tick == kWarmUpTicks) bytesBefore = realm.net().bytesSent();
    // Each entity steps along a small circle of its own, so every one changes every tick.
    for (size_t i = 0; i < moving.size(); ++i) {
      const float angle = static_cast<float>(tick) * 0.3f + static_cast<float>(i);
      const Vec3 base(1 + static_cast<float>(i % 19), 1 + static_cast<float>(i / 19 % 19), 0);
      moving[i]->transform().SetPosition(base + Vec3(std::cos(angle), std::sin(angle), 0) * 0.4f);
    }
    const auto start = std::chrono::steady_clock::now();
    realm.Step(kTickSeconds);
    const auto end = std::chrono::steady_clock::now();
    if (tick >= kWarmUpTicks) ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  const double seconds = kTicks * kTickSeconds;
  const double bytes = static_cast<double>(realm.net().bytesSent() - bytesBefore);
  return {ms[ms.size() / 2], bytes / seconds / entities};
}

}  // namespace

int main() {
  double perEntity = 0;
  for (int entities : {100, 300, 1000}) {
    const Result r = Measure(entities);
    std::printf("realm_frame_ms_%d %.4f\n", entities, r.medianMs);
    if (entities == 300) perEntity = r.bytesPerEntitySecond;
  }
  std::printf("bytes_per_s_per_moving_entity %.1f\n", perEntity);
  std::printf("send_rate_hz %.0f\n", ambrel::NetworkServer::kSendRate);
  return 0;
}
