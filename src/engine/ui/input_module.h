// Feeds the scene's Input service into the event system once a frame, before any Update: the mouse
// (or the first finger) as the pointer, the wheel, and the editing and focus keys; Escape that no
// field used closes the topmost window. It tells the Actions service whether the UI took the pointer,
// so the world never acts on a click meant for a widget. Put one on the UI root. It never decides
// what a click means; the event system and the widgets do.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/component.h"

namespace ambrel {

class UIInputModule : public Component {
 public:
  void Awake() override;
  /// Whether the UI took the pointer this frame: the world ignores a click that the UI used.
  bool pointerTaken() const { return taken_; }

 private:
  void Feed();
  void Pointer();
  void Keys();
  Vec2 last_{-1, -1};
  bool taken_ = false;
};
BOOST_DESCRIBE_STRUCT(UIInputModule, (), ())

}  // namespace ambrel
