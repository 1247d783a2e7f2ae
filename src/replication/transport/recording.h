// A client's received traffic kept with its arrival times, and played back as a transport: a session
// recorded over a real connection can be replayed into a headless client on the manual clock and gives
// the same scene each time. The recording holds only what arrived (connects, batches, disconnects),
// never what the client sent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "replication/transport/transport.h"

namespace ambrel {

struct RecordedEvent {
  /// Seconds after the client asked to connect, on its own clock.
  double at = 0;
  TransportEvent event;
};

struct SessionRecording {
  std::vector<RecordedEvent> events;

  /// The file form: a tag, then per event its kind (a byte), its time (a little-endian double) and its
  /// bytes (Data) or reason (Disconnected) as a 32-bit little-endian length and that many bytes.
  std::vector<uint8_t> Encode() const;
  /// Null, with the reason in `error`, for bytes that are not a whole recording.
  static std::optional<SessionRecording> Decode(std::span<const uint8_t> bytes, std::string& error);
  bool Save(const std::string& path, std::string& error) const;
  static std::optional<SessionRecording> Load(const std::string& path, std::string& error);
};

/// Seconds on the clock the recording or replay follows (a scene's real time, say).
using RecordingClock = std::function<double()>;

/// A client transport that passes everything through to `inner` and adds every polled event to `into`.
std::unique_ptr<ClientTransport> MakeRecordingTransport(std::unique_ptr<ClientTransport> inner,
                                                        RecordingClock clock, SessionRecording& into);

/// A client transport that plays `recording` back: once Connect is called, each Poll hands over the
/// events whose time has come on `clock`. What the client sends is accepted and dropped while the
/// recording says it is connected.
std::unique_ptr<ClientTransport> MakeReplayTransport(SessionRecording recording, RecordingClock clock);

}  // namespace ambrel
