// How long a guest waits from starting to sign in to its first frame in the world, over loopback TCP
// against the sandbox's world: the connection, the login message and its answer, Ready, the spawn of
// the player with its full state, and the frame in which the session enters the world.
// Prints login_to_world_ms (the median of the runs) and login_to_world_max_ms.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/net/session/network_manager_mmo.h"
#include "tests/support/realm.h"

namespace {

using ambrel::NetworkState;
using ambrel::testing::Client;
using ambrel::testing::LinkKind;
using ambrel::testing::Realm;
using ambrel::testing::RealmOptions;

constexpr int kRuns = 15;

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::warn);  // the figures are the output
  RealmOptions options;
  options.link = LinkKind::kTcp;
  options.sandbox = true;
  Realm realm(options);
  if (!realm.available()) {
    std::fprintf(stderr, "no TCP transport\n");
    return 1;
  }
  std::vector<double> ms;
  for (int run = 0; run < kRuns; ++run) {
    Client& guest = realm.AddClient("Guest" + std::to_string(run));
    const auto start = std::chrono::steady_clock::now();
    realm.Connect(guest);
    const bool inWorld = realm.RunUntil([&] { return guest.manager()->state == NetworkState::World; });
    const auto end = std::chrono::steady_clock::now();
    if (!inWorld) {
      std::fprintf(stderr, "guest %d never reached the world\n", run);
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    realm.Leave(guest);
    realm.Run(0.05);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("login_to_world_ms %.1f\n", ms[ms.size() / 2]);
  std::printf("login_to_world_max_ms %.1f\n", ms.back());
  return 0;
}
