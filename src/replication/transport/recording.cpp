/*
 * Records what a client polls from a real transport and plays it back later through the same
 * interface. The recorder stamps events with the seconds since Connect, and the replayer releases
 * them once its own clock has run as long since its Connect. In between, Encode and Decode turn
 * the list into bytes and back, with Save and Load putting those bytes in a file. Decode accepts
 * only times that do not run backwards, which the replayer relies on because it walks the list
 * with a single index.
 */
#include "replication/transport/recording.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "replication/wire/network_reader.h"
#include "replication/wire/network_writer.h"

namespace ambrel {
namespace {

// Decode compares all 17 bytes, newline included, before it reads any event.
constexpr std::string_view kTag = "ambrel-session-1\n";
/// The longest reason a recording keeps; a batch is at most kMaxBatchBytes.
constexpr uint32_t kMaxReasonBytes = 4096;
/// Times a hair apart count as the same instant: a clock that sums frame steps never quite repeats a sum.
constexpr double kSameInstant = 1e-6;

// The enumerator's number is what goes into the file, so renumbering the kinds would change the
// meaning of saved recordings. Decode also relies on Disconnected having the highest number.
uint8_t KindByte(TransportEvent::Kind kind) { return static_cast<uint8_t>(kind); }

class RecordingTransport final : public ClientTransport {
 public:
  // `into` is kept by reference and must outlive this transport.
  RecordingTransport(std::unique_ptr<ClientTransport> inner, RecordingClock clock, SessionRecording& into)
      : inner_(std::move(inner)), clock_(std::move(clock)), into_(into) {}

  void Connect(const std::string& host, uint16_t port) override {
    // Taken before the inner connect starts, so the time spent connecting is part of the recorded
    // times.
    start_ = clock_();
    inner_->Connect(host, port);
  }
  bool Send(std::span<const uint8_t> batch) override { return inner_->Send(batch); }
  void Disconnect() override { inner_->Disconnect(); }
  void Poll(std::vector<TransportEvent>& out) override {
    const size_t from = out.size();
    inner_->Poll(out);
    const double at = clock_() - start_;
    // The stamp is the moment of polling, so events from one Poll share a time. Starting at `from`
    // leaves out whatever the caller already had in the list, and copying leaves the events for
    // the caller.
    for (size_t i = from; i < out.size(); ++i) into_.events.push_back({at, out[i]});
  }
  bool connected() const override { return inner_->connected(); }

 private:
  std::unique_ptr<ClientTransport> inner_;
  RecordingClock clock_;
  SessionRecording& into_;
  double start_ = 0;
};

class ReplayTransport final : public ClientTransport {
 public:
  ReplayTransport(SessionRecording recording, RecordingClock clock)
      : recording_(std::move(recording)), clock_(std::move(clock)) {}

  void Connect(const std::string&, uint16_t) override {
    // A second Connect neither rewinds the recording nor restarts its clock.
    if (started_) return;
    started_ = true;
    start_ = clock_();
  }
  bool Send(std::span<const uint8_t> batch) override { return connected_ && batch.size() <= kMaxBatchBytes; }
  void Disconnect() override {
    if (!connected_) return;
    connected_ = false;
    // Poll hands over pending_ first and then finds the recording used up, so this notice is the
    // last event.
    next_ = recording_.events.size();  // nothing more arrives once the client has left
    pending_.push_back({TransportEvent::Kind::Disconnected, kClientConnection, {}, "closed here"});
  }
  void Poll(std::vector<TransportEvent>& out) override {
    for (auto& e : pending_) out.push_back(std::move(e));
    pending_.clear();
    if (!started_) return;
    const double now = clock_() - start_;
    // The index only moves forward, so an event is handed over once, and a late Poll catches up on
    // all that fell due. The slack lets an event at 0.3 go out when the summed clock reads
    // 0.2999999.
    for (; next_ < recording_.events.size() && recording_.events[next_].at <= now + kSameInstant; ++next_) {
      const TransportEvent& e = recording_.events[next_].event;
      if (e.kind == TransportEvent::Kind::Connected) connected_ = true;
      if (e.kind == TransportEvent::Kind::Disconnected) connected_ = false;
      out.push_back(e);
    }
  }
  bool connected() const override { return connected_; }

 private:
  SessionRecording recording_;
  RecordingClock clock_;
  std::vector<TransportEvent> pending_;
  size_t next_ = 0;
  double start_ = 0;
  bool started_ = false;
  bool connected_ = false;
};

}  // namespace

// An event takes 13 bytes (kind 1, time 8, length 4) plus its body, so a recording of one 5-byte
// batch is 17 + 13 + 5 = 35 bytes long. The connection id is not written.
std::vector<uint8_t> SessionRecording::Encode() const {
  NetworkWriter w;
  w.WriteBytes({reinterpret_cast<const uint8_t*>(kTag.data()), kTag.size()});
  for (const RecordedEvent& r : events) {
    w.WriteByte(KindByte(r.event.kind));
    w.WriteFixed(r.at);
    const auto& e = r.event;
    const std::span<const uint8_t> body =
        e.kind == TransportEvent::Kind::Disconnected
            ? std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(e.reason.data()), e.reason.size())
            : std::span<const uint8_t>(e.bytes);
    w.WriteFixed(static_cast<uint32_t>(body.size()));
    w.WriteBytes(body);
  }
  return {w.bytes().begin(), w.bytes().end()};
}

// Refuses the whole recording at the first bad event rather than returning the part before it. The
// tag alone is valid and gives an empty recording. Event numbers in errors count from 0.
std::optional<SessionRecording> SessionRecording::Decode(std::span<const uint8_t> bytes, std::string& error) {
  NetworkReader r(bytes);
  const auto tag = r.ReadBytes(kTag.size());
  if (!r.ok() || !std::equal(tag.begin(), tag.end(), kTag.begin())) {
    error = "not a session recording";
    return std::nullopt;
  }
  SessionRecording recording;
  double last = 0;
  while (r.ok() && r.position() < r.size()) {
    const uint8_t kind = r.ReadByte();
    const double at = r.ReadFixed<double>();
    const auto length = r.ReadFixed<uint32_t>();
    // Checked before the fields are used, since a failed read leaves nothing meaningful in them.
    // The break leads to the "cut short" error after the loop.
    if (!r.ok()) break;
    if (kind > KindByte(TransportEvent::Kind::Disconnected)) {
      error = fmt::format("event {} has unknown kind {}", recording.events.size(), kind);
      return std::nullopt;
    }
    // Times run forward: a replay hands events over in this order.
    if (!std::isfinite(at) || at < last) {
      error = fmt::format("event {} has time {}, before the one ahead of it", recording.events.size(), at);
      return std::nullopt;
    }
    const auto k = static_cast<TransportEvent::Kind>(kind);
    // The length comes from the input, so it is checked before that many bytes are read: a reason
    // of 5000 bytes is refused, one of 4096 passes.
    if (length > (k == TransportEvent::Kind::Disconnected ? kMaxReasonBytes : kMaxBatchBytes)) {
      error = fmt::format("event {} of {} bytes is over the limit", recording.events.size(), length);
      return std::nullopt;
    }
    const auto body = r.ReadBytes(length);
    if (!r.ok()) break;
    // The file holds no connection id; a client has just the one connection, so it is filled in
    // here.
    RecordedEvent e{at, {k, kClientConnection, {}, {}}};
    if (k == TransportEvent::Kind::Disconnected) {
      e.event.reason.assign(body.begin(), body.end());
    } else {
      e.event.bytes.assign(body.begin(), body.end());
    }
    recording.events.push_back(std::move(e));
    last = at;
  }
  if (!r.ok()) {
    error = fmt::format("event {} is cut short: {}", recording.events.size(), r.error());
    return std::nullopt;
  }
  return recording;
}

bool SessionRecording::Save(const std::string& path, std::string& error) const {
  const auto bytes = Encode();
  // Binary mode keeps the tag's newline and the raw bytes from being translated on systems that
  // convert line ends. Any earlier file at this path is emptied here.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file) return true;
  error = fmt::format("cannot write {}", path);
  return false;
}

std::optional<SessionRecording> SessionRecording::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = fmt::format("cannot read {}", path);
    return std::nullopt;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto recording = Decode(bytes, error);
  // Decode knows only the bytes, so the path is put in front of its message here.
  if (!recording) error = fmt::format("{}: {}", path, error);
  return recording;
}

std::unique_ptr<ClientTransport> MakeRecordingTransport(std::unique_ptr<ClientTransport> inner,
                                                        RecordingClock clock, SessionRecording& into) {
  return std::make_unique<RecordingTransport>(std::move(inner), std::move(clock), into);
}

// Takes the recording by value, so the replay does not depend on the caller's copy; to replay
// again, make a new transport.
std::unique_ptr<ClientTransport> MakeReplayTransport(SessionRecording recording, RecordingClock clock) {
  return std::make_unique<ReplayTransport>(std::move(recording), std::move(clock));
}

}  // namespace ambrel
