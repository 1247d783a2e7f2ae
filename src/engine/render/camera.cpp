/*
 * Turns the camera's plain values into a projection and into conversions both ways between world
 * units and viewport pixels. Results are worked out afresh on each call, so a changed field counts
 * at once.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ambrel {

namespace {

constexpr int kLayerCount = 32;

}  // namespace

Vec2 Camera::HalfExtent() const {
  // A viewport of no height counts as square, avoiding a division by zero; 1280x720 at size 5 sees
  // about 8.89 by 5 units each way from the centre.
  float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.f;
  return {orthographicSize * aspect, orthographicSize};
}

Mat4 Camera::ViewProjection() const {
  Vec2 half = HalfExtent();
  return glm::ortho(position.x - half.x, position.x + half.x, position.y - half.y, position.y + half.y);
}

float Camera::PixelsPerUnit() const { return orthographicSize > 0 ? viewport.y / (2 * orthographicSize) : 0; }

Vec2 Camera::WorldToScreen(Vec2 world) const {
  float ppu = PixelsPerUnit();
  Vec2 fromCentre = (world - position) * ppu;
  return {viewport.x * 0.5f + fromCentre.x, viewport.y * 0.5f - fromCentre.y};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  float ppu = PixelsPerUnit();
  // A scale of zero cannot be inverted.
  if (ppu == 0) return position;
  Vec2 fromCentre{screen.x - viewport.x * 0.5f, viewport.y * 0.5f - screen.y};
  return position + fromCentre / ppu;
}

bool Camera::Sees(int layer) const {
  // Shifting a 32-bit mask by a negative count or by 32 and more is undefined.
  if (layer < 0 || layer >= kLayerCount) return false;
  return (cullingMask >> layer) & 1u;
}

Vec2 Camera::VisibleMin() const { return position - HalfExtent(); }
Vec2 Camera::VisibleMax() const { return position + HalfExtent(); }

}  // namespace ambrel
