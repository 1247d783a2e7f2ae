// An animator controller: the states an animated object can be in, the clip each one plays, and
// the transitions between them on parameters. Pure data, loaded from content and shared by every
// animator that uses it; it holds no playing state and never changes once loaded.
#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/content/definition.h"

namespace ambrel {

struct SpriteClip;

enum class ParameterType { Bool, Float, Trigger };
BOOST_DESCRIBE_ENUM(ParameterType, Bool, Float, Trigger)

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  bool defaultBool = false;
  float defaultFloat = 0;
};
BOOST_DESCRIBE_STRUCT(AnimatorParameter, (), (name, type, defaultBool, defaultFloat))

/// IsTrue holds for a set bool or a set trigger, IsFalse for a cleared bool; Greater and Less
/// compare a float with the threshold.
enum class ConditionMode { IsTrue, IsFalse, Greater, Less };
BOOST_DESCRIBE_ENUM(ConditionMode, IsTrue, IsFalse, Greater, Less)

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::IsTrue;
  float threshold = 0;
};
BOOST_DESCRIBE_STRUCT(TransitionCondition, (), (parameter, mode, threshold))

struct AnimatorState {
  std::string name;
  const SpriteClip* clip = nullptr;
  float speed = 1;
};
BOOST_DESCRIBE_STRUCT(AnimatorState, (), (name, clip, speed))

/// Taken when every condition holds and, with an exit time, once the state has played that share
/// of its clip (1 = one full pass). An empty `from` is "any state": it is checked before the
/// current state's own transitions, and leads back into the state already playing only when
/// `toSelf` is set. The triggers a transition reads are used up when it is taken.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool toSelf = false;
};
BOOST_DESCRIBE_STRUCT(AnimatorTransition, (), (from, to, conditions, hasExitTime, exitTime, toSelf))

/// In content: <AnimatorController name="hero" defaultState="idle"> holding <AnimatorParameter>,
/// <AnimatorState clip="..."> and <AnimatorTransition> (with <TransitionCondition>) children.
struct AnimatorController : Definition {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  /// The state entered first; the first state when empty.
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;

  /// Every state, parameter and default named inside is one of its own, once.
  std::optional<DefinitionFault> Check() const override;
};
BOOST_DESCRIBE_STRUCT(AnimatorController, (Definition), (parameters, states, defaultState, transitions))

}  // namespace ambrel
