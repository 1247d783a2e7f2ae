/*
 * Runs the client's session from start-up to disconnect. Start fills the palettes, against which
 * player colours are later checked, and launches the endless pool sweep. OnStartClient installs
 * the message handlers; a disconnecting error and a clear-token message both end in
 * ForgetTokenAndStop. The state becomes World in Update once a local player exists and returns to
 * Offline in OnClientDisconnect, while Handshake is set by the authenticator. The server-side
 * senders do nothing when there is no server.
 */
#include "game/net/session/network_manager_mmo.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "game/common/effects/effect_pool.h"
#include "game/common/hooks.h"
#include "game/model/entity/status_visuals.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "replication/net/network_client.h"
#include "replication/net/network_server.h"

namespace ambrel {
namespace {

/// The one error text that the client treats on its own: the server wants a newer client.
constexpr std::string_view kOutdatedVersion = "Outdated version";

uint8_t PaletteByte(float channel) {
  // NaN is replaced first, because clamp would let it through and converting it to an integer is
  // undefined.
  const float clamped = std::clamp(std::isnan(channel) ? 0.f : channel, 0.f, 1.f);
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<uint8_t>(std::nearbyint(clamped * 255.f));
}

void FillPalette(const Ref<GameObject>& holder, std::vector<Color32>& palette) {
  // Emptied first, so a missing holder leaves an empty palette and a second fill adds no
  // duplicates.
  palette.clear();
  if (!holder) {
    spdlog::error("a palette object is missing from the scene");
    return;
  }
  // The order of the children is the colour index. A child without a graphic leaves no gap: of
  // three children with the second skipped, the third gets index 1.
  for (const Transform* child : holder->transform().children()) {
    const Graphic* graphic = child->gameObject().GetComponent<Graphic>();
    if (!graphic) {
      spdlog::error("palette entry {} has no UI graphic", child->gameObject().name());
      continue;
    }
    palette.push_back(PaletteColor(Color::From(graphic->color)));
  }
}

}  // namespace

Color32 PaletteColor(Color colour) {
  return {PaletteByte(colour.r), PaletteByte(colour.g), PaletteByte(colour.b), PaletteByte(colour.a)};
}

void NetworkManagerMMO::Awake() {
  NetworkManager::Awake();
  scene().Get<Session>().manager = this;
}

void NetworkManagerMMO::Start() {
  NetworkManager::Start();
  // Hooks run before the palettes are filled, so a "Start_" hook cannot count on their colours.
  HookRegistry::Instance().InvokeMany(*this, "Start_");
  Palettes& palettes = scene().Get<Palettes>();
  FillPalette(paletteColor1Gob, palettes.paletteColor1);
  FillPalette(paletteColor2Gob, palettes.paletteColor2);
  FillPalette(paletteColorSkinGob, palettes.paletteColorSkin);
  ServeSlowAura(scene(), effectSlow);
  StartRoutine(CleanPoolForever());
}

Routine NetworkManagerMMO::CleanPoolForever() {
  for (;;) {
    co_await Seconds(kCleanPoolSeconds);
    CleanAnimationPool();
  }
}

void NetworkManagerMMO::CleanAnimationPool() {
  scene().Get<EffectPool>().RemoveToMuchTimeGobCache();
  cleanAnimationPool.Emit();
}

void NetworkManagerMMO::Update() {
  // Only the world raises the state this way; a disconnect lowers it.
  if (client().localPlayer()) state = NetworkState::World;
}

void NetworkManagerMMO::OnServerAddPlayer(NetworkConnection&) {
  spdlog::warn("Use the CharacterSelectMsg instead");
}

void NetworkManagerMMO::OnClientConnect() { NetworkManager::OnClientConnect(); }

void NetworkManagerMMO::OnClientDisconnect() {
  NetworkClient& net = client();
  // Called directly (a server switch): closing the connection calls back here once it is closed.
  if (net.active()) {
    // Returning after this leaves the base call and the Offline state to that callback; going on
    // would do both twice.
    net.Disconnect();
    return;
  }
  spdlog::debug("OnClientDisconnect");  // every failed attempt: the frame rule retries each frame
  NetworkManager::OnClientDisconnect();
  state = NetworkState::Offline;
}

void NetworkManagerMMO::OnStartClient() {
  NetworkManager::OnStartClient();
  NetworkClient& net = client();
  net.RegisterHandler(
      kErrorMsg, [this](ErrorMsg&& m) { OnClientError(m); }, true);
  net.RegisterHandler(
      kClearTokenMsg, [this](ClearTokenMsg&& m) { OnClearToken(m); }, true);
  net.RegisterHandler(
      kCharacterCreateFinishMsg, [this](CharacterCreateFinishMsg&& m) { OnCharacterCreateFinish(m); }, false);
  HookRegistry::Instance().InvokeMany(*this, "OnStartClient_");
}

void NetworkManagerMMO::OnApplicationQuit() {
  NetworkManager::OnApplicationQuit();
  NetworkClient& net = client();
  if (!net.connected()) return;
  net.Disconnect();
  spdlog::info("OnApplicationQuit: stopped client");
}

void NetworkManagerMMO::OnClientError(const ErrorMsg& message) {
  spdlog::info("OnClientError: {}", message.text);
  // The match is exact and case-sensitive; any other wording goes to the pop-up.
  if (message.text == kOutdatedVersion) {
    if (uiOutdatedVersion) uiOutdatedVersion->SetActive(true);
  } else {
    // The server's text is shown as it stands, never read as markup.
    if (uiPopupText) {
      uiPopupText->richText = false;
      uiPopupText->text = message.text;
    }
    if (uiPopup) uiPopup->SetActive(true);
  }
  // Applies to both branches, and comes last so that the message is already on screen when the
  // connection closes.
  if (message.causesDisconnect) ForgetTokenAndStop();
}

void NetworkManagerMMO::OnClearToken(const ClearTokenMsg&) { ForgetTokenAndStop(); }

void NetworkManagerMMO::OnCharacterCreateFinish(const CharacterCreateFinishMsg&) {
  if (uiCharacterCreation) uiCharacterCreation->SetActive(false);
}

void NetworkManagerMMO::ForgetTokenAndStop() {
  // Forgotten first, so that nothing that hears the disconnect reconnects with it.
  if (NetworkAuthenticatorMMO* auth = scene().Get<Session>().authenticator.get()) auth->ForgetToken();
  client().Disconnect();
  // Where the scene also runs an active server, it ends together with the client.
  if (NetworkServer* s = server(); s && s->active()) s->Stop();
}

bool NetworkManagerMMO::IsAllowedCharacterName(std::string_view name) const {
  return IsWordName(name, characterNameMaxLength);
}

bool NetworkManagerMMO::IsConnecting() const {
  const NetworkClient& net = client();
  return net.active() && !net.ready();
}

// Only raises the flag that quitRequested() reports; nothing is closed here.
void NetworkManagerMMO::Quit() { quitRequested_ = true; }

Vec2 NetworkManagerMMO::GetNearestStartPosition(Vec2 from) const {
  const StartPositions* starts = scene().Find<StartPositions>();
  if (!starts || starts->positions.empty()) return from;
  Vec2 best = starts->positions.front();
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Vec2 p : starts->positions) {
    const float d = glm::length(p - from);
    // The strict comparison keeps the earlier of two equally near positions: from (0, 0), both (3,
    // 4) and (5, 0) lie 5 away, and the one listed first is returned.
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

void NetworkManagerMMO::ServerSendError(NetworkConnection& connection, const std::string& error,
                                        bool disconnect) {
  NetworkServer* s = server();
  if (!s) return;
  // The connection is not closed here: the flag travels with the message, and the client ends the
  // session itself when it is set.
  s->Send(connection, kErrorMsg, ErrorMsg{error, disconnect});
}

void NetworkManagerMMO::ServerSendClearToken(NetworkConnection& connection) {
  if (NetworkServer* s = server()) s->Send(connection, kClearTokenMsg, ClearTokenMsg{});
}

}  // namespace ambrel
