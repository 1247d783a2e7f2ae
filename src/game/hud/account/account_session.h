// What the server's account and moderation calls do on this client: a kick, a move to another game
// server and back, a rename answer, the captcha, and the sign-out that the account window shares with
// them. The bodies only end or redirect the connection and hand texts to the windows; the server
// decides every outcome. Nothing here logs or shows a token.
#pragma once

#include <string>

#include "replication/net/remote_call.h"

namespace ambrel {

class NetworkManagerMMO;
class Player;
class Scene;
struct ServerInfo;

/// Scene service: the server the client was on before the last switch (empty before any).
struct ServerSwitch {
  std::string oldServer;
};

/// Ends this client's connection: disconnected, Offline, no local player. The sign-in token stays, so
/// the login screen may connect again by itself.
void CutOffClient(Scene& scene);
/// Forgets the sign-in token first (in memory and in the secret store), then cuts off: the login screen
/// waits for a new sign-in.
void SignOutClient(Scene& scene);
/// Whether `entry` is the server of the current connection: the same address and port.
bool IsCurrentServer(const NetworkManagerMMO& manager, const ServerInfo& entry);

// Client bodies of the player's owner and broadcast calls.
void KickByServer(Player& player);
void SwitchServer(Player& player, std::string serverIP);
void SwitchServerBack(Player& player);
void MessageRename(Player& player, std::string message);
void Rename(Player& player, std::string rename);
void OpenBotChecker(Player& player, std::string captcha);

// Server rule: an administrator's clean-up of every item drop the database keeps.
void MsgDeleteItems(Player& player);

/// Registers the client bodies above and the clean-up rule.
void RegisterAccountCalls(CallRegistry& calls);

}  // namespace ambrel
