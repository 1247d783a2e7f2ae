// A camera in the scene: its transform gives the camera's position; RenderSystem draws through it.
// Holds values only; never draws by itself.
#pragma once

#include <boost/describe.hpp>

#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace ambrel {

class CameraComponent : public Component {
 public:
  /// Size, culling mask and target; the position is taken from the transform each frame.
  Camera camera;
  int depth = 0;  // cameras draw from low to high depth, so a minimap drawn last lies on top
  bool clear = true;
  Color clearColor{0, 0, 0, 1};

  void OnEnable() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(CameraComponent, (Component), (camera, depth, clear, clearColor))

}  // namespace ambrel
