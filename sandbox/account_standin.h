// The sandbox's answers to the account commands, as a game server gives them: renaming (checked and
// unique), deleting the account (answered by clearing the client's token), linking a guest to an outside
// identity (only with a token the sign-in stand-in issued), and the captcha it asks of a player who
// has sent many walking commands. A bad argument costs that one command and an answer, never the
// connection. Never logs a token.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "replication/net/remote_call.h"

namespace ambrel {

class Player;
class Scene;

/// The rename answers.
inline constexpr const char* kRenameBadText = "Names are 3 to 14 letters, digits or underscores.";
inline constexpr const char* kRenameTakenText = "This name is already taken.";
/// The answers of the guest link and of the captcha, in the player's chat.
inline constexpr const char* kLinkDoneText = "Your account is now linked.";
inline constexpr const char* kLinkFailedText = "The account could not be linked.";
inline constexpr const char* kCaptchaPassedText = "Thank you, you can play on.";

/// Scene service of a sandbox scene.
struct SandboxAccounts {
  /// After this many walking commands a player is asked a captcha (0: never).
  int captchaAfterMoves = 0;
  /// Per connection: walking commands since the last captcha, and the answer awaited ("" for none).
  std::map<uint32_t, int> moves;
  std::map<uint32_t, std::string> captchaAnswers;
};

/// The name a new character carries until it is renamed; the mark tells the client to offer a rename.
std::string GeneratedName(uint32_t connectionId);
/// The name others see on a character's plate and in the kill lines: its name without the made-up
/// mark (a plate shows no name that carries it), so a guest reads "Player3" until it picks its own.
std::string ShownNameOf(std::string_view name);

/// Server: names the new player, sets its administrator level and guest flag, and tells every client
/// the name.
void AnnounceNewPlayer(Player& player);

/// Server: counts a walking command, and asks the captcha when it is time.
void CountMove(Player& player);

/// Registers the bodies of CmdRename, CmdDeleteAccount, CmdLinkAccount and CmdCheckCaptcha.
void RegisterAccountStandInCalls(CallRegistry& calls);

}  // namespace ambrel
