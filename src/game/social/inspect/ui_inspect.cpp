/*
 * Lets the local player choose among several players and act on the one chosen. An offered list
 * reaches ShowListPlayer through a signal, a clicked row hands its player to Pick, and Pick stores
 * it as the scene's inspected player. UIInspect polls that shared value each frame, so the two
 * windows never call each other. Walk and Follow send a command and then clear the value.
 */
#include "game/social/inspect/ui_inspect.h"

#include <fmt/format.h>

#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "game/common/list_rows.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"

namespace ambrel {
namespace {

// A missing object is ignored, and the state is set only when it differs, so callers can repeat
// this every frame.
void Show(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

Player* Inspected(Scene& scene) { return scene.Get<Players>().inspectedPlayer.get(); }

/// The name a player goes by on screen: the one it shows, else its object's.
const std::string& ShownName(const Player& player) {
  return player.nameShow.get().empty() ? player.gameObject().name() : player.nameShow.get();
}
Player* Local(Scene& scene) { return scene.Get<Players>().localPlayer.get(); }

}  // namespace

// Name "Ann" at level 12 gives "Ann lv.12", while "Ann#1" gives "lv.12".
std::string InspectNameLine(const std::string& name, int32_t level) {
  // A name with a "#" is a hidden one: only the level shows.
  if (name.find('#') != std::string::npos) return fmt::format("lv.{}", level);
  return fmt::format("{} lv.{}", name, level);
}

std::string InspectGuildLine(const Player& player) {
  const std::optional<std::string>& guild = player.guild.get();
  if (!guild || guild->empty()) return {};
  switch (player.guildRank.get()) {
    case 1:
      return *guild + " (Sergeant)";
    case 2:
      return *guild + " (Leader)";
    default:
      return *guild;
  }
}

void UIListPlayerElem::Choose() {
  if (list) list->Pick(player.get());
}

void UIListPlayer::Awake() {
  scene().Get<Players>().listPlayersOffered.Connect(
      this, [this](const std::vector<Player*>& players) { ShowListPlayer(players); });
}

void UIListPlayer::ShowListPlayer(const std::vector<Player*>& players) {
  Show(panel, true);
  Prefabs* prefabs = scene().Find<Prefabs>();
  if (!content || !listPlayerElem || !prefabs) return;
  BalancePrefabs(
      scene(),
      [&](Transform& parent) -> GameObject& { return prefabs->Instantiate(*listPlayerElem, &parent); },
      static_cast<int>(players.size()), content->transform());
  size_t i = 0;
  for (Transform* child : content->transform().children()) {
    // Children beyond the list have no player to show, and reading on would run past the vector.
    if (i >= players.size()) break;
    if (auto* row = child->gameObject().GetComponent<UIListPlayerElem>()) {
      row->player = players[i];
      row->list = this;
      SetText(row->text, players[i] ? ShownName(*players[i]) : std::string());
    }
    // Counts children without a row component too, so a child's place and its player's index stay
    // the same.
    ++i;
  }
}

// The panel closes before the player is tested, so a row whose player is gone leaves the current
// inspection as it was.
void UIListPlayer::Pick(Player* player) {
  Show(panel, false);
  if (player) scene().Get<Players>().inspectedPlayer = player;
}

void UIListPlayer::Close() { Show(panel, false); }

void UIInspect::Update() {
  Player* local = Local(scene());
  if (!local) {
    Show(panel, false);
    return;
  }
  Player* inspected = Inspected(scene());
  Show(panel, inspected != nullptr);
  if (!inspected) return;
  // Inspecting oneself is allowed, but walking to or following oneself is not offered.
  Show(panelOther, inspected != local);
  SetText(m_Description, InspectNameLine(ShownName(*inspected), inspected->level.get()));
  SetText(guildName, InspectGuildLine(*inspected));
}

void UIInspect::Walk() {
  Player* local = Local(scene());
  Player* inspected = Inspected(scene());
  // Sends the position as it is at the click; the destination does not track the player
  // afterwards, unlike Follow, which sends the id.
  if (local && inspected) local->Send(CmdSetNewDestination, inspected->position2());
  // Runs even when no command was sent, so the inspection ends either way.
  uninspectPlayer();
}

void UIInspect::Follow() {
  Player* local = Local(scene());
  Player* inspected = Inspected(scene());
  if (local && inspected) local->Send(CmdFollow, inspected->id.get());
  uninspectPlayer();
}

void UIInspect::Close() { Show(panel, false); }

void UIInspect::uninspectPlayer() { scene().Get<Players>().inspectedPlayer = nullptr; }

}  // namespace ambrel
