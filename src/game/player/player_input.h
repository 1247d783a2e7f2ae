// What the local player's keys and clicks ask of the server: a click or tap walks to the centre of
// its cell (CmdSetNewDestination) unless the UI took it; the keys bound to Down, Left, Right and Up
// (silent while a text field has the focus) walk one cell at a time (CmdSetJoystickDest), the
// vertical axis winning over the horizontal. Sends commands only: the server decides every step, and
// this never moves the player itself. Does nothing on any object but the local player's.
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

  /// The last one-cell destination sent: the same one is never sent twice in a row.
  std::optional<Vec2> posJoystick_;
};
BOOST_DESCRIBE_STRUCT(LocalPlayerInput, (Component), ())

}  // namespace ambrel
