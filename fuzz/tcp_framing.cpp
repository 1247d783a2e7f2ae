// Random bytes on a TCP connection to the real TCP server transport, written in pieces whose size the
// first byte chooses. The length-prefix reassembly must hand over exactly the whole batches the bytes
// frame, in order, stop at a length over the limit, and close once the bytes end; anything else (a
// batch too many, too few or changed, or a connection never closed) is a finding.
#include <cstddef>
#include <cstdint>

#include "fuzz/stream_fuzz.h"

namespace {

/// The batches a reader of the framing finds in `bytes`, up to the first length over the limit or the
/// first batch cut short.
std::vector<std::vector<uint8_t>> Framed(std::span<const uint8_t> bytes) {
  std::vector<std::vector<uint8_t>> batches;
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    const uint32_t length =
        bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
    if (length > ambrel::kMaxBatchBytes || at + 4 + length > bytes.size()) break;
    batches.emplace_back(bytes.begin() + at + 4, bytes.begin() + at + 4 + length);
    at += 4 + length;
  }
  return batches;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ambrel::fuzz::StreamFuzz fuzz(ambrel::TransportKind::Tcp);
  if (size == 0) return 0;
  const std::span<const uint8_t> stream(data + 1, size - 1);
  const auto outcome = fuzz.Run({}, stream, data[0]);
  if (outcome.batches != Framed(stream)) __builtin_trap();
  return 0;
}
