// docs/protocol.md against the code: every byte example the document gives is what the code writes,
// and the handshake it lists is what a real client and the sandbox exchange on the manual clock. A peer
// written from the document alone speaks these bytes; when one of them changes, so must the document.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include "game/model/records.h"
#include "game/net/game_messages.h"
#include "game/net/player_calls.h"
#include "replication/net/network_messages.h"
#include "replication/wire_bytes.h"
#include "support/realm.h"

namespace ambrel::testing {
namespace {

/// The document's byte examples by name: a line `<!-- bytes: NAME -->` names the fenced block after it,
/// whose two-digit hex tokens are the bytes; anything after a `#` on a line is a note.
std::map<std::string, std::string> DocumentedBytes() {
  std::ifstream in(AMBREL_SOURCE_DIR "/docs/protocol.md");
  std::map<std::string, std::string> examples;
  std::string line, name, bytes;
  bool inBlock = false;
  const std::string marker = "<!-- bytes: ";
  while (std::getline(in, line)) {
    const bool fence = line.rfind("```", 0) == 0;
    if (!inBlock) {
      if (line.rfind(marker, 0) == 0) name = line.substr(marker.size(), line.find(" -->") - marker.size());
      if (fence && !name.empty()) inBlock = true;
      continue;
    }
    if (fence) {
      examples[name] = bytes;
      name.clear();
      bytes.clear();
      inBlock = false;
      continue;
    }
    std::istringstream words(line.substr(0, line.find('#')));
    for (std::string word; words >> word;) bytes += (bytes.empty() ? "" : " ") + word;
  }
  return examples;
}

template <typename T>
std::string MessageBytes(const Message<T>& row, const T& message) {
  NetworkWriter writer;
  WriteMessage(writer, row, message);
  return ToHex(writer.bytes());
}

template <template <typename...> class Row, typename... A>
std::string Envelope(const Row<A...>& row, uint32_t netId, uint8_t index,
                     const std::type_identity_t<A>&... args) {
  NetworkWriter argBytes, message;
  WriteAll(argBytes, args...);
  message.WriteFixed(Row<A...>::kind == CallKind::kCommand ? kCommandMessage.id : kCallMessage.id);
  WriteCallEnvelope(message, netId, index, row.id, argBytes.bytes());
  return ToHex(message.bytes());
}

/// The named example, or a text no bytes can equal.
std::string Example(const std::map<std::string, std::string>& documented, const std::string& name) {
  auto it = documented.find(name);
  return it == documented.end() ? "(the document gives no bytes for " + name + ")" : it->second;
}

TEST(ProtocolDocument, ItsRecordsMessagesAndEnvelopesAreTheCodesBytes) {
  const auto documented = DocumentedBytes();
  const Item sword{781547, 0, 5, 0, 1, 5000, 0, 2, 100};
  const std::pair<std::string, std::string> cases[] = {
      {"item", Encoded(sword)},
      {"item-slot", Encoded(ItemSlot{sword, 1})},
      {"buff", Encoded(Buff{7, 2, Buff::kEndless, 3})},
      {"aura", Encoded(Aura{"Glow", 8})},
      {"login-msg", MessageBytes(kLoginMsg, {"", "guest-7", "guest-7", "1.0"})},
      {"error-msg", MessageBytes(kErrorMsg, {"Outdated version", true})},
      {"clear-token-msg", MessageBytes(kClearTokenMsg, {})},
      {"character-create-finish-msg", MessageBytes(kCharacterCreateFinishMsg, {})},
      {"login-success-msg", MessageBytes(kLoginSuccessMsg, {"t0k"})},
      {"command-envelope", Envelope(CmdSellItem, 5, 0, 3, 2)},
      {"owner-call-envelope", Envelope(TargetSoftPopup, 5, 0, 214, 68, 43, "No")},
      {"broadcast-call-envelope", Envelope(RpcWrap, 7, 2, Vec2(5, 7))},
  };
  for (const auto& [name, bytes] : cases) EXPECT_EQ(Example(documented, name), bytes) << name;
}

/// A client's transport that keeps every batch it sends and receives.
class TappedTransport final : public ClientTransport {
 public:
  TappedTransport(std::unique_ptr<ClientTransport> inner, std::vector<std::vector<uint8_t>>& sent,
                  std::vector<std::vector<uint8_t>>& received)
      : inner_(std::move(inner)), sent_(sent), received_(received) {}
  void Connect(const std::string& host, uint16_t port) override { inner_->Connect(host, port); }
  bool Send(std::span<const uint8_t> batch) override {
    sent_.emplace_back(batch.begin(), batch.end());
    return inner_->Send(batch);
  }
  void Disconnect() override { inner_->Disconnect(); }
  bool connected() const override { return inner_->connected(); }
  void Poll(std::vector<TransportEvent>& out) override {
    const size_t before = out.size();
    inner_->Poll(out);
    for (size_t i = before; i < out.size(); ++i) {
      if (out[i].kind == TransportEvent::Kind::Data) received_.push_back(out[i].bytes);
    }
  }

 private:
  std::unique_ptr<ClientTransport> inner_;
  std::vector<std::vector<uint8_t>>& sent_;
  std::vector<std::vector<uint8_t>>& received_;
};

/// Registers a handler that reads a message of `row` and keeps it whole (id and fields).
template <typename T>
void KeepWhole(MessageHandlers& handlers, const Message<T>& row, std::span<const uint8_t> batch,
               std::vector<std::string>& out) {
  handlers.RegisterRaw(row.id, row.name, [&out, batch](NetworkReader& reader) {
    const size_t start = reader.position() - sizeof(uint16_t);
    Read<T>(reader);
    out.push_back(ToHex(batch.subspan(start, reader.position() - start)));
  });
}

/// The messages of a batch, each whole, cut where the layer's own readers end them.
std::vector<std::string> MessagesOf(std::span<const uint8_t> batch) {
  std::vector<std::string> out;
  MessageHandlers handlers;
  KeepWhole(handlers, kSpawnMessage, batch, out);
  KeepWhole(handlers, kDestroyMessage, batch, out);
  KeepWhole(handlers, kStateMessage, batch, out);
  KeepWhole(handlers, kCommandMessage, batch, out);
  KeepWhole(handlers, kCallMessage, batch, out);
  KeepWhole(handlers, kReadyMessage, batch, out);
  KeepWhole(handlers, kPingMessage, batch, out);
  KeepWhole(handlers, kPongMessage, batch, out);
  const BatchResult result = ReadBatch(batch, handlers);
  EXPECT_TRUE(result.ok()) << result.error;
  return out;
}

TEST(ProtocolDocument, AClientEntersTheWorldWithTheDocumentsHandshake) {
  Realm realm(RealmOptions{.sandbox = true});
  std::vector<std::vector<uint8_t>> sent, received;
  Client& ann = realm.AddClient("Ann");
  auto inner = MakeTransports(std::nullopt, realm.memory()).client();
  ann.net().Connect(std::make_unique<TappedTransport>(std::move(inner), sent, received), "127.0.0.1",
                    realm.net().port());
  ASSERT_TRUE(realm.RunUntil([&] { return ann.player() != nullptr; }));
  ASSERT_FALSE(sent.empty());
  ASSERT_FALSE(received.empty());
  const auto documented = DocumentedBytes();
  EXPECT_EQ(Example(documented, "handshake-client"), ToHex(sent.front()));
  EXPECT_EQ(Example(documented, "handshake-server"), ToHex(received.front()));

  // A click sends the walk; the server's next delta of her player carries the walk's destination.
  const size_t before = received.size();
  ann.Click(Vec2(12.5f, 10.5f));
  std::optional<std::string> delta, walk;
  ASSERT_TRUE(realm.RunUntil([&] {
    for (size_t i = before; i < received.size() && !delta; ++i) {
      for (const std::string& m : MessagesOf(received[i])) {
        if (m.rfind("03 A0", 0) == 0) delta = m;
      }
    }
    return delta.has_value();
  }));
  for (const auto& batch : sent) {
    for (const std::string& m : MessagesOf(batch)) {
      if (m.rfind("04 A0", 0) == 0) walk = m;
    }
  }
  ASSERT_TRUE(walk.has_value());
  EXPECT_EQ(Example(documented, "walk-command"), *walk);
  EXPECT_EQ(Example(documented, "state-delta"), *delta);
}

}  // namespace
}  // namespace ambrel::testing
