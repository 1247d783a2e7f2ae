/*
 * Answers the account commands and runs the captcha on the server. Registration binds the command
 * handlers, which find the account by going from the player's identity to its connection id, then
 * to the server's connection and the sign-in service. The captcha spans two calls that share
 * SandboxAccounts, keyed by connection id: counting moves stores an awaited answer, and checking a
 * reply consumes it. Names live both on the game object and in nameShow, and a rename must keep
 * the two in step.
 */
#include "sandbox/account_standin.h"

#include <spdlog/spdlog.h>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/hud/account/ui_account.h"
#include "game/net/game_messages.h"
#include "game/net/player_calls.h"
#include "game/net/player_chat.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"
#include "sandbox/sign_in.h"

namespace ambrel {

namespace {

// Must stay one character long: GeneratedName writes the whole string, but ShownNameOf erases only
// its first character.
constexpr const char* kNameMark = "#";
/// Terms of a captcha sum: 1 to this.
constexpr int kCaptchaTermRange = 9;

uint32_t ConnectionOf(const Player& player) {
  const NetworkIdentity* identity = player.identity();
  return identity ? identity->connectionToClient() : 0;
}

// Empty when the player has no live connection, which LinkAccount takes as a refusal.
std::string AccountOf(Player& player) {
  const NetworkServer& server = player.scene().Get<NetworkServer>();
  const NetworkConnection* connection = server.connection(ConnectionOf(player));
  return connection ? player.scene().Get<SandboxSignIn>().AccountOf(*connection) : std::string();
}

void Notice(Player& player, const std::string& text) {
  if (auto* chat = player.GetComponent<PlayerChat>()) chat->SendNotice(text);
}

// Compares both names because they can differ: an object called "Player#3" may be shown as
// "Player3". The player itself is skipped, so asking for its present name is no clash.
bool NameTaken(Scene& scene, const std::string& name, const Player& self) {
  for (GameObject* root : scene.roots()) {
    for (Player* other : root->GetComponentsInChildren<Player>(true)) {
      if (other == &self) continue;
      if (other->gameObject().name() == name || other->nameShow.get() == name) return true;
    }
  }
  return false;
}

// The form of the name is checked before the scene is searched, and each refusal sends its own
// answer and leaves both names untouched.
void RenamePlayer(Player& player, std::string name) {
  if (Utf16Length(name) < UIRename::kMinNameLength || Utf16Length(name) > UIRename::kMaxNameLength ||
      !IsWordName(name, UIRename::kMaxNameLength)) {
    player.Send(TargetMessageRename, std::string(kRenameBadText));
    return;
  }
  if (NameTaken(player.scene(), name, player)) {
    player.Send(TargetMessageRename, std::string(kRenameTakenText));
    return;
  }
  spdlog::info("{} is now called {}", player.gameObject().name(), name);
  player.gameObject().SetName(name);
  player.nameShow = name;
  player.Send(RpcRename, name);
  player.Send(TargetMessageRename, "You are now called " + name + ".");
}

void DeleteAccount(Player& player) {
  Scene& scene = player.scene();
  NetworkServer& server = scene.Get<NetworkServer>();
  NetworkConnection* connection = server.connection(ConnectionOf(player));
  if (!connection) return;
  // Held as a string of its own, read while the sign-in service still knows the account.
  const std::string account = scene.Get<SandboxSignIn>().AccountOf(*connection);
  scene.Get<SandboxSignIn>().DeleteAccount(account);
  spdlog::info("connection {} deleted its account", connection->id);
  // The answer: the client forgets its token and the connection ends.
  server.Send(*connection, kClearTokenMsg, ClearTokenMsg{});
  // Has to follow the Send, so that the clear-token message goes out before the connection closes.
  server.DisconnectAfterSend(*connection);
}

void LinkAccount(Player& player, std::string token) {
  SandboxSignIn& signIn = player.scene().Get<SandboxSignIn>();
  const std::string account = AccountOf(player);
  // Without an outsideAccount function set, every token yields an empty identity and the link is
  // refused.
  const std::string outside = signIn.outsideAccount ? signIn.outsideAccount(token) : std::string();
  // Link stands last so that it is tried only for a guest account with a known outside identity.
  // Every refusal gets the same answer, and the log line leaves the token out.
  if (account.empty() || !signIn.IsGuestAccount(account) || outside.empty() ||
      !signIn.Link(account, outside)) {
    spdlog::info("{} could not link its account", player.gameObject().name());
    return Notice(player, kLinkFailedText);
  }
  player.SetIsGuest(false);
  spdlog::info("{} linked its guest account", player.gameObject().name());
  Notice(player, kLinkDoneText);
}

void CheckCaptcha(Player& player, std::string captcha) {
  SandboxAccounts& accounts = player.scene().Get<SandboxAccounts>();
  const uint32_t connection = ConnectionOf(player);
  auto it = accounts.captchaAnswers.find(connection);
  if (it == accounts.captchaAnswers.end()) return;  // nothing asked
  // An exact text match: for 7 + 5 only "12" passes, not "012". The result is taken before the
  // erase, which invalidates the iterator.
  const bool right = captcha == it->second;
  // Erased whether right or wrong, so a question can be answered once.
  accounts.captchaAnswers.erase(it);
  if (right) return Notice(player, kCaptchaPassedText);
  spdlog::info("{} failed the captcha and is kicked", player.gameObject().name());
  player.Send(TargetKickByServer);
}

}  // namespace

// Connection 3 gives "Player#3".
std::string GeneratedName(uint32_t connectionId) {
  return "Player" + std::string(kNameMark) + std::to_string(connectionId);
}

std::string ShownNameOf(std::string_view name) {
  std::string shown(name);
  std::erase(shown, *kNameMark);
  return shown;
}

// Sends the name the object already carries, so that name must be set before this call.
void AnnounceNewPlayer(Player& player) {
  const std::string account = AccountOf(player);
  SandboxSignIn& signIn = player.scene().Get<SandboxSignIn>();
  player.SetIsGuest(signIn.IsGuestAccount(account));
  player.adminLevel = signIn.IsAdmin(account) ? 1 : 0;
  player.Send(RpcRename, player.gameObject().name());
}

// Moves made while a question is open are not counted. With captchaAfterMoves at 3, the first two
// moves return early, and the third resets the count and asks.
void CountMove(Player& player) {
  SandboxAccounts& accounts = player.scene().Get<SandboxAccounts>();
  if (accounts.captchaAfterMoves <= 0) return;
  const uint32_t connection = ConnectionOf(player);
  if (accounts.captchaAnswers.count(connection)) return;  // one question at a time
  if (++accounts.moves[connection] < accounts.captchaAfterMoves) return;
  accounts.moves[connection] = 0;
  // The upper bound is exclusive, hence the + 1: terms run from 1 to 9 and sums from 2 to 18.
  const int a = player.scene().random().Range(1, kCaptchaTermRange + 1);
  const int b = player.scene().random().Range(1, kCaptchaTermRange + 1);
  // Kept as text because CheckCaptcha compares it with the string the client sends.
  accounts.captchaAnswers[connection] = std::to_string(a + b);
  player.Send(TargetOpenBotChecker, "How much is " + std::to_string(a) + " + " + std::to_string(b) + "?");
}

void RegisterAccountStandInCalls(CallRegistry& calls) {
  calls.Handle(CmdRename, &RenamePlayer);
  calls.Handle(CmdDeleteAccount, &DeleteAccount);
  calls.Handle(CmdLinkAccount, &LinkAccount);
  calls.Handle(CmdCheckCaptcha, &CheckCaptcha);
}

}  // namespace ambrel
