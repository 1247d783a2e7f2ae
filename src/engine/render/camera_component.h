// A camera in the scene: its transform gives the camera's position; RenderSystem draws through it.
// Holds values, and the texture it draws into when it has one; never draws by itself.
#pragma once

#include <memory>

#include <boost/describe.hpp>

#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace ambrel {

class Batcher;
class RenderTarget;

class CameraComponent : public Component {
 public:
  /// Size, culling mask and target; the position is taken from the transform each frame.
  Camera camera;
  int depth = 0;  // cameras draw from low to high depth, so a minimap drawn last lies on top
  bool clear = true;
  Color clearColor{0, 0, 0, 1};
  /// Pixels of a texture of its own to draw into (whoever shows it sets them, e.g. a UICameraImage);
  /// none draws into the window, or into `camera.target` when that is set by hand.
  glm::ivec2 targetSize{0, 0};
  /// With a texture of its own: it draws into it once every this many frames and the texture keeps
  /// its last picture in between (a minimap need not follow every frame). 1 or less: every frame.
  /// A new or resized texture, or the camera enabled again, is drawn at once.
  int redrawEvery = 1;

  /// The texture made for `targetSize`, kept in place across a change of size; null before the
  /// first pass that drew into it. Shared, so a draw list that shows it keeps it alive to the end.
  const std::shared_ptr<RenderTarget>& ownTarget() const { return ownTarget_; }
  /// Makes or resizes the own texture through `batcher` when `targetSize` asks for one it does not
  /// have, and points `camera.target` at it; false when there is none to draw into (a size the driver
  /// refused is not asked for again, and logs once).
  bool PrepareTarget(const Batcher& batcher);
  /// Whether this frame's pass draws (see redrawEvery); counts the frames it passes over.
  bool TakesPass();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<RenderTarget> ownTarget_;
  glm::ivec2 refused_{0, 0};
  bool stale_ = true;  // the own texture does not hold this camera's picture yet
  int passedOver_ = 0;
};
BOOST_DESCRIBE_STRUCT(CameraComponent, (Component), (camera, depth, clear, clearColor, redrawEvery))

}  // namespace ambrel
