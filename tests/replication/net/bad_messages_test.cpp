// Bad messages over a real loopback socket: a hostile server's batches against a real network client,
// and a hostile client's against a real network server. The bytes are well framed; what is wrong is
// inside the messages. Each row costs that one message, that one component or that one connection,
// with a log line, and what the row keeps goes on working.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "replication/net/network_behaviour.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"
#include "replication/sync/sync_list.h"
#include "replication/sync/sync_var.h"
#include "replication/transport/transports.h"
#include "tests/engine/log_capture.h"
#include "tests/replication/transport/raw_peer.h"
#include "tests/replication/transport/transport_pair.h"

namespace ambrel {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::kLoopback;
using testing::LogCapture;
using testing::PumpUntil;
using testing::RawPeer;
using testing::TcpFrame;

/// A sign with a list and a text, then a counter: two components, so one can fail and the other be read.
class Board : public NetworkBehaviour {
 public:
  SyncList<int32_t> marks{this};
  SyncVar<std::string> text{this, ""};
  std::vector<int32_t> pokes;
  void Poke(int32_t value) { pokes.push_back(value); }
};
class Counter : public NetworkBehaviour {
 public:
  SyncVar<int32_t> count{this, 0};
};

inline constexpr Rpc<int32_t> RpcPoke{"RpcPoke", 0x7E30};
inline constexpr Command<int32_t> CmdPoke{"CmdPoke", 0x7E31};
constexpr uint32_t kBoardTemplate = 1;
constexpr uint32_t kBoardId = 1;

struct Notice {
  std::string text;
};
struct Tally {
  std::vector<int32_t> values;
};
struct Mark {
  int32_t value;
};
inline constexpr Message<Notice> kNotice{"Notice", 0x7E20};
inline constexpr Message<Tally> kTally{"Tally", 0x7E21};
inline constexpr Message<Mark> kMark{"Mark", 0x7E22};

GameObject& MakeBoard(Scene& scene) {
  return *scene.Construct([&] {
    GameObject& o = scene.CreateObject("Board");
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<Board>();
    o.AddComponent<Counter>();
    return &o;
  });
}

void RegisterCalls() {
  CallRegistry::Global().Handle(RpcPoke, &Board::Poke);
  CallRegistry::Global().Handle(CmdPoke, &Board::Poke);
}

/// A batch: the sender's time, then the messages as `write` puts them.
Bytes Batch(const std::function<void(NetworkWriter&)>& write) {
  NetworkWriter w;
  w.WriteFixed(0.0);
  write(w);
  return TcpFrame(static_cast<uint32_t>(w.bytes().size()), w.bytes());
}

void WriteCall(NetworkWriter& w, uint16_t messageId, uint32_t netId, uint8_t component, uint16_t callId,
               const Bytes& args) {
  w.WriteFixed(messageId);
  WriteCallEnvelope(w, netId, component, callId, args);
}
Bytes PokeArgs(int32_t value) {
  NetworkWriter w;
  Write(w, value);
  return {w.bytes().begin(), w.bytes().end()};
}

/// One component's data in the state frame, behind its check byte.
void Component(NetworkWriter& w, const std::function<void(NetworkWriter&)>& data) {
  NetworkWriter inner;
  data(inner);
  w.WriteByte(static_cast<uint8_t>(inner.bytes().size()));
  w.WriteBytes(inner.bytes());
}
/// A counter's delta: no lists, then the dirty mask and the count.
void CounterDelta(NetworkWriter& w, int32_t count) {
  Component(w, [&](NetworkWriter& d) {
    d.WriteFixed(uint64_t{0});
    d.WriteVarUInt(1);
    Write(d, count);
  });
}
/// The board's full state: the marks (count, items, changes ahead), then the text.
void BoardFull(NetworkWriter& w, uint32_t declaredMarks) {
  Component(w, [&](NetworkWriter& d) {
    d.WriteFixed(declaredMarks);
    d.WriteFixed(uint32_t{0});
    Write(d, std::string("hi"));
  });
}
void State(NetworkWriter& w, const std::function<void(NetworkWriter&)>& frame) {
  NetworkWriter f;
  f.WriteVarUInt(0b11);  // both components
  frame(f);
  WriteMessage(w, kStateMessage, StateMessage{kBoardId, {f.bytes().begin(), f.bytes().end()}});
}
void Spawn(NetworkWriter& w, uint32_t netId, const std::function<void(NetworkWriter&)>& frame) {
  NetworkWriter f;
  f.WriteVarUInt(0b11);
  frame(f);
  SpawnMessage m;
  m.netId = netId;
  m.templateId = kBoardTemplate;
  m.state.assign(f.bytes().begin(), f.bytes().end());
  WriteMessage(w, kSpawnMessage, m);
}

constexpr size_t kLongText = kMaxStringBytes + 1;  // a declared length of 32,770
void LongString(NetworkWriter& w) {
  w.WriteFixed(static_cast<uint16_t>(kLongText + 1));
  w.WriteBytes(Bytes(kLongText, 'a'));
}

enum class Outcome {
  Closed,  // the connection is closed
  Kept,    // only the message or the component is lost; the rest of the batch is handled
};

struct BadMessage {
  const char* name;
  std::function<void(NetworkWriter&)> write;  // the messages after the batch's time
  Outcome outcome;
  const char* logged;
  uint32_t countedTo42 = 0;  // the object whose counter, read after the bad component, must say 42
};

/// From a server. The client already has the board (net id 1) with its count at 0. A Kept row ends
/// its batch with a poke of 7; one about state sets a counter to 42 after the bad component.
std::vector<BadMessage> FromAServer() {
  using enum Outcome;
  const auto poke = [](NetworkWriter& w) {
    WriteCall(w, kCallMessage.id, kBoardId, 0, RpcPoke.id, PokeArgs(7));
  };
  return {
      {"a message string with a length of 32,770",
       [](NetworkWriter& w) {
         w.WriteFixed(kNotice.id);
         LongString(w);
       },
       Closed, "string of 32769 bytes is over the limit of 32768 bytes"},
      {"a state string with a length of 32,770",
       [&](NetworkWriter& w) {
         State(w, [](NetworkWriter& f) {
           Component(f, [](NetworkWriter& d) {
             d.WriteFixed(uint64_t{0});
             d.WriteVarUInt(0b1);  // the text
             LongString(d);
           });
           CounterDelta(f, 42);
         });
         poke(w);
       },
       // The check byte realigns within 256 bytes only, so the counter after so long a text may read
       // wrong too (logged in turn); the message and the connection are kept all the same.
       Kept, "component 0 failed to read: string of 32769 bytes is over the limit"},
      {"an array count above the bytes left",
       [](NetworkWriter& w) {
         w.WriteFixed(kTally.id);
         w.WriteVarUInt(1000 + 1);
         w.WriteBytes(Bytes{2, 4, 6});
       },
       Closed, "array of 1000 elements is longer than the 3 bytes left"},
      {"a list count above the bytes left, in a spawn",
       [&](NetworkWriter& w) {
         Spawn(w, 2, [](NetworkWriter& f) {
           BoardFull(f, 0xFFFFFFFF);
           Component(f, [](NetworkWriter& d) { Write(d, int32_t{42}); });
         });
         poke(w);
       },
       Kept, "component 0 failed to read: list of 4294967295 elements is longer than the", 2},
      {"a spawn beyond the farthest coordinate",
       [&](NetworkWriter& w) {
         SpawnMessage m;
         m.netId = 3;
         m.templateId = kBoardTemplate;
         m.position = {0, 3e7f, 0};
         WriteMessage(w, kSpawnMessage, m);
         poke(w);
       },
       Kept, "spawn of net id 3 refused: its position, rotation or scale is no finite number or beyond"},
      {"a list index past the end",
       [&](NetworkWriter& w) {
         State(w, [](NetworkWriter& f) {
           Component(f, [](NetworkWriter& d) {
             d.WriteFixed(uint64_t{1});  // the marks
             d.WriteFixed(uint32_t{1});  // one change:
             d.WriteByte(4);             // set
             d.WriteFixed(uint32_t{5});  // at 5, of none
             Write(d, int32_t{9});
             d.WriteVarUInt(0);
           });
           CounterDelta(f, 42);
         });
         poke(w);
       },
       Kept, "component 0 failed to read: list index 5 outside the 0 items", kBoardId},
      {"an unknown message id",
       [](NetworkWriter& w) {
         WriteMessage(w, kNotice, Notice{"first"});
         w.WriteFixed(uint16_t{0xEEEE});
       },
       Closed, "message 0xEEEE has no handler (previous 0x7E20, 0 bytes left)"},
      {"a message that fails to read",
       [](NetworkWriter& w) {
         w.WriteFixed(kNotice.id);
         w.WriteFixed(uint16_t{11});  // ten bytes of text announced, three there
         w.WriteBytes(Bytes{'a', 'b', 'c'});
       },
       Closed, "message Notice 0x7E20 failed to read"},
      {"a call for an unknown net id",
       [&](NetworkWriter& w) {
         WriteCall(w, kCallMessage.id, 99, 0, RpcPoke.id, PokeArgs(1));
         poke(w);
       },
       Kept, "call 0x7e30 for net id 99 dropped: no such object"},
      {"a call for an unknown component",
       [&](NetworkWriter& w) {
         WriteCall(w, kCallMessage.id, kBoardId, 7, RpcPoke.id, PokeArgs(1));
         poke(w);
       },
       Kept, "call 0x7e30 for net id 1 dropped: no component 7"},
      {"a call nobody registered",
       [&](NetworkWriter& w) {
         WriteCall(w, kCallMessage.id, kBoardId, 0, 0x7EFF, PokeArgs(1));
         poke(w);
       },
       Kept, "call 0x7eff for net id 1 dropped: no such call on that component"},
      {"call arguments that fail to read",
       [](NetworkWriter& w) { WriteCall(w, kCallMessage.id, kBoardId, 0, RpcPoke.id, Bytes{}); }, Closed,
       "arguments of RpcPoke"},
  };
}

/// A scene with a clock of its own, polled a frame at a time while a test waits on real sockets.
struct Side {
  ManualRealTime clock;
  Scene scene;
  Side() { scene.time().SetRealTimeSource(clock.Source()); }
  void Frame() {
    clock.now += 0.01;
    scene.Frame(0.01f);
  }
};

TEST(BadMessages, FromAServerCostTheMessageTheComponentOrTheConnection) {
  RegisterCalls();
  for (const BadMessage& row : FromAServer()) {
    SCOPED_TRACE(row.name);
    LogCapture log;
    Side client;
    auto& templates = client.scene.Set(std::make_unique<SpawnTemplates>());
    templates.Register(kBoardTemplate, "Board", &MakeBoard);
    NetworkClient& net = client.scene.Get<NetworkClient>();
    net.RegisterHandler(kNotice, [](Notice&&) {});
    net.RegisterHandler(kTally, [](Tally&&) {});
    auto server = testing::ListenRaw(TransportKind::Tcp);
    net.Connect(MakeClientTransport(TransportKind::Tcp, testing::TestLimits()), kLoopback, server->port());
    std::unique_ptr<RawPeer> peer = server->Accept([&] { client.Frame(); });
    ASSERT_TRUE(peer);
    ASSERT_TRUE(PumpUntil([&] { client.Frame(); }, [&] { return net.connected(); }));
    peer->Send(Batch([](NetworkWriter& w) {
      Spawn(w, kBoardId, [](NetworkWriter& f) {
        BoardFull(f, 0);
        Component(f, [](NetworkWriter& d) { Write(d, int32_t{0}); });
      });
    }));
    ASSERT_TRUE(PumpUntil([&] { client.Frame(); }, [&] { return net.FindObject(kBoardId) != nullptr; }));
    Board& board = *net.FindObject(kBoardId)->GetComponent<Board>();

    peer->Send(Batch(row.write));
    if (row.outcome == Outcome::Closed) {
      ASSERT_TRUE(PumpUntil([&] { client.Frame(); }, [&] { return !net.connected(); }));
      EXPECT_EQ(net.spawnedCount(), 0u);
    } else {
      ASSERT_TRUE(PumpUntil([&] { client.Frame(); }, [&] { return !board.pokes.empty(); }));
      EXPECT_EQ(board.pokes, std::vector<int32_t>{7});
      EXPECT_TRUE(net.connected());
      // Where the bad part was one component's state, the component after it was still read.
      if (row.countedTo42 != 0) {
        NetworkIdentity* object = net.FindObject(row.countedTo42);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(*object->GetComponent<Counter>()->count, 42);
      }
    }
    EXPECT_TRUE(log.Has(row.logged)) << log.All();
  }
}

/// From clients, against a server that has spawned a board nobody owns.
struct ServerRow {
  const char* name;
  bool authenticates;  // the server lets the connection in at once
  Bytes batch;         // sent once connected; empty for a client that sends nothing
  Outcome outcome;
  const char* logged;
};

std::vector<ServerRow> FromClients() {
  using enum Outcome;
  const Bytes garbage = {'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P', '\r', '\n'};
  return {
      {"a command for an object the sender does not own", true, Batch([](NetworkWriter& w) {
         WriteMessage(w, kReadyMessage, ReadyMessage{});
         WriteCall(w, kCommandMessage.id, kBoardId, 0, CmdPoke.id, PokeArgs(5));
         WriteMessage(w, kMark, Mark{7});
       }),
       Kept, "command CmdPoke for Board (net id 1) refused: connection"},
      {"garbage after authentication", true, Batch([&](NetworkWriter& w) { w.WriteBytes(garbage); }), Closed,
       "message 0x4547 has no handler"},
      {"a client that never authenticates", false, {}, Closed, "did not authenticate within 0.5 s"},
      {"a client let in that never says it is ready",
       true,
       {},
       Closed,
       "did not say it is ready within 0.5 s"},
  };
}

TEST(BadMessages, FromAClientCostTheMessageOrThatConnection) {
  RegisterCalls();
  for (const ServerRow& row : FromClients()) {
    SCOPED_TRACE(row.name);
    LogCapture log;
    Side host;
    NetworkServer& net = host.scene.Get<NetworkServer>();
    net.authenticationTimeout = 0.5;  // of the server's clock, which runs a frame per poll
    bool letIn = row.authenticates;
    net.onConnect = [&](NetworkConnection& c) {
      if (letIn) net.Accept(c);
    };
    std::vector<int32_t> marks;
    net.RegisterHandler(
        kMark, [&](NetworkConnection&, Mark&& m) { marks.push_back(m.value); }, true);
    std::string error;
    ASSERT_TRUE(
        net.Listen(MakeServerTransport(TransportKind::Tcp, testing::TestLimits()), kLoopback, 0, error))
        << error;
    Board& board = *net.Spawn(MakeBoard(host.scene), kBoardTemplate).GetComponent<Board>();
    auto poll = [&] { host.Frame(); };
    auto peer = testing::ConnectRawClient(TransportKind::Tcp, net.port(), true, poll);
    ASSERT_TRUE(peer);
    ASSERT_TRUE(PumpUntil(poll, [&] { return net.connections().size() == 1; }));
    if (!row.batch.empty()) peer->Send(row.batch);

    if (row.outcome == Outcome::Closed) {
      ASSERT_TRUE(PumpUntil(poll, [&] { return net.connections().empty(); }));
    } else {
      ASSERT_TRUE(PumpUntil(poll, [&] { return !marks.empty(); }));
      EXPECT_EQ(net.connections().size(), 1u);
    }
    EXPECT_TRUE(board.pokes.empty());
    EXPECT_TRUE(log.Has(row.logged)) << log.All();

    // The server goes on serving a newcomer.
    marks.clear();
    letIn = true;
    auto next = testing::ConnectRawClient(TransportKind::Tcp, net.port(), true, poll);
    ASSERT_TRUE(next);
    next->Send(Batch([](NetworkWriter& w) { WriteMessage(w, kMark, Mark{8}); }));
    ASSERT_TRUE(PumpUntil(poll, [&] { return !marks.empty(); }));
    EXPECT_EQ(marks, std::vector<int32_t>{8});
  }
}

}  // namespace
}  // namespace ambrel
