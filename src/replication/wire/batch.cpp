/*
 * Cuts outgoing messages into batches that each open with a time, and takes received batches apart
 * again. One buffer fills at a time; beginning the next batch or taking the result copies it to
 * the finished list. When reading, the loop and the handlers share one reader, so what a handler
 * consumes decides where the next id is read.
 */
#include "replication/wire/batch.h"

#include <fmt/format.h>

#include "replication/wire/network_reader.h"

namespace ambrel {
namespace {

constexpr size_t kTimeBytes = sizeof(double);

std::string DescribeId(std::optional<uint16_t> id) {
  return id ? fmt::format("0x{:04X}", *id) : std::string("none");
}

}  // namespace

void BatchWriter::Begin(double localTime) {
  if (open_) done_.emplace_back(current_.bytes().begin(), current_.bytes().end());
  current_.Reset();
  current_.WriteFixed(localTime);
  open_ = true;
}

// A reused empty batch keeps the time it was begun with. With a threshold of 50, a 100-byte
// message makes a 108-byte batch, and the next Add begins another.
void BatchWriter::AddToNewBatch(std::span<const uint8_t> message, double localTime) {
  // An open batch holding only its time takes even an oversized message rather than staying empty.
  if (!(open_ && current_.position() == kTimeBytes)) Begin(localTime);
  current_.WriteBytes(message);
}

std::vector<std::vector<uint8_t>> BatchWriter::Take() {
  if (open_) done_.emplace_back(current_.bytes().begin(), current_.bytes().end());
  open_ = false;
  current_.Reset();
  return std::exchange(done_, {});
}

BatchResult ReadBatch(std::span<const uint8_t> batch, const MessageHandlers& handlers) {
  BatchResult result;
  NetworkReader reader(batch);
  result.remoteTime = reader.ReadFixed<double>();
  if (!reader.ok()) {
    result.error = fmt::format("batch of {} bytes is too short for its time", batch.size());
    return result;
  }
  std::optional<uint16_t> previous;
  while (reader.remaining() > 0) {
    const uint16_t id = reader.ReadFixed<uint16_t>();
    // A cut id reads as 0, so ok() is tested first to keep a handler registered under 0 from
    // running.
    const MessageHandlers::Entry* entry = reader.ok() ? handlers.Find(id) : nullptr;
    if (!entry) {
      result.error =
          fmt::format("message {} has no handler (previous {}, {} bytes left)",
                      reader.ok() ? DescribeId(id) : "(cut)", DescribeId(previous), reader.remaining());
      return result;
    }
    entry->handler(reader);
    if (!reader.ok()) {
      result.error = fmt::format("message {} {} failed to read: {} (previous {}, {} bytes left)", entry->name,
                                 DescribeId(id), reader.error(), DescribeId(previous), reader.remaining());
      return result;
    }
    ++result.handled;
    previous = id;
  }
  return result;
}

}  // namespace ambrel
