// The account features as a player lives them against the sandbox: a kick, a move to another server
// and back with the same sign-in, deleting the account (signed out a second later),
// renaming, the captcha, linking a guest account, a restricted server, and the in-game server list.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio.h"
#include "engine/content/prefabs.h"
#include "engine/platform/installed_packages.h"
#include "engine/platform/platform.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/hud/account/account_session.h"
#include "game/hud/account/ui_account.h"
#include "game/hud/account/ui_server_list.h"
#include "game/hud/login/ui_login.h"
#include "game/hud/nameplates/name_plate_text.h"
#include "game/model/entity/item_drop.h"
#include "game/net/player_calls.h"
#include "game/net/player_chat.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"
#include "sandbox/account_standin.h"
#include "sandbox/sign_in.h"
#include "tests/engine/log_capture.h"
#include "tests/game/hud/login/realm_login.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

using testing::AddLoginScreen;
using testing::Client;
using testing::LogCapture;
using testing::Realm;
using testing::RealmLoginSession;
using testing::RealmOptions;
using testing::TwoServers;

// Turns on the sandbox, whose SandboxSignIn and SandboxAccounts the tests below fetch from the
// server to prepare and inspect accounts.
RealmOptions SandboxRealm() {
  RealmOptions options;
  options.sandbox = true;
  return options;
}

// An absent token reads as an empty string, so being signed out is tested by comparing with "".
std::string StoredToken(Client& c) {
  return c.scene().Find<SecretStore>()->Get(kSignInTokenKey).value_or("");
}
// Null while the client has no player, as after a kick, so a test must wait for it or check it
// before use.
Player* LocalPlayer(Client& c) { return c.scene().Get<Players>().localPlayer.get(); }
// The server's own copy of the client's player. Calls to the client are sent through it, and names
// and levels set by the server are read or changed on it. It is dereferenced unchecked, so the
// client must have joined.
Player& OnServer(Realm& realm, Client& c) { return *realm.ServerPlayerOf(c)->GetComponent<Player>(); }

InputField& AddField(Scene& scene, const std::string& name) {
  GameObject& o = scene.CreateObject(name);
  o.AddComponent<Text>();
  return o.AddComponent<InputField>();
}

TEST(Account, AKickForgetsTheTokenAndTheLoginScreenWaitsForASignIn) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  UILogin& login = AddLoginScreen(realm, ann);
  realm.Step();
  ASSERT_FALSE(StoredToken(ann).empty());

  OnServer(realm, ann).Send(TargetKickByServer);
  ASSERT_TRUE(realm.RunUntil([&] { return !ann.net().active(); }));
  // Half a second more gives the login screen time to start a session, so that the count of starts
  // below means something.
  realm.Run(0.5);
  EXPECT_EQ(StoredToken(ann), "");
  // The token lives both in the secret store and in the authenticator, and a kick has to clear
  // both.
  EXPECT_EQ(ann.authenticator()->loginTokenId, "");
  EXPECT_EQ(ann.manager()->state, NetworkState::Offline);
  EXPECT_EQ(LocalPlayer(ann), nullptr);
  EXPECT_EQ((*ann.scene().Find<LoginSession>()).state(), NetworkState::Offline);
  // The cast relies on the scene's LoginSession being the test's RealmLoginSession, which counts
  // the sessions it was asked to start.
  EXPECT_EQ(static_cast<RealmLoginSession&>((*ann.scene().Find<LoginSession>())).starts, 0)
      << "with no token the login screen must not reconnect";
  EXPECT_FALSE(login.autoClickerInstalled);
}

TEST(Account, ASwitchReconnectsToTheNewAddressWithTheSameTokenAndBack) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  // A switch is accepted only to an address in this list, so it has to be set before the first
  // switch call.
  ann.manager()->serverList = TwoServers(realm);
  UILogin& login = AddLoginScreen(realm, ann);
  realm.Step();
  const std::string token = StoredToken(ann);
  ASSERT_EQ(ann.manager()->networkAddress(), "127.0.0.1");

  // Ignored: the current address, an address not in the list, a switch back before any switch.
  OnServer(realm, ann).Send(TargetSwitchServer, std::string("127.0.0.1"));
  OnServer(realm, ann).Send(TargetSwitchServer, std::string("10.9.9.9"));
  OnServer(realm, ann).Send(TargetSwitchServerBack);
  realm.Run(0.5);
  EXPECT_TRUE(ann.net().ready());
  // An ignored call must not record an old server either, since that is the address a switch back
  // goes to.
  EXPECT_EQ(ann.scene().Get<ServerSwitch>().oldServer, "");

  OnServer(realm, ann).Send(TargetSwitchServer, std::string("localhost"));
  // Being ready is not enough by itself: it still holds for the old connection just after the
  // call. The new address and a local player show that the move is complete.
  ASSERT_TRUE(realm.RunUntil([&] {
    return ann.manager()->networkAddress() == "localhost" && ann.net().ready() && LocalPlayer(ann);
  }));
  EXPECT_EQ(ann.manager()->networkAddress(), "localhost");
  EXPECT_EQ(StoredToken(ann), token);
  // The new address also goes into the settings and into the login screen's selection, so both
  // agree with the connection.
  EXPECT_EQ(ann.scene().Find<SettingsStore>()->GetString("CorvaneLastServer", ""), "localhost");
  EXPECT_EQ(ann.scene().Get<ServerSwitch>().oldServer, "127.0.0.1");
  EXPECT_EQ(login.serverSelected, "localhost");

  OnServer(realm, ann).Send(TargetSwitchServerBack);
  ASSERT_TRUE(realm.RunUntil([&] {
    return ann.manager()->networkAddress() == "127.0.0.1" && ann.net().ready() && LocalPlayer(ann);
  }));
  EXPECT_EQ(ann.manager()->networkAddress(), "127.0.0.1");
  EXPECT_EQ(StoredToken(ann), token);
  EXPECT_EQ(ann.scene().Get<ServerSwitch>().oldServer, "127.0.0.1") << "the old server keeps its value";
}

TEST(Account, DeletionNeedsTheExactWordAndSignsOutOnlyOnceTheServerHasAnswered) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  realm.Step();
  realm.link().delay = 0.7;  // the server's own answer comes back only after 1.4 seconds
  const std::string token = StoredToken(ann);
  SandboxSignIn& accounts = realm.server().Get<SandboxSignIn>();
  ASSERT_FALSE(accounts.AccountOf(token).empty());

  GameObject& window = ann.scene().CreateObject("Account");
  UIAccount& account = window.AddComponent<UIAccount>();
  account.inputField = &AddField(ann.scene(), "Field");
  account.inputField->SetText("delete");
  account.DeleteAccount();
  // Two seconds exceed the round trip of 1.4 s, so a deletion sent by mistake would have shown its
  // effect by now.
  realm.Run(2);
  EXPECT_TRUE(ann.net().ready()) << "lower case does not delete";
  EXPECT_FALSE(accounts.AccountOf(token).empty());

  account.inputField->SetText("DELETE");
  account.DeleteAccount();
  // At 0.9 s the command, 0.7 s on its way, has arrived, while the one-second wait is still
  // running.
  realm.Run(0.9);
  EXPECT_TRUE(account.deleting());
  EXPECT_EQ(StoredToken(ann), token) << "still signed in during the second";
  EXPECT_TRUE(accounts.AccountOf(token).empty()) << "the command reached the server";
  // At 1.2 s the wait is over but the answer is not due before 1.4 s. The sign-out needs both, so
  // the token must still be there.
  realm.Run(0.3);
  EXPECT_TRUE(account.deleting()) << "a second has passed, the answer has not come";
  EXPECT_EQ(StoredToken(ann), token);
  EXPECT_NE(LocalPlayer(ann), nullptr);
  // At 2.0 s the answer has arrived and both conditions are met.
  realm.Run(0.8);
  EXPECT_FALSE(account.deleting());
  EXPECT_EQ(StoredToken(ann), "") << "signed out on the server's answer";
  EXPECT_EQ(ann.authenticator()->loginTokenId, "");
  EXPECT_EQ(LocalPlayer(ann), nullptr);
  EXPECT_FALSE(ann.net().active());
}

TEST(Account, ClosingTheAccountWindowDuringTheDeletionLeavesTheSignOutToTheAnswer) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  realm.Step();
  // The command takes 0.4 s to arrive and its answer another 0.4 s, so closing the window at 0.3 s
  // happens while the command is still on its way.
  realm.link().delay = 0.4;
  GameObject& window = ann.scene().CreateObject("Account");
  UIAccount& account = window.AddComponent<UIAccount>();
  account.inputField = &AddField(ann.scene(), "Field");
  account.inputField->SetText("DELETE");
  account.DeleteAccount();
  realm.Run(0.3);
  ASSERT_FALSE(StoredToken(ann).empty());
  window.SetActive(false);
  // Closing ends the window's own waiting, so the sign-out that follows cannot depend on the
  // window.
  EXPECT_FALSE(account.deleting());
  EXPECT_FALSE(StoredToken(ann).empty()) << "closing the window signs nobody out";
  // This brings the time to 1.8 s, well past the answer due at about 0.8 s.
  realm.Run(1.5);
  EXPECT_EQ(StoredToken(ann), "") << "the server's answer does";
  EXPECT_EQ(LocalPlayer(ann), nullptr);
}

TEST(Account, RenameLengthsSpacesAndTheServersAnswer) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  realm.Step();
  Player& annOnServer = OnServer(realm, ann);
  ASSERT_NE(LocalPlayer(ann)->gameObject().name().find('#'), std::string::npos) << "a generated name";

  GameObject& window = ann.scene().CreateObject("Rename");
  UIRename& rename = window.AddComponent<UIRename>();
  rename.inputField = &AddField(ann.scene(), "Field");
  rename.text = &ann.scene().CreateObject("Answer").AddComponent<Text>();
  realm.Step();

  rename.inputField->SetText("an na");
  EXPECT_EQ(rename.inputField->text(), "anna") << "spaces vanish as they are typed";

  // Names of 3 to 14 are accepted: 2 and 15 letters fail, 3 and 14 pass. The emoji case has 14
  // characters but 15 UTF-16 units, as the emoji takes two, and is refused. Its literal is split
  // because the letters after \x80 would otherwise be read as more hex digits.
  struct Case {
    const char* name;
    bool sent;
  } cases[] = {{"ab", false},
               {"abcdefghijklmno", false},
               {"\xF0\x9F\x98\x80"
                "abcdefghijklm",
                false},
               {"abc", true},
               {"Abcdefghijklmn", true}};
  for (const Case& c : cases) {
    const std::string before = annOnServer.gameObject().name();
    // Several cases in a row expect the same text, so the old answer is cleared to prove that each
    // case produced its own.
    rename.text->text.clear();
    rename.inputField->SetText(c.name);
    rename.Confirm();
    realm.Run(0.3);
    if (c.sent) {
      EXPECT_EQ(annOnServer.gameObject().name(), c.name);
      EXPECT_EQ(LocalPlayer(ann)->gameObject().name(), c.name) << "every client hears the new name";
      EXPECT_EQ(rename.text->text, std::string("You are now called ") + c.name + ".");
      // With rich text off, tags inside a chosen name show as plain characters instead of
      // formatting the answer.
      EXPECT_FALSE(rename.text->richText);
    } else {
      EXPECT_EQ(rename.text->text, "Bad name size") << c.name;
      EXPECT_EQ(annOnServer.gameObject().name(), before) << c.name;
    }
  }
  // Named now: the window closes itself on its next frame.
  realm.Step();
  EXPECT_FALSE(window.activeSelf());
}

// Others read a guest's made-up name, without its mark, on the plate; a rename shows at once, and a
// name someone shows is taken.
TEST(Account, OthersSeeAGuestsShownNameAndItsRename) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  // Looks Ann up afresh on each call and returns null while Bob's client has no view of her, so it
  // can be polled.
  auto annAtBob = [&]() -> Player* {
    NetworkIdentity* view = bob.ViewOf(ann);
    return view ? view->GetComponent<Player>() : nullptr;
  };
  // The view can be there before its shown name has arrived, so the wait covers both.
  ASSERT_TRUE(realm.RunUntil([&] { return annAtBob() && !annAtBob()->nameShow.get().empty(); }));
  const std::string generated = OnServer(realm, ann).gameObject().name();
  const std::string shown = annAtBob()->nameShow.get();
  EXPECT_NE(generated.find('#'), std::string::npos) << generated;
  EXPECT_EQ(shown.find('#'), std::string::npos) << shown;
  EXPECT_EQ(NamePlateText(true, shown, 0, 1, 1), shown + " Lv.1");

  GameObject& window = bob.scene().CreateObject("Rename");
  UIRename& rename = window.AddComponent<UIRename>();
  rename.inputField = &AddField(bob.scene(), "Field");
  rename.text = &bob.scene().CreateObject("Answer").AddComponent<Text>();
  // Bob asks for the shown form, which lacks the mark and so differs from Ann's full name on the
  // server. The check for taken names has to cover shown names too.
  rename.inputField->SetText(shown);
  rename.Confirm();
  realm.Run(0.3);
  EXPECT_EQ(rename.text->text, kRenameTakenText) << "Ann shows " << shown;

  rename.inputField->SetText("Bobby");
  rename.Confirm();
  EXPECT_TRUE(realm.RunUntil([&] {
    NetworkIdentity* view = ann.ViewOf(bob);
    return view && view->GetComponent<Player>()->nameShow.get() == "Bobby";
  })) << "Ann sees Bob's new name on his plate";
}

TEST(Account, TheCaptchaCountsDownAndIsAnsweredOnce) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  realm.Step();
  // The component sits on an object of its own and not on the panel, since it must receive the
  // question while the panel is hidden.
  GameObject& holder = ann.scene().CreateObject("AntiBot");
  GameObject& panel = ann.scene().CreateObject("Panel");
  panel.SetActive(false);
  UIAntiBot& captcha = holder.AddComponent<UIAntiBot>();
  captcha.panel = &panel;
  captcha.textTime = &ann.scene().CreateObject("Time").AddComponent<Text>();
  captcha.textCaptcha = &ann.scene().CreateObject("Question").AddComponent<Text>();
  captcha.inputField = &AddField(ann.scene(), "Field");
  realm.Step();

  // Unanswered, it closes by itself after 60 seconds, sending nothing.
  OnServer(realm, ann).Send(TargetOpenBotChecker, std::string("<b>2 + 3</b>?"));
  realm.Run(0.2);
  EXPECT_TRUE(panel.activeSelf());
  // At 0.2 s the label still reads 60s, and 30 s later it reads 30s: a second comes off only when
  // it has passed in full.
  EXPECT_EQ(captcha.textTime->text, "60s");
  EXPECT_EQ(captcha.textCaptcha->text, "<b>2 + 3</b>?");
  // The question arrives as text from the server, and with rich text off its tags are shown
  // literally, as the line above expects.
  EXPECT_FALSE(captcha.textCaptcha->richText);
  realm.Run(30);
  EXPECT_EQ(captcha.textTime->text, "30s");
  realm.Run(30);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(captcha.textTime->text, "0s");

  // The answer is sent once and the field empties; the right one keeps the player in.
  SandboxAccounts& asked = realm.server().Get<SandboxAccounts>();
  // The sandbox keeps the expected answer under the connection's id, so it is stored before the
  // question is opened.
  const uint32_t connection = realm.ConnectionOf(ann)->id;
  asked.captchaAnswers[connection] = "5";
  OnServer(realm, ann).Send(TargetOpenBotChecker, std::string("2 + 3?"));
  realm.Run(0.2);
  captcha.inputField->SetText("5");
  captcha.LaunchCheck();
  // A second press straight after the first: the panel is already closed and the field empty, so
  // nothing more may be sent.
  captcha.LaunchCheck();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(captcha.inputField->text(), "");
  realm.Run(0.3);
  // The sandbox removes an expected answer once it has been given, so an empty map shows that the
  // answer arrived.
  EXPECT_TRUE(asked.captchaAnswers.empty());
  EXPECT_TRUE(ann.net().ready()) << "the right answer keeps the player in";
  ASSERT_FALSE(OnServer(realm, ann).GetComponent<PlayerChat>() == nullptr);
  const auto& lines = LocalPlayer(ann)->GetComponent<PlayerChat>()->lines;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().message, kCaptchaPassedText);

  // A wrong one: the sandbox kicks, and the token is gone.
  asked.captchaAnswers[connection] = "9";
  OnServer(realm, ann).Send(TargetOpenBotChecker, std::string("4 + 5?"));
  realm.Run(0.2);
  // The expected answer is 9, so this one is wrong. The kick that follows clears the stored token
  // just as a kick sent directly does.
  captcha.inputField->SetText("8");
  captcha.LaunchCheck();
  ASSERT_TRUE(realm.RunUntil([&] { return !ann.net().active(); }));
  EXPECT_EQ(StoredToken(ann), "");
}

/// The web sign-in of a test: answers at once, as the test says.
class AnsweringWebSignIn : public WebSignIn {
 public:
  // success and user are read when SignIn is called, so a test can change them between two
  // attempts.
  bool success = false;
  std::optional<GoogleUser> user;
  int signOuts = 0;
  void SignIn(std::function<void(bool, std::string, std::optional<GoogleUser>)> done) override {
    // The callback runs before SignIn returns, so the caller must have everything in place before
    // it asks.
    done(success, success ? "" : "closed", user);
  }
  void SignOut() override { ++signOuts; }
};

TEST(Account, AGuestLinksOnlyAfterASuccessfulSignInWithThatSignInsToken) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  ASSERT_TRUE(realm.RunUntil([&] { return LocalPlayer(ann) && LocalPlayer(ann)->isGuest(); }));
  std::vector<std::string> shown;
  // Replaces the sandbox's lookup from an outside token to an account. It records each token that
  // reaches the server; an empty result means the token belongs to nobody.
  realm.server().Get<SandboxSignIn>().outsideAccount = [&](const std::string& token) {
    shown.push_back(token);
    return token == "good-google-token" ? std::string("ann@example.org") : std::string();
  };
  // The build kind decides which sign-in LinkAccount uses; the web build goes through the page
  // service set below.
  ann.scene().Set(std::make_unique<Platform>(BuildKind::kWeb, ann.configDir()));
  auto services = std::make_unique<SignInServices>();
  auto web = std::make_unique<AnsweringWebSignIn>();
  // The reference is taken before the pointer moves into the services. The object stays where it
  // is, and the scene owns it from then on.
  AnsweringWebSignIn& page = *web;
  services->web = std::move(web);
  ann.scene().Set(std::move(services));
  UIGuestMode& guest = ann.scene().CreateObject("Guest").AddComponent<UIGuestMode>();
  // Plants an older token on the login screen, so that a link falling back on it would show up in
  // the recorded tokens.
  if (UILogin* login = UILogin::Find(ann.scene())) login->idToken = "stale-access-token";

  // A closed or failed page sends nothing, not even an older token.
  page.success = false;
  guest.LinkAccount();
  realm.Run(0.3);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(page.signOuts, 1);

  page.success = true;
  page.user = GoogleUser{"ann@example.org", "good-google-token"};
  guest.LinkAccount();
  realm.Run(0.3);
  // Exactly one token reached the server, and it is the one this sign-in returned.
  EXPECT_EQ(shown, std::vector<std::string>{"good-google-token"});
  EXPECT_FALSE(LocalPlayer(ann)->isGuest());
  EXPECT_EQ(LocalPlayer(ann)->GetComponent<PlayerChat>()->lines.back().message, kLinkDoneText);
}

/// The native Google sign-in and the identity service of a test: each answers at once, as the test says.
class AnsweringNativeGoogle : public NativeGoogleSignIn {
 public:
  // Decides how the next SignIn ends. The result carries a user even after a cancel or a fault, so
  // the caller has to go by the end state and not by the presence of a user.
  TaskEnd end = TaskEnd::kCompleted;
  bool SignOut() override { return true; }
  bool Disconnect() override { return true; }
  void Reset(const Configuration&) override {}
  void SignIn(std::function<void(Result)> done) override {
    done(Result{end, false, "", GoogleUser{"ann@example.org", "google-id-token"}});
  }
};

class AnsweringIdentity : public IdentityService {
 public:
  // One switch for each step, so a test can let the sign-in succeed and the token request fail.
  TaskEnd signIn = TaskEnd::kCompleted;
  TaskEnd token = TaskEnd::kCompleted;
  void CheckDependencies(std::function<void(Check)> done) override { done(Check{true, kAvailable, ""}); }
  void SignInWithGoogle(std::string idToken, std::function<void(SignInResult)> done) override {
    // Accepts just the id token that the native step hands out; a different one faults, which
    // proves the first step's result is passed on.
    done(SignInResult{idToken == "google-id-token" ? signIn : TaskEnd::kFaulted, 0, "", "user-7"});
  }
  void SignInWithApple(std::string, std::string, std::string,
                       std::function<void(SignInResult)> done) override {
    done(SignInResult{});
  }
  void GetToken(std::string userId, bool forceRefresh, std::function<void(TokenResult)> done) override {
    // A token is granted only for the user id from the sign-in step and with a forced refresh. Its
    // text is filled in even on failure, so a caller that ignores the end state would send it and
    // be noticed.
    done(TokenResult{userId == "user-7" && forceRefresh ? token : TaskEnd::kFaulted, "good-identity-token",
                     ""});
  }
};

// Follows the chain of native sign-in, identity sign-in, token request and link command. Each step
// feeds the next, and a failure at one of them must leave the player a guest.
TEST(Account, TheAccountWindowLinksAGuestThroughTheNativeSignInAndThenHidesTheLink) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  ASSERT_TRUE(realm.RunUntil([&] { return LocalPlayer(ann) && LocalPlayer(ann)->isGuest(); }));
  std::vector<std::string> shown;
  realm.server().Get<SandboxSignIn>().outsideAccount = [&](const std::string& token) {
    shown.push_back(token);
    return token == "good-identity-token" ? std::string("ann@example.org") : std::string();
  };
  ann.scene().Set(std::make_unique<Platform>(BuildKind::kDesktop, ann.configDir()));
  auto services = std::make_unique<SignInServices>();
  auto nativeOwned = std::make_unique<AnsweringNativeGoogle>();
  auto identityOwned = std::make_unique<AnsweringIdentity>();
  AnsweringNativeGoogle& native = *nativeOwned;
  AnsweringIdentity& identity = *identityOwned;
  services->native = std::move(nativeOwned);
  services->identity = std::move(identityOwned);
  ann.scene().Set(std::move(services));
  GameObject& window = ann.scene().CreateObject("Account");
  GameObject& linkPanel = ann.scene().CreateObject("Link");
  UIGuestMode& guest = window.AddComponent<UIGuestMode>();
  guest.linkPanel = &linkPanel;
  // The panel follows the player's guest state when the window runs a frame, hence a step before
  // each look at it.
  realm.Step();
  EXPECT_TRUE(linkPanel.activeSelf()) << "a guest is offered the link";

  guest.LinkAccount();  // the desktop has no link of its own through this button
  realm.Run(0.3);
  EXPECT_TRUE(shown.empty());

  // Each row makes a single step fail while the others would succeed. logged is null where the
  // test expects no particular message, and otherwise names the text that must appear.
  struct Case {
    TaskEnd native, signIn, token;
    const char* logged;
  } failures[] = {{TaskEnd::kCanceled, TaskEnd::kCompleted, TaskEnd::kCompleted, nullptr},
                  {TaskEnd::kFaulted, TaskEnd::kCompleted, TaskEnd::kCompleted, nullptr},
                  {TaskEnd::kCompleted, TaskEnd::kFaulted, TaskEnd::kCompleted, nullptr},
                  {TaskEnd::kCompleted, TaskEnd::kCompleted, TaskEnd::kCanceled, "Cancel"},
                  {TaskEnd::kCompleted, TaskEnd::kCompleted, TaskEnd::kFaulted, "Fault"}};
  for (const Case& c : failures) {
    native.end = c.native;
    identity.signIn = c.signIn;
    identity.token = c.token;
    // A fresh capture for each row, so a message logged by an earlier row cannot satisfy this one.
    LogCapture log;
    guest.OnLogInGoogle();
    realm.Run(0.3);
    EXPECT_TRUE(shown.empty()) << "a failed step links nothing";
    if (c.logged) {
      EXPECT_TRUE(log.Has(c.logged)) << c.logged;
    }
    EXPECT_FALSE(log.Has("Begin link"));
    EXPECT_TRUE(LocalPlayer(ann)->isGuest());
  }

  native.end = identity.signIn = identity.token = TaskEnd::kCompleted;
  LogCapture log;
  guest.OnLogInGoogle();
  realm.Run(0.3);
  // The server is shown the identity service's token, not the Google id token the chain started
  // with.
  EXPECT_EQ(shown, std::vector<std::string>{"good-identity-token"});
  EXPECT_TRUE(log.Has("Begin link"));
  EXPECT_FALSE(log.Has("good-identity-token")) << "the token is never logged";
  EXPECT_FALSE(LocalPlayer(ann)->isGuest());
  realm.Step();
  EXPECT_FALSE(linkPanel.activeSelf()) << "a linked account is not offered the link again";
}

TEST(Account, ARestrictedServerLetsOnlyAdministratorsIn) {
  Realm realm(SandboxRealm());
  realm.server().Get<SandboxSignIn>().restricted = true;
  Client& ann = realm.AddClient("Ann");
  // Ann is expected to be turned away, so the test connects her and waits for the connection to
  // end, not for a player.
  realm.Connect(ann);
  ASSERT_TRUE(realm.RunUntil([&] { return !ann.net().active(); }));
  EXPECT_EQ(ann.player(), nullptr);
  // A refused sign-in must not leave a token behind on the server.
  EXPECT_EQ(realm.server().Get<SandboxSignIn>().tokenCount(), 0u);

  // The restriction stays on. Tess gets in because she now counts as an administrator, which her
  // level of 1 confirms.
  realm.server().Get<SandboxSignIn>().everyoneAdmin = true;
  Client& tess = realm.Join("Tess");
  realm.Step();
  ASSERT_NE(LocalPlayer(tess), nullptr);
  EXPECT_EQ(LocalPlayer(tess)->adminLevel, 1);
}

TEST(Account, AnAdministratorClearsTheDropsTheDatabaseKeeps) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  // Spawns a drop and returns a reference that turns empty once the drop is gone, so the outcome
  // can be read after the command. The unique id is what marks a drop as kept by the database.
  auto drop = [&](const std::string& uniqueId) {
    return Ref<NetworkIdentity>(
        &realm.SpawnOnServer(kItemDropTemplate, {12.5f, 12.5f}, nullptr, [&](GameObject& o) {
          o.SetName("Iron Ore");  // a drop is named after its item
          o.GetComponent<ItemDrop>()->uniqueId = uniqueId;
        }));
  };
  Ref<NetworkIdentity> loose = drop("");
  Ref<NetworkIdentity> kept = drop("6f1c2e9a-0000-4000-8000-000000000001");
  realm.Run(0.3);

  // Ann's level is still that of an ordinary player, so the server must leave the drops alone.
  LocalPlayer(ann)->Send(CmdMsgDeleteItems);
  realm.Run(0.3);
  EXPECT_TRUE(kept) << "only an administrator may";

  OnServer(realm, ann).adminLevel = 1;
  // Gives the new level time to travel from the server's copy to Ann's client before she repeats
  // the command.
  realm.Run(0.3);
  LocalPlayer(ann)->Send(CmdMsgDeleteItems);
  realm.Run(0.3);
  EXPECT_FALSE(kept);
  EXPECT_TRUE(loose) << "a drop with no unique id is not the database's";
  const ChatLine& notice = LocalPlayer(ann)->GetComponent<PlayerChat>()->lines.back();
  EXPECT_EQ(notice.message, "All items have been deleted from the database!");
  // An empty sender marks the line as a notice and not as something a player said.
  EXPECT_EQ(notice.sender, "");
}

TEST(ServerList, OpeningCountdownTexts) {
  // 93784 s is 86400 + 2 * 3600 + 3 * 60 + 4, so 1d 02:03:04. Days are not padded, and a time
  // already past counts as zero instead of going negative.
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{93784, "1d 02:03:04"}, {5 * 3600 + 7, "0d 05:00:07"}, {59, "0d 00:00:59"},
               {0, "0d 00:00:00"},     {-5, "0d 00:00:00"},           {12 * 86400 + 86399, "12d 23:59:59"}};
  for (const auto& c : cases) EXPECT_EQ(OpeningCountdownText(c.seconds), c.text) << c.seconds;
}

TEST(ServerList, GroupRestrictionAndTheFailedDay) {
  // The server named Failed opens 3600 s into this day. It must still be left out, so opening
  // times are compared by whole day and not by the exact second.
  constexpr int64_t kFailedDay = UIServerList::kDateFailedDay;
  const std::vector<ServerInfo> servers{
      {.name = "Open", .ip = "a", .port = "1"},
      {.name = "Testers", .ip = "b", .port = "1", .restriction = 1},
      {.name = "Other group", .ip = "c", .port = "1", .type = 1},
      {.name = "Failed", .ip = "d", .port = "1", .dateOpen = kFailedDay * 86400 + 3600},
  };
  auto names = [](const std::vector<ServerInfo>& shown) {
    std::vector<std::string> out;
    for (const ServerInfo& s : shown) out.push_back(s.name);
    return out;
  };
  EXPECT_EQ(names(ServersShown(servers, 0, 0, kFailedDay)), std::vector<std::string>{"Open"});
  // Testers has restriction 1: a level of 0 hides it and a level of 2 shows it. The group is
  // matched apart from that, so Other group stays out.
  EXPECT_EQ(names(ServersShown(servers, 0, 2, kFailedDay)), (std::vector<std::string>{"Open", "Testers"}));
  EXPECT_EQ(names(ServersShown(servers, 1, 0, kFailedDay)), std::vector<std::string>{"Other group"});
}

TEST(ServerList, TheCurrentAndUnopenedServersCannotBeChosenAndAChoiceIsAnEntry) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  std::vector<ServerInfo> servers = TwoServers(realm);
  // A second entry at the current address on another port: a choice is the entry, not its address.
  servers.insert(servers.begin(), {.name = "Alpha two", .ip = "127.0.0.1", .port = "1"});
  servers.push_back({.name = "Soon", .ip = "10.0.0.3", .port = "7", .dateOpen = 2'000'000'000});
  ann.manager()->serverList = servers;
  UILogin& login = AddLoginScreen(realm, ann);
  // The clock stands still 93784 s before Soon opens, which fixes its countdown at 1d 02:03:04
  // however long the test runs.
  ann.scene().Get<UtcClock>().now = [] { return int64_t{2'000'000'000} - 93784; };

  GameObject& window = ann.scene().CreateObject("Servers");
  UIServerList& list = window.AddComponent<UIServerList>();
  list.content = &ann.scene().CreateObject("List");
  list.labelServer = ann.scene().Find<Prefabs>()->Find("@windows/account/server_label");
  ASSERT_NE(list.labelServer, nullptr);
  realm.Step();

  auto labels = list.content->GetComponentsInChildren<UIServerLabel>(true);
  // Two servers from the realm, the extra entry in front and the unopened one at the end, with the
  // labels in list order.
  ASSERT_EQ(labels.size(), 4u);
  auto text = [&](int i) { return labels[i]->nameServer->text; };
  auto choosable = [&](int i) { return labels[i]->button->interactable; };
  EXPECT_EQ(text(0), "Alpha two");
  EXPECT_TRUE(choosable(0)) << "same address, another port: not the current server";
  EXPECT_EQ(text(1), "Alpha");
  EXPECT_FALSE(choosable(1)) << "the current server";
  EXPECT_EQ(text(2), "Beta");
  EXPECT_TRUE(choosable(2));
  // Until it opens, a server shows its countdown in place of its name.
  EXPECT_EQ(text(3), "1d 02:03:04");
  EXPECT_FALSE(choosable(3));

  // Clicking the current one does nothing; clicking Beta moves there with the same sign-in.
  const std::string token = StoredToken(ann);
  // Emit raises the click directly, whether or not the button is interactable, so choosing the
  // current server has to be harmless in the handler as well.
  labels[1]->button->onClick.Emit();
  realm.Run(0.3);
  EXPECT_TRUE(ann.net().ready());
  labels[2]->button->onClick.Emit();
  ASSERT_TRUE(realm.RunUntil([&] {
    return ann.manager()->networkAddress() == "localhost" && ann.net().ready() && LocalPlayer(ann);
  }));
  EXPECT_EQ(ann.manager()->networkAddress(), "localhost");
  EXPECT_EQ(login.serverSelected, "localhost");
  EXPECT_EQ(StoredToken(ann), token);
}

TEST(AutoClicker, OnlyTheAndroidBuildFindsOneAndItBlocksReconnecting) {
  // Each build kind gets a realm of its own, since a hit ends the client's connection.
  for (BuildKind kind : {BuildKind::kDesktop, BuildKind::kAndroid}) {
    Realm realm(SandboxRealm());
    Client& ann = realm.Join("Ann");
    ann.manager()->serverList = TwoServers(realm);
    UILogin& login = AddLoginScreen(realm, ann, kind);
    ann.scene().Set<InstalledPackages>(std::make_unique<ListedPackages>(
        std::vector<std::string>{"org.example.notes", login.autoClickerList[5]}));
    realm.Step();
    // The phone holds an app that is not watched and one taken from the watch list. The desktop
    // run has the same packages, so the build kind alone makes the difference.
    login.CheckAutoclicker();
    realm.Run(0.5);
    const bool android = kind == BuildKind::kAndroid;
    EXPECT_EQ(login.autoClickerInstalled, android);
    EXPECT_EQ(ann.net().active(), !android) << "a hit cuts the client off";
    // Unlike a kick, a hit ends the connection but leaves the player signed in.
    EXPECT_FALSE(StoredToken(ann).empty()) << "the token stays stored";
  }
}

TEST(AutoClicker, TheListIsASettingWithTheShippedListAsItsDefault) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  // Set before the login screens are made, because they take their list from this setting. The
  // value is one string with commas between the names.
  bob.scene().Find<SettingsStore>()->SetString(kAutoClickerListKey, "org.example.watch,org.example.other");
  UILogin& annLogin = AddLoginScreen(realm, ann);
  UILogin& bobLogin = AddLoginScreen(realm, bob);
  const std::vector<std::string> shipped = DefaultAutoClickerList();
  EXPECT_EQ(annLogin.autoClickerList, shipped);
  EXPECT_EQ(shipped.size(), 18u);
  // The shipped list has 18 entries but 15 distinct names, so three entries are repeats; the login
  // screen takes the list over unchanged, repeats included.
  EXPECT_EQ(std::set<std::string>(shipped.begin(), shipped.end()).size(), 15u);
  EXPECT_EQ(bobLogin.autoClickerList, (std::vector<std::string>{"org.example.watch", "org.example.other"}));

  // Each phone has the other's watched app: only Bob's setting names what Ann has.
  ann.scene().Set<InstalledPackages>(
      std::make_unique<ListedPackages>(std::vector<std::string>{"org.example.other"}));
  bob.scene().Set<InstalledPackages>(std::make_unique<ListedPackages>(std::vector<std::string>{shipped[0]}));
  realm.Step();
  annLogin.CheckAutoclicker();
  bobLogin.CheckAutoclicker();
  EXPECT_FALSE(annLogin.autoClickerInstalled);
  EXPECT_FALSE(bobLogin.autoClickerInstalled);
  // Now each phone has an app from its own player's list: Ann one of the shipped names, Bob one
  // from his setting. Both checks must hit.
  ann.scene().Set<InstalledPackages>(std::make_unique<ListedPackages>(std::vector<std::string>{shipped[3]}));
  bob.scene().Set<InstalledPackages>(
      std::make_unique<ListedPackages>(std::vector<std::string>{"org.example.other"}));
  // listPackages holds what was read from the phone earlier, so it is emptied to make the next
  // check work with the new packages.
  annLogin.listPackages.clear();
  bobLogin.listPackages.clear();
  annLogin.CheckAutoclicker();
  bobLogin.CheckAutoclicker();
  EXPECT_TRUE(annLogin.autoClickerInstalled);
  EXPECT_TRUE(bobLogin.autoClickerInstalled);
}

TEST(AutoClicker, AFailedReadIsShownAndTheScanGoesOnWithWhatWasRead) {
  Realm realm(SandboxRealm());
  Client& ann = realm.Join("Ann");
  UILogin& login = AddLoginScreen(realm, ann);
  login.errorText = &ann.scene().CreateObject("Error").AddComponent<Text>();
  login.autoClickerList = {"org.example.first", "org.example.second"};
  // The second argument is the error the read reports; the packages named before it are still
  // delivered.
  ann.scene().Set<InstalledPackages>(
      std::make_unique<ListedPackages>(std::vector<std::string>{"org.example.second"}, "no permission"));
  realm.Step();
  EXPECT_FALSE(login.IsAppInstalled("org.example.first"));
  // The message names the app being looked for as well as the error, and the query itself answers
  // false.
  EXPECT_EQ(login.errorText->text, "Error, org.example.first no permission");
  // org.example.second was delivered despite the error, so the scan still finds it.
  login.CheckAutoclicker();
  EXPECT_TRUE(login.autoClickerInstalled) << "the packages read before the failure count";
}

}  // namespace
}  // namespace ambrel
