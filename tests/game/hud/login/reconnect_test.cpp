// A player whose server goes away while they play: the login screen comes back and retries on every
// frame with the kept token, and while it does the player may choose another server, cancel, or quit.
#include <gtest/gtest.h>

#include "engine/platform/secret_store.h"
#include "game/player/player.h"
#include "tests/engine/log_capture.h"
#include "tests/game/hud/login/realm_login.h"

namespace ambrel::testing {
namespace {

RealmOptions SandboxRealm() {
  RealmOptions options;
  options.sandbox = true;
  return options;
}

bool InWorld(Client& c) {
  return c.manager()->state == NetworkState::World && c.scene().Get<Players>().localPlayer;
}

TEST(LoginReconnect, ALostServerIsRetriedUntilThePlayerChoosesAnotherServerOrCancels) {
  LogCapture log;
  Realm realm(SandboxRealm());
  Client& ann = realm.AddClient("Ann");
  ann.manager()->serverList = TwoServers(realm);
  UILogin& login = AddLoginScreen(realm, ann, BuildKind::kDesktop);
  auto& session = static_cast<RealmLoginSession&>(*ann.scene().Find<LoginSession>());
  realm.Step();
  login.ChooseServer(ann.manager()->serverList[0]);
  login.ButtonGuest();
  ASSERT_TRUE(realm.RunUntil([&] { return InWorld(ann); }));
  const std::string token = ann.authenticator()->loginTokenId;
  ASSERT_NE(token, ann.authenticator()->guestMarker) << "the server's token replaces the guest marker";

  // The server goes away: the kept token tries again on every frame, logged once.
  realm.StopServer();
  ASSERT_TRUE(realm.RunUntil([&] { return log.Has("Disconnected "); }));
  const int startsAtLoss = session.starts;
  realm.Run(0.2);
  EXPECT_GE(session.starts - startsAtLoss, 10) << "one attempt a frame";
  EXPECT_EQ(ann.authenticator()->loginTokenId, token);
  EXPECT_EQ(log.CountOf("Disconnected "), 1u);
  EXPECT_EQ(log.CountOf("Connect to server 127.0.0.1"), 1u) << "the first retry; the others add none";

  // Choosing the other entry stops the attempt at the first; the next ones go to the new choice.
  login.ChooseServer(ann.manager()->serverList[1]);
  realm.Run(0.2);
  EXPECT_EQ(ann.manager()->networkAddress(), "localhost");
  EXPECT_EQ(log.CountOf("Connect to server localhost"), 1u);

  // Cancelling stops the retries for good; the stored token stays for a later start.
  login.CancelSignIn();
  const int startsAtCancel = session.starts;
  realm.Run(0.3);
  EXPECT_EQ(session.starts, startsAtCancel);
  EXPECT_FALSE(ann.net().active());
  EXPECT_EQ(ann.authenticator()->loginTokenId, "");
  EXPECT_EQ(ann.scene().Find<SecretStore>()->Get(kSignInTokenKey).value_or(""), token);
  EXPECT_EQ(log.CountOf("sign-in cancelled"), 1u);
  EXPECT_EQ(log.CountOf("Disconnected "), 1u) << "a cancel is not a second loss";

  // The server is back: nothing connects until the player signs in, and then it is the chosen server.
  ASSERT_TRUE(realm.RestartServer());
  realm.Run(0.3);
  EXPECT_EQ(session.starts, startsAtCancel);
  login.ButtonGuest();
  ASSERT_TRUE(realm.RunUntil([&] { return InWorld(ann); }));
  EXPECT_EQ(ann.manager()->networkAddress(), "localhost");

  login.Quit();
  EXPECT_TRUE(ann.manager()->quitRequested());
}

}  // namespace
}  // namespace ambrel::testing
