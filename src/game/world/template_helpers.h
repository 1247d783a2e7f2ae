// Small components that object templates use: a random sprite, a body's starting velocity, a position
// copied from a target, a timed self-destruction, a text copied from another and a text fading out. Each
// changes only its own object or the renderers it names.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class RandomSprite : public Component {
 public:
  /// Unset, the object's own.
  Ref<SpriteRenderer> spriteRenderer;
  std::vector<const Sprite*> listSprite;

  void Start() override;
};
BOOST_DESCRIBE_STRUCT(RandomSprite, (Component), (spriteRenderer, listSprite))

/// Starts the body off: on the first frame, the body's velocity becomes `velocity`.
class DefaultVelocity : public Component {
 public:
  /// Unset, the object's own.
  Ref<Body2D> rigidBody;
  Vec2 velocity{0, 0};

  void Start() override;
};
BOOST_DESCRIBE_STRUCT(DefaultVelocity, (Component), (rigidBody, velocity))

class CopyPosition : public Component {
 public:
  bool x = true, y = true, z = false;
  Ref<GameObject> target;

  void Update() override;
};
BOOST_DESCRIBE_STRUCT(CopyPosition, (Component), (x, y, z, target))

class DestroyAfter : public Component {
 public:
  float time = 1;

  void Start() override;
};
BOOST_DESCRIBE_STRUCT(DestroyAfter, (Component), (time))

class TextMeshCopyText : public Component {
 public:
  Ref<TextRenderer> source, destination;

  void Update() override;
};
BOOST_DESCRIBE_STRUCT(TextMeshCopyText, (Component), (source, destination))

/// Fades a text out: after `delay`, its alpha falls to 0 over `duration` and on below it (the drawing
/// clamps it).
class TextMeshFadeAlpha : public Component {
 public:
  /// Unset, the object's own.
  Ref<TextRenderer> textMesh;
  float delay = 0;
  float duration = 1;
  float perSecond = 0;
  double startTime = 0;

  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(TextMeshFadeAlpha, (Component), (textMesh, delay, duration))

}  // namespace ambrel
