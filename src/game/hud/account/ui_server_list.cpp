/*
 * While a local player exists, rebuilds the server rows every frame from the network manager's
 * list and turns a click on a row into a change of server. Update filters the entries into
 * listServer, matches the number of label objects to it and lets Fill write each label by
 * position. The click hands the label to Choose, which finds its entry again by ip and port.
 * Countdown and opening check both read UtcClock, so a replaced clock moves them together.
 */
#include "game/hud/account/ui_server_list.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <chrono>

#include "engine/content/prefabs.h"
#include "engine/content/registry.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/window_frame.h"
#include "game/common/list_rows.h"
#include "game/hud/account/account_session.h"
#include "game/hud/login/ui_login.h"
#include "game/net/login/server_list.h"
#include "game/player/player.h"

namespace ambrel {

namespace {
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;

/// Days since the Unix epoch of a UTC time, rounding toward the past.
int64_t DayOf(int64_t seconds) {
  // Plain division would put -1 on day 0; adding 86399 first gives -(86400 / 86400) = -1, and
  // -86400 also lands on -1.
  return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}
}  // namespace

int64_t UtcClock::Now() const {
  if (now) return now();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string OpeningCountdownText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t days = seconds / kSecondsPerDay;
  // 93784 seconds give 1 day and a rest of 7384, which splits into 2 hours, 3 minutes and 4
  // seconds.
  const int64_t rest = seconds % kSecondsPerDay;
  return fmt::format("{}d {:02}:{:02}:{:02}", days, rest / kSecondsPerHour,
                     rest % kSecondsPerHour / kSecondsPerMinute, rest % kSecondsPerMinute);
}

std::vector<ServerInfo> ServersShown(const std::vector<ServerInfo>& servers, int32_t type, uint8_t adminLevel,
                                     int64_t failedDay) {
  std::vector<ServerInfo> shown;
  for (const ServerInfo& entry : servers) {
    // The failed day hides an entry from administrators too; 19969 covers dateOpen from 1725321600
    // to 1725407999.
    if (entry.type != type || DayOf(entry.dateOpen) == failedDay) continue;
    if (entry.restriction > 0 && adminLevel == 0) continue;
    shown.push_back(entry);
  }
  return shown;
}

void UIServerList::Awake() {
  if (!manager) manager = scene().Get<Session>().manager;
}

void UIServerList::SetServerList(int32_t newServerIndex) { currentServerIndex = newServerIndex; }

void UIServerList::Update() {
  Player* player = scene().Get<Players>().localPlayer.get();
  if (!manager) manager = scene().Get<Session>().manager;
  if (!player || !manager || !content || !labelServer) return;
  listServer = ServersShown(manager->serverList, currentServerIndex, player->adminLevel, dateFailedDay);
  Prefabs* prefabs = scene().Find<Prefabs>();
  if (!prefabs) return;
  // The loop below pairs child i with entry i, so the number of labels is matched first.
  BalancePrefabs(
      scene(), [&](Transform& parent) -> GameObject& { return prefabs->Instantiate(*labelServer, &parent); },
      static_cast<int>(listServer.size()), content->transform());
  const int64_t now = scene().Get<UtcClock>().Now();
  size_t i = 0;
  for (Transform* child : content->transform().children()) {
    if (i >= listServer.size()) break;
    if (auto* label = child->gameObject().GetComponent<UIServerLabel>()) Fill(*label, listServer[i], now);
    ++i;
  }
}

void UIServerList::Fill(UIServerLabel& label, const ServerInfo& entry, int64_t now) {
  const bool opens = entry.dateOpen > now;
  if (label.nameServer) {
    label.nameServer->richText = false;  // a server's name is shown as it stands
    label.nameServer->text = opens ? OpeningCountdownText(entry.dateOpen - now) : entry.name;
  }
  label.ip = entry.ip;
  label.port = entry.port;
  if (!label.button) return;
  label.button->interactable = !opens && !IsCurrentServer(*manager, entry);
  // Fill runs on the same label every frame; without this the listeners would pile up and one
  // click would choose many times.
  label.button->onClick.ClearCodeListeners();
  Ref<UIServerLabel> chosen(&label);
  label.button->onClick.Connect(&label, [this, chosen] {
    if (chosen) Choose(*chosen);
  });
}

void UIServerList::Choose(const UIServerLabel& label) {
  if (!manager) return;
  // If two entries share ip and port, the last one in the list is taken.
  const ServerInfo* entry = nullptr;
  for (const ServerInfo& e : listServer) {
    if (e.ip == label.ip && e.port == label.port) entry = &e;
  }
  // Only an entry of the list shown, and never the current server or one not yet open.
  if (!entry || IsCurrentServer(*manager, *entry) || entry->dateOpen > scene().Get<UtcClock>().Now()) return;
  // Looked up before anything changes, so without a login screen the player stays connected.
  UILogin* login = UILogin::Find(scene());
  if (!login) {
    spdlog::warn("no login screen to connect to {} through", entry->name);
    return;
  }
  // Must come before the disconnect below, since the login screen connects to the entry it holds.
  login->SelectServer(*entry);
  scene().Get<Players>().localPlayer = nullptr;
  for (Transform* t = &transform(); t; t = t->parent()) {
    if (auto* frame = t->gameObject().GetComponent<WindowFrame>()) {
      frame->Close();
      break;
    }
  }
  manager->OnClientDisconnect();
}

void RegisterServerListContent(ContentRegistry& registry) {
  registry.RegisterComponent<UIServerList>("UIServerList");
  registry.RegisterComponent<UIServerLabel>("UIServerLabel");
}

}  // namespace ambrel
