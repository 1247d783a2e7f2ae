// Random bytes as the frames a client sends the real WebSocket server transport after a proper
// upgrade, written in pieces whose size the first byte chooses: the framing glue (frame limits, text
// frames, control frames, closes) must hand over only binary messages within the batch limit and
// close the connection in time, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/stream_fuzz.h"

namespace {

constexpr std::string_view kUpgrade =
    "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

/// Reads the server's answer to the upgrade up to its blank line; true when it switched protocols.
bool Upgraded(ambrel::fuzz::tcp::socket& socket) {
  boost::asio::streambuf head;
  boost::system::error_code ec;
  boost::asio::read_until(socket, head, "\r\n\r\n", ec);
  const std::string text(boost::asio::buffers_begin(head.data()), boost::asio::buffers_end(head.data()));
  return !ec && text.find(" 101 ") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ambrel::fuzz::StreamFuzz fuzz(ambrel::TransportKind::WebSocket);
  if (size == 0) return 0;
  const auto* upgrade = reinterpret_cast<const uint8_t*>(kUpgrade.data());
  const auto outcome = fuzz.Run({upgrade, kUpgrade.size()}, {data + 1, size - 1}, data[0], Upgraded);
  for (const auto& batch : outcome.batches)
    if (batch.size() > ambrel::kMaxBatchBytes) __builtin_trap();
  return 0;
}
