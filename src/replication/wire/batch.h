// Batches: the sender's clock time, then whole messages back to back. The writer cuts a new batch when
// the next message would cross the transport's size threshold; the reader dispatches each message in
// turn. A batch reader never guesses where an unknown or unreadable message ends: it stops there.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "replication/wire/message.h"
#include "replication/wire/network_writer.h"

namespace ambrel {

class BatchWriter {
 public:
  /// `threshold`: the most bytes one batch may take, time included, as the transport allows.
  explicit BatchWriter(size_t threshold) : threshold_(threshold) {}

  /// Appends one whole message (id and fields). A message too big for any batch goes alone in one.
  void Add(std::span<const uint8_t> message, double localTime) {
    // A server adds every observed object's state to every batch: the common case stays inline.
    if (open_ && current_.position() + message.size() <= threshold_) return current_.WriteBytes(message);
    AddToNewBatch(message, localTime);
  }
  /// The finished batches, the one being filled included; the writer starts empty again.
  std::vector<std::vector<uint8_t>> Take();
  /// Hands each finished batch, the one being filled included, to `send`, then starts empty again.
  /// Unlike Take it copies nothing, so a sender that only reads the bytes should prefer it.
  template <typename F>
  void Drain(F send) {
    for (const auto& batch : done_) send(std::span<const uint8_t>(batch));
    if (open_) send(current_.bytes());
    done_.clear();
    current_.Reset();
    open_ = false;
  }

 private:
  void Begin(double localTime);
  void AddToNewBatch(std::span<const uint8_t> message, double localTime);

  size_t threshold_;
  std::vector<std::vector<uint8_t>> done_;
  NetworkWriter current_;
  bool open_ = false;
};

/// What reading one batch gave. `error` is empty when every message was read and handled.
struct BatchResult {
  double remoteTime = 0;
  int handled = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};

/// Reads the time, then each message through `handlers`. Stops at the first message whose id has no
/// handler or whose fields fail to read; the error names its id, the id before it and the bytes left.
/// The connection closes on such an error.
BatchResult ReadBatch(std::span<const uint8_t> batch, const MessageHandlers& handlers);

}  // namespace ambrel
