// The call registry: registering bodies, clashes of ids, and the side check before a body runs.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/network_server.h"

namespace ambrel {
namespace {

class Bell : public NetworkBehaviour {
 public:
  std::vector<int> rung;
  void Ring(int times) { rung.push_back(times); }
  void Chime(int times) { rung.push_back(-times); }
};

inline constexpr Rpc<int> RpcRing{"RpcRing", 0x6B01};
inline constexpr Rpc<int> RpcChime{"RpcChime", 0x6B01};  // another call whose id clashes
inline constexpr Command<int> CmdRing{"CmdRing", 0x6B03};
inline constexpr Command<int> CmdPeal{"CmdPeal", 0x6B01};  // a command may not take a call's id either

TEST(CallRegistry, KeepsTheFirstOfTwoCallsWithOneId) {
  CallRegistry calls;
  EXPECT_TRUE(calls.Handle(RpcRing, &Bell::Ring));
  EXPECT_TRUE(calls.Handle(RpcRing, &Bell::Ring));  // the same again changes nothing
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls.Handle(RpcChime, &Bell::Chime));
  EXPECT_FALSE(calls.Handle(RpcRing, &Bell::Chime));
  EXPECT_EQ(calls.Find(0x6B01, false)->name, "RpcRing");
  EXPECT_FALSE(calls.Handle(CmdPeal, &Bell::Ring));
  EXPECT_EQ(calls.Find(0x6B01, true), nullptr);
  EXPECT_TRUE(calls.Handle(CmdRing, &Bell::Ring));
  EXPECT_EQ(calls.Find(0x6B03, true)->name, "CmdRing");
  EXPECT_EQ(calls.Find(0x6B03, false), nullptr);  // commands are looked up apart
  EXPECT_EQ(calls.Find(0x6B02, false), nullptr);
}

TEST(CallRegistry, ABodyRunsOnlyOnItsOwnSide) {
  EXPECT_EQ(WrongSideText(CallKind::kRpc, "RpcEmoji"), "RPC RpcEmoji called on server.");
  EXPECT_EQ(WrongSideText(CallKind::kTarget, "TargetPvpTimer"), "TargetRPC TargetPvpTimer called on server.");
  EXPECT_EQ(WrongSideText(CallKind::kCommand, "CmdUseSkill"), "Command CmdUseSkill called on client.");

  CallRegistry calls;
  calls.Handle(RpcRing, &Bell::Ring);
  calls.Handle(CmdRing, &Bell::Ring);
  Scene scene;  // a server only
  scene.Get<NetworkServer>().StartHost();
  Bell& bell = scene.CreateObject("Bell").AddComponent<Bell>();
  const uint8_t three[] = {0x06};
  NetworkReader forRpc(three), forCommand(three);
  InvokeCall(*calls.Find(RpcRing.id, false), bell, forRpc);
  EXPECT_TRUE(bell.rung.empty());  // logged its error and read nothing
  EXPECT_EQ(forRpc.position(), 0u);
  InvokeCall(*calls.Find(CmdRing.id, true), bell, forCommand);
  EXPECT_EQ(bell.rung, std::vector<int>{3});
}

}  // namespace
}  // namespace ambrel
