/*
 * Sizes the camera for the screen, moves it after its target, and sets the drawing order of
 * sprites. PixelDensityCamera works out the orthographic size in Update; CameraMMO2D moves in
 * LateUpdate and borrows the other's densities, zoom and camera to snap its position. LayerChange
 * and SortByDepth are independent of the camera and write only sorting orders, one from an
 * entity's facing and the other from height. Snapping and depth order share one rounding rule.
 */
#include "game/world/camera_mmo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen.h"
#include "game/common/game_switches.h"
#include "game/common/geometry.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"
#include "game/player/player.h"

namespace ambrel {
namespace {

/// To the nearest whole number, halves to the even neighbour; saturating at the int range.
int RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  // The remainder is taken from the nearest whole number, ties going to the even one: 2.5 leaves
  // 0.5 and gives 2, 3.5 leaves -0.5 and gives 4.
  const double r = v - std::remainder(v, 1.0);
  // The limits are tested before the cast, because converting a double outside the int range is
  // undefined.
  if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (r <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

BuildKind KindOf(const Scene& scene) {
  const Platform* platform = scene.Find<Platform>();
  return platform ? platform->kind() : BuildKind::kDesktop;
}

// With neither a screen nor a camera the size is zero, which SizeFor answers with nothing.
Vec2 ScreenOf(const Scene& scene, const CameraComponent* camera) {
  if (const Screen* screen = scene.Find<Screen>()) return screen->pixelSize();
  return camera ? Vec2(camera->camera.viewport) : Vec2(0, 0);
}

bool Phone(BuildKind kind) {
  return kind == BuildKind::kAndroid || kind == BuildKind::kIPhone || kind == BuildKind::kOther;
}

}  // namespace

bool PortraitForSize(BuildKind kind, Vec2 screen) {
  // Every build takes a screen narrower than tall as portrait for its size.
  (void)kind;
  return screen.x < screen.y;
}

bool PortraitForSnap(BuildKind kind, Vec2 screen) {
  // A desktop window keeps the landscape density for its snap whatever its shape.
  return (kind == BuildKind::kWeb || Phone(kind)) && screen.x < screen.y;
}

std::optional<float> PixelDensityCamera::SizeFor(BuildKind kind, Vec2 screen) const {
  if (!(screen.x > 0) || !(screen.y > 0)) return std::nullopt;  // minimised: keep the last size
  const float p = PortraitForSize(kind, screen) ? pixelsToUnitsVertical : pixelsToUnitsHorizontal;
  const float a = zoomOption && mainCamera ? 0 : kSizeAdjustment;
  const float divisor = p + a;
  if (!(divisor > 0)) return std::nullopt;  // no density left: a size of infinity or below zero
  // At 1920 by 1080 with a resolution of 1920 and a density of 16, the main camera with zoom on
  // gets 1920 / 1.778 / 16 = 67.5. Without that option the divisor is 16 - 10 = 6 and the size
  // 180, a wider view.
  const float size = horizontalResolution / (screen.x / screen.y) / divisor;
  if (!wholeArtPixels || !(size > 0) || !std::isfinite(size)) return size;
  // The orthographic size is half the view's height in world units.
  const float artPixel = screen.y / (2 * size) / kPixelsPerUnit;
  // 2.6 screen pixels per art pixel become 3, and anything under one becomes 1, so an art pixel
  // never shrinks below a screen pixel.
  const float scale = std::max(1.f, std::round(artPixel));
  return screen.y / (2 * scale * kPixelsPerUnit);
}

void PixelDensityCamera::Start() {
  if (!cameraCheck) cameraCheck = GetComponent<CameraComponent>();
  const Players* players = scene().Find<Players>();
  // Decided once, so the scene's camera must already be set when this starts for the zoom option
  // to count.
  mainCamera = cameraCheck && players && players->camera.get() == cameraCheck.get();
}

void PixelDensityCamera::Update() {
  if (const GameSwitches* switches = scene().Find<GameSwitches>()) zoomOption = switches->zoom;
  if (!cameraCheck) return;
  if (auto size = SizeFor(KindOf(scene()), ScreenOf(scene(), cameraCheck.get())))
    cameraCheck->camera.orthographicSize = *size;
}

// At density 16, 1.3 scales to 20.8, rounds to 21 and returns as 1.3125. A density that is not
// positive, or a coordinate that is not finite, leaves the coordinate unchanged.
float CameraMMO2D::Snap(float coordinate, float density) {
  if (!(density > 0) || !std::isfinite(coordinate)) return coordinate;
  const double scaled = static_cast<double>(coordinate) * density;
  // Stops well inside the int range, where RoundHalfEven would otherwise saturate and throw the
  // camera to a wrong place.
  if (std::abs(scaled) >= 1 << 30) return coordinate;
  return static_cast<float>(RoundHalfEven(scaled) / static_cast<double>(density));
}

void CameraMMO2D::Awake() {
  if (!pixelDensity) pixelDensity = GetComponent<PixelDensityCamera>();
}

GameObject* CameraMMO2D::Followed() const {
  if (target) return target.get();
  const Players* players = scene().Find<Players>();
  return players && players->localPlayer ? &players->localPlayer->gameObject() : nullptr;
}

void CameraMMO2D::LateUpdate() {
  GameObject* followed = Followed();
  if (!followed) return;
  const Vec3 at = transform().position();
  const Vec2 goal = Vec2(followed->transform().position()) + offset;
  // A frame of 0.02 s at damp 5 covers a tenth of the way. Past 0.2 s the product exceeds 1, and
  // without the clamp the camera would overshoot its goal.
  const float t = std::clamp(scene().time().deltaTime * damp, 0.f, 1.f);
  Vec2 next = Vec2(at) + (goal - Vec2(at)) * t;
  if (snapToGrid && pixelDensity) {
    const PixelDensityCamera& pd = *pixelDensity;
    const bool portrait = PortraitForSnap(KindOf(scene()), ScreenOf(scene(), pd.cameraCheck.get()));
    const float density = (portrait ? pd.pixelsToUnitsVertical : pd.pixelsToUnitsHorizontal) * pd.zoom;
    next = {Snap(next.x, density), Snap(next.y, density)};
  }
  // The depth is kept, since only x and y follow the target.
  transform().SetPosition({next.x, next.y, at.z});
}

void CameraMMO2D::StartCheck(float coeff) { StartRoutine(Shake(coeff)); }

// Each of the three steps holds a new offset for 0.05 s, both axes between 0.01 and 0.04 times the
// strength; at strength 2 that is 0.02 to 0.08. LateUpdate adds the offset to the goal, so damping
// softens the jolt. The final zero brings the goal back onto the target.
Routine CameraMMO2D::Shake(float coeff) {
  Random& random = scene().random();
  for (int i = 0; i < kShakes; ++i) {
    const float r1 = kShakeMin + random.Value() * (kShakeMax - kShakeMin);
    const float r2 = kShakeMin + random.Value() * (kShakeMax - kShakeMin);
    offset = {r1 * coeff, r2 * coeff};
    co_await Seconds(kShakeSeconds);
  }
  offset = {0, 0};
}

std::optional<int32_t> LayerChange::OrderFor(Facing facing) const {
  switch (facing) {
    case Facing::Down:
      return layerDown;
    case Facing::Left:
      return layerLeft;
    case Facing::Right:
      return layerRight;
    case Facing::Up:
      return layerUp;
    case Facing::None:
      return std::nullopt;
  }
  return std::nullopt;
}

void LayerChange::Start() {
  if (!renderer) renderer = GetComponent<SpriteRenderer>();
  if (!entity) entity = gameObject().GetComponentInParent<Entity>();
  hasEntity = static_cast<bool>(entity);
  haveSortingGroup = static_cast<bool>(sortingGroup);
}

void LayerChange::LateUpdate() {
  // hasEntity remembers what Start found: a layer that never had an entity faces down, while one
  // whose entity has since gone gets no facing and keeps its last order.
  const Facing facing = hasEntity ? (entity ? FacingOf(*entity) : Facing::None) : Facing::Down;
  const std::optional<int32_t> order = OrderFor(facing);
  if (!order) return;
  if (renderer) renderer->orderInLayer = *order;
  if (haveSortingGroup && sortingGroup) sortingGroup->orderInLayer = *order;
}

int SortByDepth::OrderAt(float y) const {
  // With precision 100 and offset 0, a height of 1.25 gives -125 and a height of 2 gives -200, so
  // the lower sprite has the higher order. The offset is in world units, added before scaling.
  return -RoundHalfEven((static_cast<double>(y) + offset) * precision);
}

void SortByDepth::Awake() {
  if (!renderer) renderer = GetComponent<SpriteRenderer>();
  if (!sortingGroup) sortingGroup = GetComponent<SortingGroup>();
}

void SortByDepth::Update() {
  const int order = OrderAt(transform().position().y);
  if (renderer) renderer->orderInLayer = order;
  if (sortingGroup) sortingGroup->orderInLayer = order;
}

}  // namespace ambrel
