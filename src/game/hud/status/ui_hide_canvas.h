// The HUD hider: while one of its listed windows is open the HUD canvas fades out and takes no
// pointer, and photo mode keeps it hidden until the player taps the ground to walk. Acts only on the alpha's
// edges (exactly 1 or exactly 0), so a fade that other code runs is left to finish.
#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas.h"

namespace ambrel {

class Scene;

class UIHideCanvas : public Component {
 public:
  /// Only the instance with this set is the scene's hider.
  bool GUI = false;
  std::vector<Ref<GameObject>> panelList;
  std::vector<Ref<GameObject>> panelListShow;
  Ref<CanvasGroup> canvasGroup;
  bool atLeastOne = false;
  bool photoMode = false;

  void Awake() override;
  void Update() override;
  /// Hides the HUD until a walking tap ends photo mode (through the shared flag the player clears).
  void ActivePhotoMode();

  /// Hides every shown object of the scene hider's `panelListShow`; nothing without a hider.
  static void HideAll(Scene& scene);
  /// Whether the HUD takes the player's keys: it is fully shown (or there is no hider).
  static bool HudShown(Scene& scene);
};
BOOST_DESCRIBE_STRUCT(UIHideCanvas, (), (GUI, panelList, panelListShow, canvasGroup, ActivePhotoMode))

/// Scene service: the hider that set GUI.
struct HudHider {
  Ref<UIHideCanvas> singleton;
};

}  // namespace ambrel
