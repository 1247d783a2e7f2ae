// The login screen's stories: the server list fetched over HTTPS (with its fallback and its failures),
// the last server preselected, the frame rule that connects and reconnects, and the start-up settings.
#include <gtest/gtest.h>

#include "engine/input/actions.h"
#include "game/hud/common/localized_text.h"
#include "game/hud/login/startup_settings.h"
#include "game/net/login/push_messaging.h"
#include "game/player/key_binds.h"
#include "tests/game/hud/login/login_stage.h"

namespace ambrel::testing {
namespace {

// The session here is driven by hand: the test sets its connected and inWorld flags and calls
// Lose(), and the screen reacts on the next Frame(). Starts are counted from the beginning, so
// later totals include the guest press.
TEST(LoginScreen, AGuestPlaysOnTheChosenServerAndALostConnectionIsRetriedNextFrame) {
  LocalWeb web;
  LoginStage ui(web, BuildKind::kDesktop);
  ui.settings().SetString("CorvaneLastServer", "9.9.9.9");  // a server that has since gone
  ui.session->stored = "kept-from-before";
  UILogin& login = ui.Open();
  ASSERT_TRUE(ui.ListArrives());
  EXPECT_EQ(login.serverSelected, "10.0.0.1");
  EXPECT_EQ(login.serverName, "Alpha");
  EXPECT_FALSE(ui.Find("Login/Panel/Card/Servers/Fetching")->activeSelf());
  // The desktop signs in again: the stored token is not used.
  for (int i = 0; i < 3; ++i) ui.Frame();
  EXPECT_EQ(ui.session->starts, 0);

  ui.Frame();
  ui.Click("Login/Panel/Card/Servers/Rows/Server");  // the first row is Alpha; choose Beta instead
  ASSERT_EQ(ui.Find("Login/Panel/Card/Servers/Rows")->transform().children().size(), 2u);
  login.SelectServer("10.0.0.2");
  ui.Click("Login/Panel/Card/Buttons/Guest");
  EXPECT_EQ(ui.session->starts, 1);
  EXPECT_EQ(ui.session->address, "10.0.0.2");
  EXPECT_EQ(ui.session->port, 7002);
  // A guest press puts the marker where a token would go and drops the stored token, so an earlier
  // account's token cannot come back after a guest session.
  EXPECT_EQ(ui.session->token, kDefaultGuestMarker);
  EXPECT_TRUE(ui.session->stored.empty());
  EXPECT_EQ(ui.TextOf(login.textLogin), "Connection...");

  ui.session->connected = true;
  ui.Frame();
  EXPECT_EQ(ui.TextOf(login.textLogin), "Loading...");
  ui.session->inWorld = true;
  ui.Frame();
  EXPECT_FALSE(login.panel->activeSelf());

  // Lost: the panel comes back and the kept token connects again on the next frame, and on each
  // frame after an attempt fails, with one log line for all of them.
  ui.session->Lose();
  // Lose() changes the session alone; this one frame both shows the panel again and starts the
  // retry, giving start 2 after the guest press.
  ui.Frame();
  EXPECT_TRUE(login.panel->activeSelf());
  EXPECT_EQ(ui.TextOf(login.textLogin), "Connection...");
  EXPECT_EQ(ui.session->starts, 2);
  EXPECT_EQ(ui.LogCount("Disconnected "), 1u);
  // Losing before every frame makes each attempt fail at once, so each frame must start one more:
  // 2 + 5 = 7.
  for (int i = 0; i < 5; ++i) {
    ui.session->Lose();
    ui.Frame();
  }
  EXPECT_EQ(ui.session->starts, 7);
  EXPECT_EQ(ui.LogCount("Disconnected "), 1u) << "each failed attempt adds no line";
  EXPECT_EQ(ui.settings().GetString("CorvaneLastServer", ""), "10.0.0.2");
  EXPECT_EQ(ui.LogCount("Connect to server 10.0.0.2"), 1u);
  EXPECT_EQ(ui.LogCount("kept-from-before"), 0u);
}

// Counts run through the whole story: start 1 is the guest press, 2 the retry at Alpha, 3 the
// retry at Beta, 4 the guest press after the cancel.
TEST(LoginScreen, WhileALostConnectionIsRetriedTheListAndCancelStayUsable) {
  LocalWeb web;
  LoginStage ui(web, BuildKind::kDesktop);
  UILogin& login = ui.Open();
  ASSERT_TRUE(ui.ListArrives());
  ui.Frame();
  ui.Click("Login/Panel/Card/Buttons/Guest");
  // The session must have been in the world first, so that Lose() is a lost game to reconnect to
  // and not a sign-in that failed.
  ui.session->connected = ui.session->inWorld = true;
  ui.Frame();
  ui.session->Lose();
  ui.Frame();
  // The retry hangs, as one to a host that never answers does.
  ASSERT_EQ(ui.session->starts, 2);
  ASSERT_TRUE(ui.session->active);
  EXPECT_TRUE(login.panelSignIn->activeSelf());
  EXPECT_EQ(ui.TextOf(login.textLogin), "Connection...");

  // Another row stops that attempt, and the next one goes to the server chosen.
  ui.Find("Login/Panel/Card/Servers/Rows")->transform().children()[1]->gameObject().SetName("Beta");
  // Rows share the name Server and a path finds the first of them, so the second row was renamed
  // to make it reachable by a click.
  ui.Click("Login/Panel/Card/Servers/Rows/Beta");
  ui.Frame();
  // The old attempt has to be stopped before the new address is of use; while it is active no
  // other one starts.
  EXPECT_EQ(ui.session->stops, 1);
  EXPECT_EQ(ui.session->starts, 3);
  EXPECT_EQ(ui.session->address, "10.0.0.2");
  // Choosing the server already being tried changes nothing.
  ui.Click("Login/Panel/Card/Servers/Rows/Beta");
  EXPECT_EQ(ui.session->stops, 1);

  // Cancel ends the attempt and the retries, and the sign-in buttons come back.
  ui.Click("Login/Panel/Card/SigningIn/Cancel");
  // Several frames pass because a retry would start from the frame rule, not from the click; with
  // the token emptied there is nothing left for it to connect with.
  for (int i = 0; i < 5; ++i) ui.Frame();
  EXPECT_EQ(ui.session->stops, 2);
  EXPECT_EQ(ui.session->starts, 3);
  EXPECT_FALSE(ui.session->active);
  EXPECT_TRUE(ui.session->token.empty());
  EXPECT_FALSE(login.panelSignIn->activeSelf());
  EXPECT_TRUE(login.buttonSignInGuest->activeSelf());
  EXPECT_TRUE(login.buttonGoogleSignIn->activeSelf());
  EXPECT_EQ(ui.TextOf(login.textLogin), "");
  // The stop made by Cancel is not reported as a lost connection, so the count still holds just
  // the first loss.
  EXPECT_EQ(ui.LogCount("Disconnected "), 1u);
  // And the guest button plays again; its own first failure is told once more.
  ui.Click("Login/Panel/Card/Buttons/Guest");
  EXPECT_EQ(ui.session->starts, 4);
  // Three losses in a row add one line, not three: the cancel ended the earlier run of retries,
  // and a new run reports its first loss again.
  for (int i = 0; i < 3; ++i) {
    ui.session->Lose();
    ui.Frame();
  }
  EXPECT_EQ(ui.LogCount("Disconnected "), 2u);
  // Beta was tried in two runs, one before the cancel and one after it, and each run logs its
  // address once.
  EXPECT_EQ(ui.LogCount("Connect to server 10.0.0.2"), 2u);
}

TEST(LoginScreen, ThePhonesConnectWithTheStoredTokenAtStart) {
  LocalWeb web;
  LoginStage ui(web, BuildKind::kAndroid);
  ui.session->stored = "stored";
  ui.settings().SetString("CorvaneLastServer", "10.0.0.2");
  UILogin& login = ui.Open();
  // No button is pressed; the stored token and the arrived list are enough for the frame rule to
  // connect.
  ASSERT_TRUE(ui.RunUntil([&] { return ui.session->starts == 1; }));
  EXPECT_EQ(ui.session->address, "10.0.0.2");
  EXPECT_EQ(ui.session->token, "stored");
  EXPECT_TRUE(login.panelSignIn->activeSelf());
  // Android signs in with Google only.
  EXPECT_FALSE(login.buttonSignInGuest->activeSelf());
}

TEST(LoginScreen, TheFallbackAddressIsTriedOnceAndItsErrorShownAsPlainText) {
  LocalWeb web;
  {
    LoginStage ui(web, BuildKind::kDesktop);
    // Only the primary host is unreachable here, so the list can arrive only through the fallback.
    ui.scene.Get<LoginAddresses>().primaryHost = kNowhere;
    ui.Open();
    ASSERT_TRUE(ui.ListArrives());
  }
  LoginStage ui(web, BuildKind::kDesktop);
  LoginAddresses& addresses = ui.scene.Get<LoginAddresses>();
  addresses.primaryHost = addresses.fallbackHost = kNowhere;
  // A list already held by the session shows that a failed fetch neither clears nor replaces it.
  ui.session->servers = {ServerInfo{"Old", "10.9.9.9", "7000"}};
  UILogin& login = ui.Open();
  ASSERT_TRUE(ui.RunUntil([&] { return !ui.TextOf(login.errorText).empty(); }));
  // rfind with position 0 tests for a prefix: the text must begin with "Error: ", whatever the
  // network library adds after it.
  EXPECT_EQ(ui.TextOf(login.errorText).rfind("Error: ", 0), 0u);
  // The message comes from outside the screen, so any markup in it must be shown as typed and not
  // interpreted.
  EXPECT_FALSE(login.errorText->richText);
  // Both hosts fail but one error line is written: the failure that leads on to another try is not
  // logged as an error.
  EXPECT_EQ(ui.LogCount("corvaneServerList2.json: Error: "), 1u);
  EXPECT_EQ(ui.LogCount("corvaneServerList1.json: Error: "), 0u);
  ASSERT_EQ(ui.session->servers.size(), 1u);
  EXPECT_EQ(ui.session->servers[0].name, "Old");
  EXPECT_FALSE(login.fetchingServer->activeSelf());
}

TEST(LoginScreen, ABrokenListLeavesThePreviousOneAndTheChoiceAsTheyWere) {
  LocalWeb web;
  LoginStage ui(web, BuildKind::kDesktop);
  UILogin& login = ui.Open();
  ASSERT_TRUE(ui.ListArrives());
  // Beta is chosen, not the default first entry, so that a choice reset by a bad list would be
  // noticed.
  login.SelectServer("10.0.0.2");
  // In the first body a complete entry is followed by one without address or port; the list is
  // refused whole, not cut down to its good part.
  const struct {
    const char* body;
    const char* logged;
  } cases[] = {
      {R"({"server":[{"name":"New","ip":"10.1.1.1","port":"1","restriction":"0"},{"name":"Bad"}]})",
       "is broken"},
      {"<html>busy</html>", "Problem receipt Login"},
      {R"({"servers":[]})", ""},
  };
  for (const auto& c : cases) {
    web.Serve(c.body);
    // The request is made directly, on a screen that already has its list, so each body meets the
    // same two entries.
    login.GetRequest(web.url() + kPrimaryListPath);
    ASSERT_TRUE(ui.RunUntil([&] { return ui.LogCount(c.logged) > 0; })) << c.body;
    for (int i = 0; i < 20; ++i) ui.Frame();
    // Had the first body been half accepted, the list would hold one entry, New, instead of Alpha
    // and Beta.
    ASSERT_EQ(ui.session->servers.size(), 2u) << c.body;
    EXPECT_EQ(ui.session->servers[0].name, "Alpha");
    EXPECT_EQ(login.serverSelected, "10.0.0.2");
  }
}

// Ports are 16-bit, up to 65535. Narrowed without a check, 70000 would become 70000 - 65536 =
// 4464, a port that looks valid, so the text must be range-checked before conversion.
TEST(LoginScreen, AServerWhosePortIsNoPortIsNeverConnectedTo) {
  LocalWeb web;
  web.Serve(ListOf({{"Far", "10.0.0.7", "70000"}}));
  LoginStage ui(web, BuildKind::kDesktop);
  UILogin& login = ui.Open();
  ASSERT_TRUE(ui.ListArrives(1));
  ui.Frame();
  ui.Click("Login/Panel/Card/Buttons/Guest");
  // Further frames show that the frame rule does not retry the refused entry, and that the log
  // line is not repeated.
  for (int i = 0; i < 3; ++i) ui.Frame();
  EXPECT_EQ(ui.session->starts, 0);
  EXPECT_EQ(ui.session->port, 0);
  EXPECT_EQ(ui.TextOf(login.errorText), "Error: the server Far has no valid port");
  EXPECT_EQ(ui.LogCount("'70000'"), 1u);
}

TEST(LoginScreen, TheCertificateIsCheckedAgainstTheGivenAuthorityOnly) {
  LocalWeb web;
  HttpsResult trusted =
      HttpsRequest(web.url() + kPrimaryListPath, "", {TestCertificate().certificate.string()});
  EXPECT_FALSE(trusted.failed) << trusted.error;
  // Address and path are the same as above and only the authority list is empty, so the failure
  // comes from the certificate check, not from the network.
  HttpsResult unknown = HttpsRequest(web.url() + kPrimaryListPath, "", {});
  EXPECT_TRUE(unknown.failed);
  // Plain HTTP is never followed.
  EXPECT_TRUE(
      HttpsRequest("http://127.0.0.1:" + std::to_string(web.endpoint.port()) + kPrimaryListPath, "", {})
          .failed);
}

TEST(LoginScreen, StartUpAppliesTheStoredSettingsLevelsBindingsAndLanguage) {
  LocalWeb web;
  LoginStage ui(web, BuildKind::kDesktop);
  SettingsStore& s = ui.settings();
  // Settings are written before Open() because the screen reads them as it starts. Stored level 0
  // becomes -80 on the music group and 3 becomes 8 on effects; the interface group, not set here,
  // ends at 20.
  s.SetInt("soundLevel", 0);
  s.SetInt("sfxLevel", 3);
  s.SetInt("ShowFps", 1);
  s.SetInt("Zoom", 0);
  s.SetInt("ShowMonsterName", 0);
  // Switches are stored as integers and any non-zero value such as 7 should read as on; showLoot
  // is not stored and is expected on by default.
  s.SetInt("ShowPlayerBuff", 7);
  s.SetInt("FpsValue", 30);
  s.SetInt("Language", 1);
  // The muted names are a count followed by numbered keys from mute_0, so the count must match the
  // keys written.
  s.SetInt("muteNumber", 2);
  s.SetString("mute_0", "Ann");
  s.SetString("mute_1", "Bob");
  s.SetInt("KeyUp", static_cast<int>(KeyCode::W));
  ui.Open();
  ui.Frame();
  ui.Frame();
  Audio& audio = ui.scene.Get<Audio>();
  EXPECT_EQ(audio.level(MixerGroup::kMusic), -80.f);
  EXPECT_EQ(audio.level(MixerGroup::kEffects), 8.f);
  EXPECT_EQ(audio.level(MixerGroup::kInterface), 20.f);
  const GameSwitches& g = ui.scene.Get<GameSwitches>();
  EXPECT_TRUE(g.showFps);
  EXPECT_FALSE(g.zoom);
  EXPECT_TRUE(g.showLoot);
  EXPECT_FALSE(g.showMonsterName);
  EXPECT_TRUE(g.showPlayerBuff);
  EXPECT_EQ(g.mutedPlayers, (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(ui.scene.time().targetFrameRate, 30);
  EXPECT_EQ(KeyBinds(ui.scene).KeyOf("Up"), KeyCode::W);
  EXPECT_EQ(ui.Find("Login/Panel/Card/Buttons/Guest/Label")->GetComponent<Text>()->text,
            "Jugar como invitado");
}

TEST(LoginScreen, PushMessagesAreLoggedByTheirSenderAndTheTokenNever) {
  // This double keeps the two callbacks instead of calling them, which lets the test decide when a
  // token or a message arrives.
  struct Push : PushMessaging {
    std::function<void(const std::string&)> token, message;
    void Subscribe(std::function<void(const std::string&)> onToken,
                   std::function<void(const std::string&)> onMessage) override {
      token = std::move(onToken);
      message = std::move(onMessage);
    }
  };
  LocalWeb web;
  LoginStage ui(web, BuildKind::kAndroid);
  // The scene takes ownership and hands back the interface; the cast is valid because the object
  // just made is a Push. It is set before Open() so that the first frame finds it.
  Push& push = static_cast<Push&>(ui.scene.Set<PushMessaging>(std::make_unique<Push>()));
  ui.Open();
  ui.Frame();
  ASSERT_TRUE(push.token && push.message) << "the screen subscribes on its first frame";
  push.token("registration-7f3a");
  push.message("news@ambrel.example");
  EXPECT_EQ(ui.LogCount("Received a new message from: news@ambrel.example"), 1u);
  // A registration token lets its holder address this device, so it must not reach the log.
  EXPECT_EQ(ui.LogCount("registration-7f3a"), 0u);
}

TEST(LoginScreen, TheWebPageParametersNameItsHost) {
  // The name and the number are found separately: in the second address the platform parameter has
  // no value, yet gamedistribution under another key still gives 5. An unlisted name such as poki
  // is kept with number -1, and the extra '=' in a=b=c does no harm.
  const struct {
    const char* url;
    const char* platformWeb;
    int platform;
  } cases[] = {
      {"https://game.example/play?platform=crazygames&lang=es", "crazygames", 4},
      {"https://game.example/play?x=gamedistribution&platform", "", 5},
      {"https://game.example/play?platform=poki&a=b=c", "poki", -1},
      {"https://game.example/play", "", -1},
  };
  for (const auto& c : cases) {
    PagePlatform page = ParsePagePlatform(c.url);
    EXPECT_EQ(page.platformWeb, c.platformWeb) << c.url;
    EXPECT_EQ(page.platform, c.platform) << c.url;
  }
}

}  // namespace
}  // namespace ambrel::testing
