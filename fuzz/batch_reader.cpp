// Reads random bytes as one received batch through a table of message handlers shaped like the game's
// messages and the call envelope. Beyond crashes, leaks and undefined behaviour, a finding is a
// message that read cleanly but does not survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>
#include <boost/pfr.hpp>

#include "replication/wire/batch.h"
#include "replication/wire/call_envelope.h"

namespace ambrel {
namespace {

struct Login {
  std::optional<std::string> idToken, account, password, version;
};
struct Error {
  std::string text;
  bool causesDisconnect;
};
struct Token {
  std::string token;
};
struct Empty {};

constexpr uint16_t kCallId = 0x0002;

/// Writes the message again and reads it back: the value read must be the value written.
template <typename T>
void ExpectRoundTrip(const T& message) {
  NetworkWriter writer;
  Write(writer, message);
  NetworkReader reader(writer.bytes());
  const T again = Read<T>(reader);
  if (!reader.ok() || reader.remaining() != 0 || !boost::pfr::eq(message, again)) __builtin_trap();
}

template <typename T>
void Handle(MessageHandlers& handlers, std::string_view name, uint16_t id) {
  handlers.Register(Message<T>{name, id}, [](T message) { ExpectRoundTrip(message); });
}

MessageHandlers MakeHandlers() {
  MessageHandlers handlers;
  Handle<Login>(handlers, "Login", 0xF88F);
  Handle<Error>(handlers, "Error", 0x1D90);
  Handle<Empty>(handlers, "ClearToken", 0xD15E);
  Handle<Empty>(handlers, "CharacterCreateFinish", 0x0520);
  Handle<Token>(handlers, "LoginSuccess", 0x4FB0);
  Handle<CallEnvelope>(handlers, "Call", kCallId);
  return handlers;
}

}  // namespace
}  // namespace ambrel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);  // a finding is a crash, not a log line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ambrel::MessageHandlers handlers = ambrel::MakeHandlers();
  const ambrel::BatchResult result = ambrel::ReadBatch({data, size}, handlers);
  // No batch is whole without its time.
  if (result.ok() && size < sizeof(double)) __builtin_trap();
  return 0;
}
