// The animator: plays a controller's states on one object, moves between them on its parameters,
// raises the clips' events, and hands each new frame's sprite to whoever draws it. It never draws
// and never owns its controller or clips (content does); it changes nothing but its own state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/animation/clip.h"
#include "engine/animation/controller.h"
#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace ambrel {

class Animator : public Component {
 public:
  /// Set by content before the object wakes, or later through SetController.
  const AnimatorController* controller = nullptr;
  /// Multiplies every state's speed.
  float speed = 1;

  void Awake() override;
  void Update() override;

  /// Starts over in the controller's default state with its parameters at their defaults.
  void SetController(const AnimatorController* c);

  /// An unknown name or a parameter of another type changes nothing and logs a line.
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  /// A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  /// Jumps into the named state from its start, taking no transition.
  void Play(const std::string& stateName);
  /// Whether this state is the one playing.
  bool IsPlaying(std::string_view stateName) const;
  std::string_view currentState() const;
  /// Passes over the current state's clip so far (1.5 = one and a half); 1 for a state without one.
  float normalizedTime() const;

  /// The sprite of the frame showing now; null without a clip.
  const Sprite* currentSprite() const { return sprite_; }
  /// Raised when the frame showing changes to another sprite (the renderer listens).
  Signal<const Sprite*> spriteChanged;

 private:
  struct Parameter {
    const AnimatorParameter* data;
    bool on;  // a bool's value, or a trigger that is set
    float value;
  };
  struct Condition {
    int parameter;  // -1: names no usable parameter, never holds
    const TransitionCondition* data;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    const AnimatorTransition* data;
  };

  void Resolve();
  int FindParameter(std::string_view name, ParameterType type) const;
  int FindState(std::string_view name) const;
  Condition MakeCondition(const TransitionCondition& c) const;
  bool Holds(const Transition& t) const;
  bool TakeTransition();
  void Enter(int state);
  void Advance(double seconds);
  void FireEvents(const SpriteClip& clip, double from, double to);
  void Fire(const AnimationEvent& e);
  void ShowFrame();
  const SpriteClip* clip() const;

  const AnimatorController* resolved_ = nullptr;
  std::vector<Parameter> parameters_;
  std::vector<Transition> transitions_;
  int state_ = -1;
  double time_ = 0;       // seconds into the current state, scaled by its speed
  uint64_t entries_ = 0;  // counts state changes, so an event that changes state stops the rest
  const Sprite* sprite_ = nullptr;
};
BOOST_DESCRIBE_STRUCT(Animator, (Component), (controller, speed, SetTrigger, ResetTrigger, Play))

}  // namespace ambrel
