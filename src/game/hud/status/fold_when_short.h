// A HUD block that needs more height than a large interface scale leaves on a small window: it folds
// away while its canvas is too short to hold it clear of its neighbours, and comes back once there is
// room. Only the crossing of the height moves it, so a key that opens or folds it still does so.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class UIFoldWhenShort : public Component {
 public:
  Ref<GameObject> panel;
  /// The canvas height, in canvas units, below which `panel` folds.
  float minCanvasHeight = 0;

  void LateUpdate() override;

 private:
  /// Whether the canvas was short when last looked at; unset before the first look.
  int wasShort_ = -1;
};
BOOST_DESCRIBE_STRUCT(UIFoldWhenShort, (), (panel, minCanvasHeight))

}  // namespace ambrel
