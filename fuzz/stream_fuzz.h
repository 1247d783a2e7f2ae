// What the two stream-framing targets share: one real server transport on loopback for the whole run,
// and one connection per input that writes the fuzzer's bytes in pieces, ends its side, and waits for
// the server to hand over what it framed and close. A connection the server never closes is a hang.
// Only the stream targets include this; it holds the socket library for them.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>
#include <boost/asio.hpp>

#include "replication/transport/transports.h"

namespace ambrel::fuzz {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

/// Short limits, so that a connection left waiting ends within an input's time.
inline TransportLimits StreamFuzzLimits() {
  TransportLimits limits;
  limits.handshakeTimeout = std::chrono::milliseconds(1000);
  limits.silenceTimeout = std::chrono::milliseconds(1000);
  return limits;
}
/// Longer than any limit above: a server that has not closed by then never will.
inline constexpr std::chrono::seconds kCloseWithin{5};

struct StreamOutcome {
  std::vector<std::vector<uint8_t>> batches;
};

class StreamFuzz {
 public:
  explicit StreamFuzz(TransportKind kind)
      : kind_(kind), server_(MakeServerTransport(kind, StreamFuzzLimits())) {
    spdlog::set_level(spdlog::level::off);
    std::string error;
    if (!server_->Listen("127.0.0.1", 0, error)) {
      fprintf(stderr, "cannot listen: %s\n", error.c_str());
      abort();
    }
  }

  /// Connects, writes `opening` whole and then `bytes` in pieces of `piece` bytes (0: at once), ends
  /// the sending side and returns what the server received before it closed.
  StreamOutcome Run(std::span<const uint8_t> opening, std::span<const uint8_t> bytes, size_t piece,
                    const std::function<bool(tcp::socket&)>& afterOpening = {}) {
    asio::io_context io;
    tcp::socket socket(io);
    boost::system::error_code ec;
    socket.connect({asio::ip::make_address("127.0.0.1"), server_->port()}, ec);
    if (ec) abort();
    asio::write(socket, asio::buffer(opening.data(), opening.size()), ec);
    if (afterOpening && !afterOpening(socket)) abort();
    if (piece == 0) piece = bytes.size();
    for (size_t at = 0; at < bytes.size() && !ec; at += piece) {
      const size_t n = std::min(piece, bytes.size() - at);
      asio::write(socket, asio::buffer(bytes.data() + at, n), ec);  // fails once the server has closed
    }
    socket.shutdown(tcp::socket::shutdown_send, ec);
    StreamOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + kCloseWithin;
    for (;;) {
      events_.clear();
      server_->Poll(events_);
      for (TransportEvent& e : events_) {
        if (e.kind == TransportEvent::Kind::Data) outcome.batches.push_back(std::move(e.bytes));
        if (e.kind == TransportEvent::Kind::Disconnected) return outcome;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        fprintf(stderr, "the %s server never closed the connection\n",
                std::string(TransportName(kind_)).c_str());
        abort();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

 private:
  TransportKind kind_;
  std::unique_ptr<ServerTransport> server_;
  std::vector<TransportEvent> events_;
};

}  // namespace ambrel::fuzz
