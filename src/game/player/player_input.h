// What the local player's keys and clicks ask of the server: a click or tap on another entity it may
// attack makes that its target (CmdSetTarget), elsewhere it walks to the centre of the cell
// (CmdSetNewDestination) unless the UI took the click; the keys bound to Down, Left, Right and Up walk
// one cell at a time (CmdSetJoystickDest), the vertical axis winning over the horizontal; Space, Q, W and E
// cast the first four learned skills (CmdUseSkill) when their checks pass here (the item keys are the
// items folder's). Keys are silent while a text field has the focus. Sends
// commands only: the server decides, and this never changes the player itself. Does nothing on any object but
// the local player's.
#pragma once

#include <boost/describe.hpp>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace ambrel {

class Player;

class LocalPlayerInput : public Component {
 public:
  void Update() override;

 private:
  /// Whether the keys held give a direction this frame.
  bool Keys(Player& player);
  void Tap(Player& player);
  void SkillKeys(Player& player);

  /// The last one-cell destination sent: the same one is never sent twice in a row.
  std::optional<Vec2> posJoystick_;
};
BOOST_DESCRIBE_STRUCT(LocalPlayerInput, (Component), ())

}  // namespace ambrel
