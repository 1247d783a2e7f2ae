/*
 * Follows one pointer at a time, a finger or the mouse, from its press inside the base circle
 * until it is let go. Update carries on with the pointer it holds or looks for a new one, fingers
 * before the mouse, and Follow turns its position into handle and direction.
 */
#include "engine/input/joystick.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace ambrel {

void OnScreenJoystick::Update() {
  const Input& input = scene().Get<Input>();
  if (pointer_ == kMouse) {
    if (!input.GetMouseButton(MouseButton::Left)) return Release();
    return Follow(input.mousePosition());
  }
  if (pointer_) {
    const Touch* t = input.FindTouch(*pointer_);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return Release();
    return Follow(t->position);
  }
  for (const Touch& t : input.touches()) {
    // Only a fresh touch grabs the stick; a finger that slides in from outside does not.
    if (t.phase != TouchPhase::Began || !Inside(t.position)) continue;
    pointer_ = t.id;
    return Follow(t.position);
  }
  if (input.GetMouseButtonDown(MouseButton::Left) && Inside(input.mousePosition())) {
    pointer_ = kMouse;
    Follow(input.mousePosition());
  }
}

void OnScreenJoystick::Release() {
  pointer_.reset();
  direction_ = {0, 0};
  handle_ = {0, 0};
}

void OnScreenJoystick::Follow(Vec2 point) {
  // Also keeps the divisions below from a zero radius.
  if (radius <= 0) return Release();
  Vec2 offset = point - center;
  const float length = glm::length(offset);
  if (length > radius) offset *= radius / length;
  handle_ = offset;
  const Vec2 d = offset / radius;
  // An offset of 8 at radius 64 gives 0.125, below the default 0.15: the direction reads zero
  // though the handle still moves.
  direction_ = glm::length(d) < deadZone ? Vec2{0, 0} : d;
}

bool OnScreenJoystick::Inside(Vec2 point) const {
  const Vec2 d = point - center;
  return glm::dot(d, d) <= radius * radius;
}

}  // namespace ambrel
