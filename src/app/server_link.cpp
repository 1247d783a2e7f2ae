/*
 * Start hooks three signals of the scene's network manager and makes the first attempt; after that
 * Update polls each frame and calls Attempt again once the network client is idle and the clock
 * has reached retryAt_. attempting_ and opened_ record how far the current attempt got, and Lost
 * turns them into the status wording and the time of the next try.
 */
#include "app/server_link.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <limits>

#include "engine/scene/scene.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "replication/net/network_client.h"

namespace ambrel {

void ServerLink::Start() {
  NetworkManagerMMO* manager = scene().Get<Session>().manager.get();
  if (!manager) {
    SetStatus("the scene has no network manager", true);
    // Infinity keeps the time test in Update true on each frame, so no attempt follows.
    retryAt_ = std::numeric_limits<double>::infinity();
    return;
  }
  manager->clientOpened.Connect(this, [this] {
    opened_ = true;
    SetStatus(fmt::format("signing in at {}:{}...", host, port), false);
  });
  manager->clientConnected.Connect(this, [this] {
    attempting_ = false;
    SetStatus(fmt::format("connected to {}:{} over {} and signed in", host, port, transportName), false);
  });
  manager->clientDisconnected.Connect(this, [this] { Lost(); });
  // Comes last because the handlers must be in place before StartClient can raise their signals.
  Attempt();
}

void ServerLink::Update() {
  NetworkClient& net = scene().Get<NetworkClient>();
  if (net.active() || scene().time().realtimeSinceStartup() < retryAt_) return;
  Attempt();
}

void ServerLink::Attempt() {
  auto transport = makeTransport ? makeTransport() : nullptr;
  if (!transport) {
    SetStatus(fmt::format("this build has no {} transport", transportName), true);
    retryAt_ = std::numeric_limits<double>::infinity();
    return;
  }
  Session& session = scene().Get<Session>();
  if (!session.manager) return;
  // Until the player signs in through a screen of their own, the client signs in by itself: with
  // the token the server gave last time, or as a guest on this device.
  if (NetworkAuthenticatorMMO* auth = session.authenticator.get(); auth && auth->loginTokenId.empty()) {
    auth->loginTokenId = auth->StoredToken();
    if (auth->loginTokenId.empty()) auth->loginTokenId = auth->guestMarker;
  }
  attempting_ = true;
  attemptedAt_ = scene().time().realtimeSinceStartup();
  SetStatus(fmt::format("connecting to {}:{} over {}...", host, port, transportName), false);
  session.manager->StartClient(std::move(transport), host, port);
}

void ServerLink::Lost() {
  // If attempting_ is already clear, clientConnected had come, so a working connection was lost.
  // If it is still set, opened_ tells a sign-in that did not finish from a server that never
  // answered.
  const char* what = !attempting_ ? "lost the server at"
                     : opened_    ? "the sign-in ended at"
                                  : "no server answers at";
  SetStatus(fmt::format("{} {}:{} over {}; trying again every {} s", what, host, port, transportName,
                        kRetrySeconds),
            true);
  // A failed attempt counts from its start, so that attempts begin every kRetrySeconds.
  const double now = scene().time().realtimeSinceStartup();
  // An attempt begun at 10 s that fails at 12 s is retried at 13 s; a connection lost at 12 s is
  // retried at 15 s. The flag must be read here, before it is cleared below.
  retryAt_ = (attempting_ ? attemptedAt_ : now) + kRetrySeconds;
  attempting_ = false;
  opened_ = false;
}

void ServerLink::SetStatus(std::string text, bool warn) {
  if (text == status_) return;
  status_ = std::move(text);
  warn ? spdlog::warn("{}", status_) : spdlog::info("{}", status_);
  // Once connected the world speaks for itself.
  if (statusText) statusText->text = scene().Get<NetworkClient>().connected() ? "" : status_;
}

}  // namespace ambrel
