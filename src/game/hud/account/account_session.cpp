/*
 * Carries out the server's account calls on the client, plus one administrator clean-up that runs
 * on the server. RegisterAccountCalls binds each body to its call. Kicks and sign-outs meet in
 * CutOffClient, while moves between servers go through MoveTo, which leaves the token alone so
 * that the login screen can connect again. SwitchServer records the address being left in
 * ServerSwitch, and SwitchServerBack reads it.
 */
#include "game/hud/account/account_session.h"

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"
#include "game/hud/account/ui_account.h"
#include "game/hud/login/ui_login.h"
#include "game/model/entity/item_drop.h"
#include "game/net/login/server_list.h"
#include "game/net/player_calls.h"
#include "game/net/player_chat.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"
#include "replication/net/network_client.h"
#include "replication/net/network_server.h"

namespace ambrel {

namespace {

constexpr const char* kItemsDeletedNotice = "All items have been deleted from the database!";
/// Seconds the server gives the player to answer a captcha.
constexpr int kCaptchaSeconds = 60;

NetworkManagerMMO* ManagerOf(Scene& scene) { return scene.Get<Session>().manager.get(); }

// A manager may have no server object at all, which counts as not active.
bool ServerActive(const NetworkManagerMMO& manager) {
  const NetworkServer* server = manager.server();
  return server && server->active();
}

/// Points the login screen at `ip` (its first entry there) and lets the disconnect handling run; the
/// token stays, so the login screen's next frame connects there.
void MoveTo(Player& player, NetworkManagerMMO& manager, const std::string& ip) {
  Scene& scene = player.scene();
  if (UILogin* login = UILogin::Find(scene)) {
    // An address that the list does not hold leaves the login screen's choice as it was; the
    // disconnect still follows.
    if (const ServerInfo* entry = FindServer(manager.serverList, ip)) login->SelectServer(*entry);
  } else {
    spdlog::warn("no login screen to reconnect through");
  }
  // Cleared before the disconnect handling, so whatever runs in it finds no local player.
  scene.Get<Players>().localPlayer = nullptr;
  manager.OnClientDisconnect();
}

}  // namespace

void CutOffClient(Scene& scene) {
  NetworkManagerMMO* manager = ManagerOf(scene);
  if (!manager) return;
  // Closing the connection is the local player's connection and the networking client in one.
  manager->StopClient();
  manager->state = NetworkState::Offline;
  scene.Get<Players>().localPlayer = nullptr;
}

void SignOutClient(Scene& scene) {
  // Forgotten before the connection ends, so that nothing hearing the disconnect reconnects with it.
  if (NetworkAuthenticatorMMO* auth = scene.Get<Session>().authenticator.get()) auth->ForgetToken();
  CutOffClient(scene);
}

bool IsCurrentServer(const NetworkManagerMMO& manager, const ServerInfo& entry) {
  // An empty connection address matches nothing, not even an entry whose ip is empty too.
  if (manager.networkAddress().empty() || entry.ip != manager.networkAddress()) return false;
  // The list keeps the port as text; one that does not parse matches no connection.
  const std::optional<uint16_t> port = ParsePort(entry.port);
  return port && *port == manager.networkPort();
}

// A kick drops the token as well, so the login screen does not bring the player straight back.
void KickByServer(Player& player) {
  spdlog::info("kicked by the server");
  SignOutClient(player.scene());
}

void SwitchServer(Player& player, std::string serverIP) {
  NetworkManagerMMO* manager = ManagerOf(player.scene());
  if (!manager || ServerActive(*manager)) return;
  // Nothing happens for the address already in use or for one that is not in the server list.
  if (serverIP == manager->networkAddress() || !FindServer(manager->serverList, serverIP)) return;
  // Noted before the move starts, while networkAddress still names the server being left.
  player.scene().Get<ServerSwitch>().oldServer = manager->networkAddress();
  spdlog::info("the server moves this client to {}", serverIP);
  MoveTo(player, *manager, serverIP);
}

void SwitchServerBack(Player& player) {
  NetworkManagerMMO* manager = ManagerOf(player.scene());
  if (!manager) return;
  const std::string oldServer = player.scene().Get<ServerSwitch>().oldServer;
  // oldServer is kept after the move back; once the client is connected there, the second test
  // makes a repeated call do nothing.
  if (oldServer.empty() || oldServer == manager->networkAddress()) return;
  spdlog::info("the server moves this client back to {}", oldServer);
  MoveTo(player, *manager, oldServer);
}

void MessageRename(Player& player, std::string message) {
  // The first rename window found under the roots takes the message and ends the search; with
  // none, the message is dropped.
  for (GameObject* root : player.scene().roots()) {
    if (auto* rename = root->GetComponentInChildren<UIRename>(true)) return rename->SetText(message);
  }
}

void Rename(Player& player, std::string rename) { player.gameObject().SetName(std::move(rename)); }

void OpenBotChecker(Player& player, std::string captcha) {
  // Set by the captcha window itself in Awake and Start, so it is null in a scene that has none.
  UIAntiBot* window = player.scene().Get<AntiBot>().singleton.get();
  if (!window) {
    spdlog::warn("a captcha arrived but the scene has no captcha window");
    return;
  }
  window->Open(kCaptchaSeconds, captcha);
}

void MsgDeleteItems(Player& player) {
  if (!player.isServer()) {
    spdlog::warn("[Server] function 'void Player::CmdMsgDeleteItems()' called when server was not active");
    return;
  }
  // Only an administrator may clear the world's drops.
  if (player.adminLevel == 0) {
    spdlog::warn("CmdMsgDeleteItems from {} ignored: not an administrator", player.gameObject().name());
    return;
  }
  Scene& scene = player.scene();
  // Collected first and destroyed afterwards, since destroying could change the roots and
  // components being walked.
  std::vector<GameObject*> drops;
  for (GameObject* root : scene.roots()) {
    for (ItemDrop* drop : root->GetComponentsInChildren<ItemDrop>(true)) {
      // Drops with an empty uniqueId are left in the world.
      if (!drop->uniqueId.empty()) drops.push_back(&drop->gameObject());
    }
  }
  NetworkServer& server = scene.Get<NetworkServer>();
  for (GameObject* drop : drops) server.Destroy(*drop);
  // The notice goes out even when there was no drop to delete.
  if (auto* chat = player.GetComponent<PlayerChat>()) chat->SendNotice(kItemsDeletedNotice);
}

void RegisterAccountCalls(CallRegistry& calls) {
  calls.Handle(CmdMsgDeleteItems, &MsgDeleteItems);
  calls.Handle(TargetKickByServer, &KickByServer);
  calls.Handle(TargetSwitchServer, &SwitchServer);
  calls.Handle(TargetSwitchServerBack, &SwitchServerBack);
  calls.Handle(TargetMessageRename, &MessageRename);
  calls.Handle(RpcRename, &Rename);
  calls.Handle(TargetOpenBotChecker, &OpenBotChecker);
}

}  // namespace ambrel
