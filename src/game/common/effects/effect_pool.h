// The client's pool of short-lived visuals (hit and spell effects, death effects, generic projectiles):
// a finished copy is deactivated and kept under its template's name, the next request for that template
// takes the copy returned last, and a sweep once a minute destroys what has idled over a minute. Also
// the small components that effect templates carry to end, fade, shrink or fly their object. Local to
// each client; nothing here is replicated, and nothing here knows an entity.
#pragma once

#include <boost/describe.hpp>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace ambrel {

class ContentDocuments;
class GameObject;
class Scene;
struct ContentTemplate;

/// Scene service: the pooled copies by template name, the one returned last at the head of each list.
class EffectPool {
 public:
  /// A copy idle longer than this (real seconds) goes at the next sweep.
  static constexpr double kIdleSeconds = 60;

  struct Entry {
    Ref<GameObject> object;
    /// Real seconds since start-up when it came back.
    double returnedAt = 0;
  };

  explicit EffectPool(Scene& scene) : scene_(scene) {}

  /// Shows a copy of the template ("@templates/effects/slash") at `position`: the copy returned last,
  /// moved there and activated, else a new one named after the template. Null for an empty reference
  /// or a scene that cannot make templates; a missing template is logged once per call.
  GameObject* InstantiateOrEnable(std::string_view templateReference, Vec3 position);
  GameObject* InstantiateOrEnable(const ContentTemplate& file, Vec3 position);
  /// The same, only for a template that carries an AnimationPooler: an effect that cannot come back to
  /// the pool is not shown from it.
  GameObject* ShowPooled(std::string_view templateReference, Vec3 position);
  /// Takes a finished copy back: deactivated, at the head of its name's list.
  void Return(GameObject& object);
  /// Destroys every copy returned more than kIdleSeconds ago; the newer keep their order.
  void RemoveToMuchTimeGobCache();
  /// Makes sure a list exists under the name (a copy's first frame does it).
  void EnsureList(const std::string& name) { poolDictionary[name]; }

  std::map<std::string, std::deque<Entry>, std::less<>> poolDictionary;

 private:
  GameObject* TakeHead(const std::string& name, Vec3 position);
  /// The template `templateReference` names, or null (a content error is logged, a missing template
  /// only when asked).
  const ContentTemplate* FindTemplate(std::string_view templateReference, bool warnIfMissing) const;
  Scene& scene_;
};

/// The names of the templates below `folder` (a content folder such as "templates/effects") that two
/// or more files share, each with its files, one line each; empty when every name is its own. Pooled
/// copies are keyed by name, so a shared name would hand one template's copy to the other.
std::string SharedTemplateNames(ContentDocuments& documents, std::string_view folder);

/// On every pooled template: its copies go back to the pool instead of being destroyed.
class AnimationPooler : public Component {
 public:
  void Start() override;
  /// Back to the pool; only while the scene runs (a frame, or between frames).
  void DestroyAnim();

  BOOST_DESCRIBE_CLASS(AnimationPooler, (Component), (DestroyAnim), (), ())
};

/// Animation-event targets: remove or hide their object when the animation says so.
class AnimationDestroy : public Component {
 public:
  void DestroyAnim();
  BOOST_DESCRIBE_CLASS(AnimationDestroy, (Component), (DestroyAnim), (), ())
};
class AnimationOnCase : public Component {
 public:
  void DestroyEndAnim();
  BOOST_DESCRIBE_CLASS(AnimationOnCase, (Component), (DestroyEndAnim), (), ())
};
class AnimationRemoveGob : public Component {
 public:
  void RemoveGob();
  BOOST_DESCRIBE_CLASS(AnimationRemoveGob, (Component), (RemoveGob), (), ())
};
class AnimationDisableGob : public Component {
 public:
  /// Unset, the object's own.
  Ref<Animator> animator;
  void DisableGob();
  /// Shows the object and starts its animation again ("start" trigger).
  void AnimationStart();
  BOOST_DESCRIBE_CLASS(AnimationDisableGob, (Component), (DisableGob, AnimationStart), (), (animator))
};

/// Removes its object `timer` seconds after each activation, fading its sprite out over the last second
/// first when `fade` is set and the timer is longer than that second. A pooled object goes back to the
/// pool, any other is destroyed.
class TemporaryGob : public Component {
 public:
  float timer = 1;
  bool fade = true;
  Ref<SpriteRenderer> sprite;

  void Start() override;
  void OnEnable() override;

  /// The alpha byte of fade step `step` (1..10): (1 - 0.1 step) * 255 in single precision, truncated.
  static uint8_t FadeAlpha(int step);
  static constexpr int kFadeSteps = 10;
  static constexpr float kFadeStepSeconds = 0.1f;

  BOOST_DESCRIBE_CLASS(TemporaryGob, (Component), (), (), (timer, fade))

 private:
  Routine Fade();
  Routine Remove();
};

/// Shrinks its object from its template's scale to 1 over `duration`, starting `delay` seconds after
/// its first frame (a text that pops and settles).
class TextMeshScaleSize : public Component {
 public:
  float delay = 0;
  float duration = 1;
  float perSecond = 0;
  double startTime = 0;

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(TextMeshScaleSize, (Component), (), (), (delay, duration))
};

/// A plain projectile: flies to `goal` at `speed` units a second and goes back to the pool on arrival.
class ProjectileGeneric : public Component {
 public:
  Vec2 goal{0, 0};
  float speed = 10;
  /// Unset, the object's own.
  Ref<AnimationPooler> animationPooler;
  /// Close enough to count as arrived.
  static constexpr float kArrival = 0.1f;

  void FixedUpdate() override;

  BOOST_DESCRIBE_CLASS(ProjectileGeneric, (Component), (), (), (speed))
};

/// One step from `from` towards `to` of at most `maxStep`, landing exactly on `to` when it is closer.
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep);

}  // namespace ambrel
