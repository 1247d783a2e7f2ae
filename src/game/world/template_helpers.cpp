/*
 * The one-shot components act in Start and the others repeat their work in Update. A missing
 * sprite, body or text makes a component do nothing rather than fail.
 */
#include "game/world/template_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/scene.h"

namespace ambrel {

void RandomSprite::Start() {
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
  if (!spriteRenderer || listSprite.empty()) return;
  // The result indexes the list unchecked, so the upper bound has to be exclusive: three sprites
  // allow 0, 1 and 2.
  const int index = scene().random().Range(0, static_cast<int>(listSprite.size()));
  spriteRenderer->sprite = listSprite[static_cast<size_t>(index)];
}

void DefaultVelocity::Start() {
  if (!rigidBody) rigidBody = GetComponent<Body2D>();
  if (rigidBody) rigidBody->velocity = velocity;
}

void CopyPosition::Update() {
  if (!target) return;
  const Vec3 from = target->transform().position();
  Vec3 at = transform().position();
  if (x) at.x = from.x;
  if (y) at.y = from.y;
  if (z) at.z = from.z;
  transform().SetPosition(at);
}

void DestroyAfter::Start() {
  // A negative or non-finite time becomes 0, so a bad setting destroys the object without delay
  // instead of leaving it for good.
  Invoke([this] { scene().Destroy(gameObject()); }, std::isfinite(time) ? std::max(0.f, time) : 0.f);
}

void TextMeshCopyText::Update() {
  if (source && destination) destination->text = source->text;
}

void TextMeshFadeAlpha::Start() {
  if (!textMesh) textMesh = GetComponent<TextRenderer>();
  if (!textMesh) return;
  // A duration of nothing fades at once rather than dividing by zero.
  perSecond = duration > 0 ? textMesh->alpha / duration : std::numeric_limits<float>::max();
  startTime = scene().time().time + delay;
}

void TextMeshFadeAlpha::Update() {
  // The fade covers the frames after startTime, so it ends duration seconds after it.
  if (!textMesh || scene().time().time <= startTime) return;
  // Scaling by the frame's time keeps the fade independent of frame rate: alpha 1 over 2 seconds
  // loses 0.5 a second.
  textMesh->alpha -= perSecond * scene().time().deltaTime;
}

}  // namespace ambrel
