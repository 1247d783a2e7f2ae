/*
 * Runs the account windows: sign-out and account deletion, the rename window and its reminder, the
 * captcha countdown, guest linking and the menu. The components look up the local player when they
 * need it and send requests as calls on it; the rename answer and the captcha come in through the
 * bodies in account_session. Anything that waits runs as a routine, ended by a flag or a handle
 * that its component keeps. The small helpers accept unset references, so a window may lack some
 * of its parts.
 */
#include "game/hud/account/ui_account.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/content/registry.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/window_frame.h"
#include "engine/ui/windows.h"
#include "game/common/crypto.h"
#include "game/hud/account/account_session.h"
#include "game/hud/account/ui_server_list.h"
#include "game/hud/login/ui_login.h"
#include "game/net/player_calls.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"

namespace ambrel {

namespace {

/// The rename window's content file, opened by the reminder.
constexpr std::string_view kRenameWindow = "@windows/account/rename";
constexpr std::string_view kAccountWindow = "@windows/account/account";
constexpr std::string_view kServersWindow = "@windows/account/servers";
/// A generated name carries this mark until the player picks one.
constexpr std::string_view kGeneratedNameMark = "#";
/// A raw Apple nonce is this long.
constexpr int kAppleNonceLength = 32;

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// An unset reference counts as hidden.
bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

Player* LocalPlayer(Scene& scene) { return scene.Get<Players>().localPlayer.get(); }

/// Closes the window that holds `component`, or hides its object when it is in none.
void CloseWindowOf(Component& component) {
  // The walk starts at the component's own object and goes up, so the nearest enclosing frame is
  // the one closed.
  for (Transform* t = &component.transform(); t; t = t->parent()) {
    if (auto* frame = t->gameObject().GetComponent<WindowFrame>()) return frame->Close();
  }
  component.gameObject().SetActive(false);
}

void SetPlain(const Ref<Text>& text, std::string value) {
  if (!text) return;
  text->richText = false;  // what the server sends is shown as it stands
  text->text = std::move(value);
}

// A scene without a Platform service counts as desktop, for which LinkAccount starts nothing.
BuildKind BuildOf(Scene& scene) {
  const Platform* platform = scene.Find<Platform>();
  return platform ? platform->kind() : BuildKind::kDesktop;
}

}  // namespace

// ---- Account window ----

void UIAccount::OnEnable() {
  // Each opening starts with the delete panel hidden and no confirmation text left from the last
  // time.
  Show(panelDelete, false);
  if (inputField) inputField->SetText("");
  SetPlain(textDelete, "");
}

void UIAccount::Diconnect() { SignOutClient(scene()); }

void UIAccount::ShowDelete() {
  if (inputField) inputField->SetText("");
  SetPlain(textDelete, "");
  Show(panelDelete, true);
}

void UIAccount::HideDelete() { Show(panelDelete, false); }

// Clearing the flag calls off the pending sign-out: SignOutLater tests it after its waits and
// FinishDeletion returns at once. The request already sent is not taken back.
void UIAccount::OnDisable() { deleting_ = false; }

void UIAccount::DeleteAccount() {
  Player* player = LocalPlayer(scene());
  // The typed text must equal kDeleteConfirmation exactly, and deleting_ lets one request through
  // at a time.
  if (!player || !inputField || inputField->text() != kDeleteConfirmation || deleting_) return;
  deleting_ = true;
  player->Send(CmdDeleteAccount);
  SetPlain(textDelete, "Deleting...");
  StartRoutine(SignOutLater());
}

Routine UIAccount::SignOutLater() {
  // The first pause gives the answer time to arrive; after it, the token is checked every
  // kAnswerCheckSeconds.
  co_await Seconds(kSignOutDelaySeconds);
  // The server's answer forgets the token and ends the connection; a connection that ends without it
  // deleted nothing that the player was told of, so it signs nobody out.
  const auto answered = [this] {
    const NetworkAuthenticatorMMO* auth = scene().Get<Session>().authenticator.get();
    return !auth || auth->loginTokenId.empty();
  };
  while (deleting_ && !answered() && LocalPlayer(scene())) co_await Seconds(kAnswerCheckSeconds);
  // The loop also ends when the window was disabled or the player is gone, so both conditions are
  // tested again here.
  if (deleting_ && answered()) FinishDeletion();
  deleting_ = false;
}

void UIAccount::FinishDeletion() {
  if (!deleting_) return;
  deleting_ = false;  // before the sign-out, which may close this window and land here again
  Diconnect();
}

// ---- Rename window ----

int Utf16Length(std::string_view utf8) {
  // Counts lead bytes instead of decoding, so the text must be valid UTF-8: "é" has two bytes and
  // gives one unit, a four-byte emoji gives two.
  int units = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
  }
  return units;
}

void UIRename::OnEnable() {
  // Without a local player the panels stay as they were, and the next Update closes the window.
  if (!LocalPlayer(scene())) return;
  Show(surePanel, false);
  Show(buttonOk, true);
}

void UIRename::Start() {
  // Connected in Start and not in OnEnable, so that opening the window again does not add a second
  // handler.
  if (inputField) inputField->onValueChanged.Connect(this, [this](const std::string&) { UpdateField(); });
}

void UIRename::Update() {
  Player* player = LocalPlayer(scene());
  // The window lives only as long as the name carries the mark. A successful rename therefore
  // closes it without a message of its own: the Rename body changes the object's name and the next
  // Update sees it.
  if (!player || player->gameObject().name().find(kGeneratedNameMark) == std::string::npos) {
    Close();
    return;
  }
  // Read every frame, so a change of guest state shows while the window is open.
  const bool guest = player->isGuest();
  Show(guestMode, guest);
  Show(noGuestMode, !guest);
}

// Reached from MessageRename with the server's text and from Confirm for a bad length; both put
// the window back to its first step, so the player can try again.
void UIRename::SetText(const std::string& textStr) {
  SetPlain(text, textStr);
  Show(surePanel, false);
  Show(buttonOk, true);
}

void UIRename::UpdateField() {
  if (!inputField) return;
  std::string name = inputField->text();
  // Text without a space is left untouched. Should SetText below raise onValueChanged again, the
  // second pass ends here instead of looping.
  if (name.find(' ') == std::string::npos) return;
  // Removes spaces anywhere in the name, not just at its ends: "Ann Lee" becomes "AnnLee".
  std::erase(name, ' ');
  inputField->SetText(name);
}

// First of two steps: nothing is sent until Confirm.
void UIRename::AskConfirm() {
  Show(surePanel, true);
  Show(buttonOk, false);
}

void UIRename::Cancel() {
  Show(surePanel, false);
  Show(buttonOk, true);
}

void UIRename::Confirm() {
  Player* player = LocalPlayer(scene());
  if (!player || !inputField) return;
  const std::string& name = inputField->text();
  // Measured in UTF-16 units, so an emoji can take two places of the limit; lengths equal to
  // either limit pass.
  const int length = Utf16Length(name);
  if (length < kMinNameLength || length > kMaxNameLength) {
    SetText("Bad name size");
    return;
  }
  // The window stays open here: a text from the server arrives through SetText, and a new name
  // makes Update close it.
  player->Send(CmdRename, name);
}

void UIRename::Close() { CloseWindowOf(*this); }

// ---- Rename reminder ----

void UIRenameButton::Start() {
  started_ = true;
  timer_ = StartRoutine(CheckForever());
}

void UIRenameButton::OnEnable() {
  // Enabling again restarts the timer; the first enabling leaves it to Start.
  if (!started_) return;
  // Without this, the old loop would go on beside the new one and both would call Check.
  timer_.Stop();
  timer_ = StartRoutine(CheckForever());
}

Routine UIRenameButton::CheckForever() {
  // panelFull comes up at most once per run of this routine; enabling the object again starts a
  // new run and allows it again.
  fullShown_ = false;
  for (;;) {
    // The wait comes first, so nothing is shown during the first kCheckSeconds.
    co_await Seconds(kCheckSeconds);
    Check();
  }
}

void UIRenameButton::Check() {
  // Kept between checks and looked up again only when the reference is empty.
  if (!player) player = LocalPlayer(scene());
  Player* p = player.get();
  if (p) Show(guestMode, p->isGuest());
  const bool generated = p && p->gameObject().name().find(kGeneratedNameMark) != std::string::npos;
  // At any alpha other than 1, or without a canvasGroup, control falls through and the reminder is
  // put away, just as it is for a chosen name.
  if (generated && canvasGroup && canvasGroup->alpha == 1.f) {
    if (!Shown(panel)) {
      Show(panel, true);
      Show(panelDisable, false);
    }
    // The full prompt is for players at level 1 or below and gives way to panelWelcome. fullShown_
    // stays false while that panel is up, so a later check still brings the prompt.
    if (p->level <= 1 && !fullShown_ && !Shown(panelWelcome)) {
      fullShown_ = true;
      Show(panelFull, true);
    }
    return;
  }
  if (Shown(panel)) {
    Show(panel, false);
    Show(panelDisable, true);
  }
}

void UIRenameButton::OpenRename() {
  Show(panelFull, false);
  scene().Get<Windows>().Open(kRenameWindow);
}

void UIRenameButton::Later() { Show(panelFull, false); }

// ---- Captcha window ----

void UIAntiBot::Awake() {
  // Found before its first frame too: a captcha may come with the player.
  scene().Get<AntiBot>().singleton = this;
}

void UIAntiBot::Start() { scene().Get<AntiBot>().singleton = this; }

void UIAntiBot::ShowTime() { SetPlain(textTime, std::to_string(timer) + "s"); }

void UIAntiBot::Open(int time, const std::string& captcha) {
  Show(panel, true);
  SetPlain(textCaptcha, captcha);
  timer = time;
  ShowTime();
  // A new captcha may arrive while the last one is counting; left running, the old routine would
  // take seconds off the new timer as well.
  countdown_.Stop();
  countdown_ = StartRoutine(CountDown());
}

Routine UIAntiBot::CountDown() {
  // Read once as the fixed base of the waits: pass 3 resuming 0.02 s late aims at opened + 4 and
  // so waits 0.98 s.
  const double opened = scene().time().time;
  // Pass 0 leaves the opening value standing and each later pass takes one off. With 60 seconds,
  // pass 1 shows "59s" and pass 60 reaches 0 and closes the panel.
  for (int pass = 0;; ++pass) {
    if (pass > 0) {
      --timer;
      ShowTime();
    }
    // A panel hidden by other code ends the countdown at its next pass; running out of time hides
    // the panel and sends no answer.
    if (!Shown(panel) || timer <= 0) {
      Show(panel, false);
      co_return;
    }
    // Each second counted from the opening, so that a frame's lateness does not add up over the minute.
    co_await Seconds(opened + pass + 1 - scene().time().time);
  }
}

void UIAntiBot::LaunchCheck() {
  if (!Shown(panel)) return;  // answered already, or closed: one answer per captcha
  if (Player* player = LocalPlayer(scene()))
    player->Send(CmdCheckCaptcha, inputField ? inputField->text() : "");
  // Closed as soon as the answer is given, without waiting for the server's verdict.
  Show(panel, false);
  countdown_.Stop();
  if (inputField) inputField->SetText("");
}

// ---- Guest link ----

void UIGuestMode::Update() {
  const Player* player = LocalPlayer(scene());
  // Set every frame, so the panel goes away once the player is no longer a guest or has left.
  Show(linkPanel, player && player->isGuest());
}

void UIGuestMode::LinkAccount() {
  // Web and iPhone builds start a link from here; for other kinds the call does nothing.
  const BuildKind kind = BuildOf(scene());
  if (kind == BuildKind::kWeb) OnLogInGoogle();
  if (kind == BuildKind::kIPhone) OnLogIOS();
}

void UIGuestMode::SendLink(const std::string& token) {
  // An empty token is dropped, and so is one that arrives when there is no local player.
  if (token.empty()) return;
  if (Player* player = LocalPlayer(scene())) player->Send(CmdLinkAccount, token);
}

void UIGuestMode::OnLogInGoogle() {
  if (BuildOf(scene()) == BuildKind::kWeb) {
    OnLogInGoogleWeb();
  } else {
    OnLogInGoogleNative();
  }
}

void UIGuestMode::OnLogInGoogleWeb() {
  SignInServices* services = scene().Find<SignInServices>();
  if (!services || !services->web) return;
  services->web->SignOut();
  // The answer may come after this component is gone; the reference then tests false and the
  // answer is ignored.
  Ref<UIGuestMode> self(this);
  // Only a sign-in that succeeded links, and with its own token: never a token left from before.
  services->web->SignIn([self](bool success, std::string, std::optional<GoogleUser> user) {
    if (!self || !success || !user) return;
    self->SendLink(user->idToken);
  });
}

// Three answers in a row lead to the link: the Google sign-in gives an ID token, the identity
// service turns it into a user, and GetToken fetches the token that SendLink passes on. The
// services are looked up again before each further request, because they may have gone during the
// wait.
void UIGuestMode::OnLogInGoogleNative() {
  SignInServices* services = scene().Find<SignInServices>();
  if (!services || !services->native || !services->identity) return;
  if (services->web) services->web->SignOut();
  services->native->SignOut();
  services->native->Disconnect();
  NativeGoogleSignIn::Configuration configuration;
  if (const LoginAddresses* addresses = scene().Find<LoginAddresses>())
    configuration.webClientId = addresses->webClientId;
  // The client id has to be in the configuration before this call; without LoginAddresses it keeps
  // its default.
  services->native->Reset(configuration);
  Ref<UIGuestMode> self(this);
  services->native->SignIn([self](NativeGoogleSignIn::Result result) {
    if (!self || result.end != TaskEnd::kCompleted) return;  // failed or cancelled: silently
    SignInServices* s = self->scene().Find<SignInServices>();
    if (!s || !s->identity) return;
    s->identity->SignInWithGoogle(result.user.idToken, [self](IdentityService::SignInResult r) {
      if (!self || r.end != TaskEnd::kCompleted) return;
      SignInServices* s2 = self->scene().Find<SignInServices>();
      if (!s2 || !s2->identity) return;
      s2->identity->GetToken(r.userId, true, [self](IdentityService::TokenResult t) {
        if (!self) return;
        if (t.end == TaskEnd::kCanceled) return spdlog::info("Cancel");
        if (t.end == TaskEnd::kFaulted) return spdlog::info("Fault");
        spdlog::info("Begin link");
        self->SendLink(t.token);
      });
    });
  });
}

// Reduces a sign-in result to the user id, or to nothing when it was cancelled or failed, so
// OnLogIOS has one value to test.
std::optional<std::string> UIGuestMode::HandleSignInWithUser(const IdentityService::SignInResult& result) {
  if (result.end == TaskEnd::kCanceled) {
    spdlog::info("the identity sign-in was cancelled");
    return std::nullopt;
  }
  if (result.end == TaskEnd::kFaulted) {
    spdlog::info("the identity sign-in failed");
    return std::nullopt;
  }
  spdlog::info("identity sign-in completed for user {}", result.userId);
  return result.userId;
}

void UIGuestMode::OnLogIOS() {
  SignInServices* services = scene().Find<SignInServices>();
  if (!services || !services->apple || !services->identity) return;
  // A fresh nonce for each login. Apple gets only its SHA-256 hash, while the raw text is kept for
  // the identity service, which needs it to match the hash inside Apple's token.
  appleRawNonce_ = GenerateRandomString(kAppleNonceLength);
  Ref<UIGuestMode> self(this);
  services->apple->Login(GenerateSHA256NonceFromRawNonce(appleRawNonce_),
                         [self](std::optional<AppleSignIn::Credential> credential, std::string) {
                           if (!self || !credential) return;  // an Apple error ends the link silently
                           SignInServices* s = self->scene().Find<SignInServices>();
                           if (!s || !s->identity) return;
                           // The credential holds bytes and the identity service is given strings;
                           // the bytes are copied unchanged.
                           auto text = [](const std::vector<uint8_t>& b) {
                             return std::string(b.begin(), b.end());
                           };
                           s->identity->SignInWithApple(
                               text(credential->identityToken), self->appleRawNonce_,
                               text(credential->authorizationCode), [self](IdentityService::SignInResult r) {
                                 if (!self) return;
                                 const std::optional<std::string> user = self->HandleSignInWithUser(r);
                                 SignInServices* s2 = self->scene().Find<SignInServices>();
                                 if (!user || !s2 || !s2->identity) return;
                                 s2->identity->GetToken(*user, true, [self](IdentityService::TokenResult t) {
                                   // A token request that was cancelled or failed ends the link
                                   // here without a log line.
                                   if (self && t.end == TaskEnd::kCompleted) self->SendLink(t.token);
                                 });
                               });
                         });
}

// Checked every frame, so the buttons follow the local player's arrival and departure.
void UIAccountMenu::Update() { Show(buttons, LocalPlayer(scene()) != nullptr); }

// Toggle lets the same button close the window it opened.
void UIAccountMenu::OpenAccount() { scene().Get<Windows>().Toggle(kAccountWindow); }
void UIAccountMenu::OpenServers() { scene().Get<Windows>().Toggle(kServersWindow); }

void RegisterAccountContent(ContentRegistry& registry) {
  registry.RegisterComponent<UIAccountMenu>("UIAccountMenu");
  registry.RegisterComponent<UIAccount>("UIAccount");
  registry.RegisterComponent<UIRename>("UIRename");
  registry.RegisterComponent<UIRenameButton>("UIRenameButton");
  registry.RegisterComponent<UIAntiBot>("UIAntiBot");
  registry.RegisterComponent<UIGuestMode>("UIGuestMode");
  // The server list registers its own components; calling it here lets one call cover the whole
  // folder.
  RegisterServerListContent(registry);
}

}  // namespace ambrel
