// How many item slots per second the readers decode from a list as the server sends it.
// Prints one line: wire_decode_itemslots_per_s <value>.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/model/records.h"
#include "replication/wire/serializers.h"

namespace {

using ambrel::Item;
using ambrel::ItemSlot;

constexpr int kSlots = 10000;
constexpr int kRounds = 200;

}  // namespace

int main() {
  std::vector<ItemSlot> slots;
  for (int i = 0; i < kSlots; ++i) {
    // A mix of one-byte and longer var forms, as real inventories hold.
    slots.push_back({{781547 + i, uint8_t(i & 1), uint32_t(i % 90), 1, uint8_t(i % 4), uint32_t(100 * i), 2,
                      3, int64_t(i) * 37},
                     1 + i % 250});
  }
  ambrel::NetworkWriter writer;
  ambrel::Write(writer, slots);

  size_t decoded = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round) {
    ambrel::NetworkReader reader(writer.bytes());
    const auto back = ambrel::Read<std::vector<ItemSlot>>(reader);
    if (!reader.ok()) return 1;
    decoded += back.size();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("wire_decode_itemslots_per_s %.0f\n", decoded / seconds);
  return 0;
}
