// The windows that open on other players: the chooser offered when a tap finds several players under
// the finger, and the inspection window of the one player chosen, with the way to walk to or follow
// them. Both read the scene's players and send commands only; neither changes a player.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/content/document.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace ambrel {

class Player;

/// The inspection window's name line: "lv." and the level for a name with a "#" (the name is hidden),
/// else the name, " lv." and the level.
std::string InspectNameLine(const std::string& name, int32_t level);
/// The guild line: empty outside a guild, else the guild's name with the rank after a Member's.
std::string InspectGuildLine(const Player& player);

class UIListPlayer;

/// One row of the chooser: the player's name; a click picks that player.
class UIListPlayerElem : public Component {
 public:
  Ref<Text> text;
  Ref<Player> player;
  Ref<UIListPlayer> list;
  void Choose();
};
BOOST_DESCRIBE_STRUCT(UIListPlayerElem, (), (text, Choose))

/// The chooser: one row per player found under a tap; the row picked becomes the inspected player.
class UIListPlayer : public Component {
 public:
  Ref<GameObject> panel;
  Ref<GameObject> content;
  const ContentTemplate* listPlayerElem = nullptr;

  void Awake() override;
  /// Shows the panel with exactly one row per player, in the order given.
  void ShowListPlayer(const std::vector<Player*>& players);
  /// Hides the panel; the row of a player that has gone away only closes it.
  void Pick(Player* player);
  void Close();
};
BOOST_DESCRIBE_STRUCT(UIListPlayer, (), (panel, content, listPlayerElem, Close))

/// The inspection window: open exactly while the scene names an inspected player that still exists.
/// Every action but Close ends the inspection, which closes the window on the next frame.
class UIInspect : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Text> m_Description;
  Ref<Text> guildName;
  /// The buttons offered for another player only.
  Ref<GameObject> panelOther;

  void Update() override;
  /// Walks to where the inspected player stands.
  void Walk();
  /// Follows the inspected player.
  void Follow();
  /// Hides the panel only: while a player stays inspected it shows again on the next frame.
  void Close();
  void uninspectPlayer();
};
BOOST_DESCRIBE_STRUCT(UIInspect, (),
                      (panel, m_Description, guildName, panelOther, Walk, Follow, Close, uninspectPlayer))

}  // namespace ambrel
