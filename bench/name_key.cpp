// Prints `name_key_ns`: the mean time of one name key of a definition-sized name.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/common/name_key.h"

int main() {
  constexpr int kRounds = 200000;
  const std::vector<std::string> names{"Small Health Potion", "Iron Sword", "Guardian Necklace",
                                       "CmdSellItem(System.Int32,System.Int32)",
                                       "Le\xC3\xA7on d'\xC3\xA9p\xC3\xA9\x65"};
  uint32_t sink = 0;  // keeps the work from being optimised away
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i)
    for (const std::string& name : names) sink += static_cast<uint32_t>(ambrel::GetStableHashCode(name));
  auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "checksum %u\n", sink);
  std::printf("name_key_ns %.2f\n", elapsed / (static_cast<double>(kRounds) * names.size()));
  return 0;
}
