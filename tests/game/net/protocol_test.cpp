// docs/protocol.md against the code: every byte example the document gives is what the code writes,
// and the handshake it lists is what a real client and the sandbox exchange on the manual clock. A peer
// written from the document alone speaks these bytes; when one of them changes, so must the document.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include "engine/platform/secret_store.h"
#include "game/model/records.h"
#include "game/net/game_messages.h"
#include "game/net/player_calls.h"
#include "replication/call_bytes.h"
#include "replication/net/network_messages.h"
#include "replication/wire_bytes.h"
#include "sandbox/sign_in.h"
#include "support/realm.h"
#include "support/tapped_transport.h"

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
  KeepWhole(handlers, kLoginMsg, batch, out);
  KeepWhole(handlers, kLoginSuccessMsg, batch, out);
  const BatchResult result = ReadBatch(batch, handlers);
  EXPECT_TRUE(result.ok()) << result.error;
  return out;
}

TEST(ProtocolDocument, AClientEntersTheWorldWithTheDocumentsHandshake) {
  Realm realm(RealmOptions{.sandbox = true});
  // The device id and the token are random in play; here they are fixed test values.
  realm.server().Get<SandboxSignIn>().makeToken = [] { return std::string("test-token"); };
  Tap tap;
  Client& ann = realm.AddClient("Ann");
  ann.scene().Find<SecretStore>()->Set("DeviceID", "0123456789abcdef0123456789abcdef");
  realm.Connect(ann, [&](std::unique_ptr<ClientTransport> inner) {
    return std::make_unique<TappedTransport>(std::move(inner), tap);
  });
  ASSERT_TRUE(realm.RunUntil([&] { return ann.player() != nullptr; }));
  const auto& sent = tap.sent;
  const auto& received = tap.received;
  // She signs in and pings; the server lets her in; she says Ready; it spawns her player, and her
  // player says where it plays and that it is ready.
  ASSERT_EQ(sent.size(), 3u);
  ASSERT_EQ(received.size(), 2u);
  const auto documented = DocumentedBytes();
  EXPECT_EQ(Example(documented, "handshake-client"), ToHex(sent[0]));
  EXPECT_EQ(Example(documented, "handshake-sign-in"), ToHex(received[0]));
  EXPECT_EQ(Example(documented, "handshake-ready"), ToHex(sent[1]));
  EXPECT_EQ(Example(documented, "handshake-server"), ToHex(received[1]));
  EXPECT_EQ(Example(documented, "handshake-init"), ToHex(sent[2]));

  // Once the first changes of her new player (its outfit) have reached her, a click sends the walk;
  // the server's next delta of her player carries the walk's destination.
  realm.Run(0.5);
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
