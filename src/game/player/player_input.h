// What the local player's input asks of the server, once a frame while it is idle or walking: the
// on-screen joystick or the bound direction keys become a one-cell destination (the vertical axis
// first, never a diagonal), the action keys cast, drink, switch class and pick up, and a tap aims a
// waiting spell or rune, targets a monster or another entity, offers the players under the finger
// for inspection, or walks there. Sends commands and sets the scene's selection flags only; it never
// changes the player itself, and does nothing on any object but the local player's.
#pragma once

#include <boost/describe.hpp>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace ambrel {

class Player;

/// A joystick axis counts as pushed beyond this.
inline constexpr float kAxisThreshold = 0.5f;
/// A tap picks the entities this near the tapped cell's centre, in world units.
inline constexpr float kSelectionRadius = 0.8f;

/// One cell's step for a direction: up and down win over left and right, so no step is diagonal.
Vec2 JoystickStep(Vec2 axes);

/// The local player's input for this frame; the client update calls it while IDLE or MOVING.
void SelectionHandling(Player& player);
/// Kept for the order of the frame: the direction keys are read by SelectionHandling.
void WASDHandling(Player& player);

/// The on-screen joystick's widget: lays the joystick's circle over its own box, moves the handle
/// under the thumb, hands the direction to the local player every frame, and shows the joystick only
/// on the phone builds.
class PlayerJoystick : public Component {
 public:
  Ref<RectTransform> handle;

  void Start() override;
  void Update() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(PlayerJoystick, (Component), (handle))

}  // namespace ambrel
