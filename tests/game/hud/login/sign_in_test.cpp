// Each sign-in path against the local sign-in server: the player agrees, closes the dialog, or is
// refused by the service; what the session is left holding, what is shown and what connects.
#include <gtest/gtest.h>

#include "game/common/name_key.h"
#include "tests/game/hud/login/login_stage.h"

namespace ambrel::testing {
namespace {

enum class Answer { kAgrees, kClosesDialog, kIsRefused };
constexpr Answer kAnswers[] = {Answer::kAgrees, Answer::kClosesDialog, Answer::kIsRefused};

/// A stage whose list has arrived, with the player about to answer as `answer` says.
struct SignInStage : LoginStage {
  SignInStage(LocalWeb& web, BuildKind kind, Answer answer) : LoginStage(web, kind) {
    player->account = answer == Answer::kIsRefused ? "banned@example.com" : "ann@example.com";
    player->closesDialog = answer == Answer::kClosesDialog;
  }
  UILogin& Ready() {
    UILogin& login = Open();
    EXPECT_TRUE(ListArrives());
    EXPECT_TRUE(RunUntil([&] { return login.identityReady; }));
    return login;
  }
};

TEST(SignIn, GoogleOnTheWebFlow) {
  LocalWeb web;
  web.standIn.Refuse("banned@example.com");
  for (Answer answer : kAnswers) {
    SignInStage ui(web, BuildKind::kDesktop, answer);
    UILogin& login = ui.Ready();
    ui.Click("Login/Panel/Card/Buttons/Google");
    EXPECT_EQ(ui.TextOf(login.statusText), "Calling SignIn");
    EXPECT_EQ(ui.TextOf(login.textLogin), "Signin...");
    EXPECT_TRUE(login.authInProgress);
    ASSERT_TRUE(ui.RunUntil([&] { return !login.authInProgress; }));
    EXPECT_EQ(ui.TextOf(login.textLogin), "Google authentification...");
    if (answer == Answer::kAgrees) {
      EXPECT_EQ(ui.session->starts, 1);
      EXPECT_EQ(ui.session->address, "10.0.0.1");
      EXPECT_EQ(ui.session->account, "ann@example.com");
      EXPECT_TRUE(web.standIn.Knows(ui.session->token));
      EXPECT_EQ(ui.LogCount(ui.session->token), 0u);
      EXPECT_EQ(ui.settings().GetInt("AndroidAuthFailed", 0), 0);
    } else {
      // No user: from now on this device's Google button takes the native sign-in.
      EXPECT_EQ(ui.session->starts, 0);
      EXPECT_TRUE(ui.session->token.empty());
      EXPECT_TRUE(login.signInGoogleAndroidFailed);
      EXPECT_EQ(ui.settings().GetInt("AndroidAuthFailed", 0), 1);
    }
  }
}

TEST(SignIn, ACancelledSignInIgnoresTheAnswerThatArrivesAfterIt) {
  LocalWeb web;
  for (BuildKind kind : {BuildKind::kDesktop, BuildKind::kAndroid}) {
    SignInStage ui(web, kind, Answer::kAgrees);
    // Android takes its own Google sign-in and then the identity service, the desktop the web flow.
    if (kind == BuildKind::kAndroid) ui.settings().SetInt("AndroidAuthFailed", 1);
    UILogin& login = ui.Ready();
    ui.Frame();
    login.OnLogInGoogle();
    ui.Frame();
    login.CancelSignIn();
    for (int i = 0; i < 150; ++i) {
      ui.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ui.session->starts, 0);
    EXPECT_TRUE(ui.session->token.empty());
    EXPECT_FALSE(login.authInProgress);
    EXPECT_FALSE(login.panelSignIn->activeSelf());
  }
}

TEST(SignIn, GoogleNativeAfterTheWebFlowFailedOnAndroid) {
  LocalWeb web;
  web.standIn.Refuse("banned@example.com");
  const struct {
    Answer answer;
    const char* shown;
  } cases[] = {
      {Answer::kAgrees, "Google authentification..."},
      {Answer::kClosesDialog, "Canceled..."},
      {Answer::kIsRefused, "Google login error, you need google service to be able to play"},
  };
  for (const auto& c : cases) {
    SignInStage ui(web, BuildKind::kAndroid, c.answer);
    ui.settings().SetInt("AndroidAuthFailed", 1);
    UILogin& login = ui.Ready();
    ui.Frame();
    login.OnLogInGoogle();  // the Google button; Android has no guest button beside it
    ASSERT_TRUE(ui.RunUntil([&] { return ui.TextOf(login.textLogin) == c.shown; }))
        << ui.TextOf(login.textLogin);
    for (int i = 0; i < 3; ++i) ui.Frame();
    if (c.answer == Answer::kAgrees) {
      // The identity service's own token, not the Google one, signs in.
      EXPECT_EQ(ui.session->starts, 1);
      EXPECT_EQ(ui.session->token.rfind("i.", 0), 0u);
      EXPECT_TRUE(web.standIn.Knows(ui.session->token));
      EXPECT_EQ(ui.session->account, "ann@example.com");
      EXPECT_FALSE(login.authInProgress);
    } else {
      EXPECT_EQ(ui.session->starts, 0);
      EXPECT_TRUE(ui.session->token.empty());
    }
  }
}

TEST(SignIn, ANativePressBeforeTheIdentityServiceIsReadyOnlyChecksItAgain) {
  LocalWeb web;
  SignInStage ui(web, BuildKind::kAndroid, Answer::kAgrees);
  ui.settings().SetInt("AndroidAuthFailed", 1);
  UILogin& login = ui.Open();
  login.OnLogInGoogle();  // before the check started on creation has answered
  ASSERT_TRUE(ui.RunUntil([&] { return login.identityReady && ui.session->servers.size() == 2; }));
  for (int i = 0; i < 10; ++i) ui.Frame();
  EXPECT_TRUE(ui.session->token.empty());
  EXPECT_EQ(ui.session->starts, 0);
  login.OnLogInGoogle();
  ASSERT_TRUE(ui.RunUntil([&] { return ui.session->starts == 1; }));
  EXPECT_TRUE(web.standIn.Knows(ui.session->token));
}

TEST(SignIn, AppleOnTheIPhoneConnectsThroughTheFrameRule) {
  LocalWeb web;
  web.standIn.Refuse("banned@example.com");
  for (Answer answer : kAnswers) {
    SignInStage ui(web, BuildKind::kIPhone, answer);
    UILogin& login = ui.Ready();
    ui.Frame();
    ui.Click("Login/Panel/Card/Buttons/Apple");
    EXPECT_TRUE(login.authInProgress);
    EXPECT_EQ(ui.TextOf(login.textLogin), "Connecting...");
    if (answer == Answer::kAgrees) {
      ASSERT_TRUE(ui.RunUntil([&] { return ui.session->starts == 1; }));
      const std::string token = ui.session->token;
      EXPECT_TRUE(web.standIn.Knows(token));
      EXPECT_EQ(ui.session->account, std::to_string(GetStableHashCode(token)));
      EXPECT_FALSE(login.authInProgress);
      // Started by the frame rule, which says so, not by the path itself.
      EXPECT_EQ(ui.TextOf(login.textLogin), "Connection...");
      EXPECT_EQ(ui.LogCount("Connect to server 10.0.0.1"), 1u);
      EXPECT_EQ(ui.session->address, "10.0.0.1");
    } else {
      // The error is Apple's, and the screen waits for the player to try again.
      ASSERT_TRUE(ui.RunUntil([&] { return ui.TextOf(login.statusText) == "Apple login error"; }));
      for (int i = 0; i < 5; ++i) ui.Frame();
      EXPECT_TRUE(login.authInProgress);
      EXPECT_TRUE(login.panelSignIn->activeSelf());
      EXPECT_EQ(ui.session->starts, 0);
    }
  }
}

TEST(SignIn, BuildsWithoutASignInOfTheirOwnStartAtOnce) {
  LocalWeb web;
  SignInStage ui(web, BuildKind::kOther, Answer::kAgrees);
  UILogin& login = ui.Ready();
  EXPECT_TRUE(login.serverPanel->activeSelf());
  login.OnLogInGoogle();
  EXPECT_EQ(ui.session->starts, 1);
  EXPECT_TRUE(ui.session->token.empty());
}

TEST(SignIn, AGuestOnTheWebConnectsToTheFixedGameHostAtTheEntrysPort) {
  LocalWeb web;
  SignInStage ui(web, BuildKind::kWeb, Answer::kAgrees);
  ui.scene.Get<LoginAddresses>().webGameHost = "play.example";
  UILogin& login = ui.Open();
  // The web build fetches no list: the manager's own list stands.
  ui.session->servers = {ServerInfo{"Web", "10.0.0.5", "7005"}};
  ui.Frame();
  EXPECT_TRUE(login.serverSelected.empty());
  login.SelectServer("10.0.0.5");
  ui.Click("Login/Panel/Card/Buttons/Guest");
  EXPECT_EQ(ui.session->starts, 1);
  EXPECT_EQ(ui.session->address, "play.example");
  EXPECT_EQ(ui.session->port, 7005);
  EXPECT_FALSE(login.authInProgress);
}

}  // namespace
}  // namespace ambrel::testing
