// The world camera's rules: the facing of an entity's layers, the camera that follows its target with
// damping and snaps to the screen's pixel grid and shakes, the orthographic size that keeps a pixel
// density for the screen's shape, and the depth order of free-standing sprites. They move only their
// own object and set only their own renderer's or camera's values.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/platform/platform.h"
#include "engine/render/camera_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/model/entity/entity.h"
#include "game/model/entity/facing.h"

namespace ambrel {

/// Whether the screen is taken as portrait for the camera's size, and for its snap.
bool PortraitForSize(BuildKind kind, Vec2 screen);
bool PortraitForSnap(BuildKind kind, Vec2 screen);

class PixelDensityCamera : public Component {
 public:
  float pixelsToUnitsHorizontal = 16;
  float pixelsToUnitsVertical = 16;
  int32_t zoom = 1;
  float horizontalResolution = 1920;
  /// The camera whose size is set; unset, the object's own.
  Ref<CameraComponent> cameraCheck;
  /// Whether the player's close-camera option is on (it drops the size's adjustment on the main
  /// camera); the scene's switch, where there is one, sets it every frame. On unless turned off.
  bool zoomOption = true;
  bool mainCamera = false;
  /// Rounds the size to a whole number of screen pixels per art pixel (the nearest, at least one),
  /// so the world's pixel art stays crisp at every window size.
  bool wholeArtPixels = false;

  /// The size's adjustment to the pixels per unit, off on the main camera with the zoom option on.
  static constexpr float kSizeAdjustment = -10;

  /// The orthographic size for a screen, or nothing for a screen of no size (a minimised window) or
  /// a density that leaves nothing to divide by.
  std::optional<float> SizeFor(BuildKind kind, Vec2 screen) const;

  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(PixelDensityCamera, (Component),
                      (pixelsToUnitsHorizontal, pixelsToUnitsVertical, zoom, horizontalResolution,
                       cameraCheck, zoomOption, wholeArtPixels))

class CameraMMO2D : public Component {
 public:
  /// Unset, the object's own.
  Ref<PixelDensityCamera> pixelDensity;
  bool snapToGrid = true;
  /// What it follows; unset, the local player.
  Ref<GameObject> target;
  /// Added to the target's position; the shake writes it.
  Vec2 offset{0, 0};
  /// The fraction of the way to the goal covered per second of frame time.
  float damp = 5;

  static constexpr int kShakes = 3;
  static constexpr double kShakeSeconds = 0.05;
  static constexpr float kShakeMin = 0.01f, kShakeMax = 0.04f;

  /// One coordinate snapped to a density's grid: times d, to the nearest whole (halves to even), over d.
  static float Snap(float coordinate, float density);

  /// Shakes the camera three times at strength `coeff`.
  void StartCheck(float coeff);

  void Awake() override;
  void LateUpdate() override;

 private:
  GameObject* Followed() const;
  Routine Shake(float coeff);
};
BOOST_DESCRIBE_STRUCT(CameraMMO2D, (Component), (pixelDensity, snapToGrid, target, offset, damp, StartCheck))

/// Sets its renderer's (and sorting group's) order from the facing of the entity it belongs to: a
/// layer drawn before or behind the body depending on the way the entity looks. A facing that is none
/// of the four keeps the last order; a layer of no entity faces down.
class LayerChange : public Component {
 public:
  /// Unset, the object's own.
  Ref<SpriteRenderer> renderer;
  Ref<SortingGroup> sortingGroup;
  int32_t layerDown = 0, layerLeft = 0, layerRight = 0, layerUp = 0;
  Ref<Entity> entity;
  bool hasEntity = false;
  bool haveSortingGroup = false;

  /// The order for a facing; nothing for no facing.
  std::optional<int32_t> OrderFor(Facing facing) const;

  void Start() override;
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(LayerChange, (Component),
                      (renderer, sortingGroup, layerDown, layerLeft, layerRight, layerUp))

/// Orders its renderer (or its sorting group, and so everything under it) by height on screen: lower is
/// drawn in front.
class SortByDepth : public Component {
 public:
  /// Unset, the object's own.
  Ref<SpriteRenderer> renderer;
  /// Unset, the object's own when it has one.
  Ref<SortingGroup> sortingGroup;
  int32_t precision = 100;
  int32_t offset = 0;

  /// The sorting order at a height.
  int OrderAt(float y) const;

  void Awake() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(SortByDepth, (Component), (renderer, sortingGroup, precision, offset))

}  // namespace ambrel
