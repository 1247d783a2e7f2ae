// Sprite-frame clips: the frames of one animation, its pace, and the events it raises on the way.
// A clip is immutable data, loaded from content and shared by every animator that plays it; it
// never owns its sprites (the atlas does) and never calls anything itself.
#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/content/definition.h"
#include "engine/render/sprite.h"

namespace ambrel {

/// What an event hands to the method it calls: nothing, or one value of the listed kind.
enum class AnimationEventArg { None, Int, Float, String };
BOOST_DESCRIBE_ENUM(AnimationEventArg, None, Int, Float, String)

/// At `time` seconds into the clip, calls the method named `function` on the components of the
/// animator's object that describe it (as a message: no receiver is fine).
struct AnimationEvent {
  float time = 0;
  std::string function;
  AnimationEventArg arg = AnimationEventArg::None;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue{};
};
BOOST_DESCRIBE_STRUCT(AnimationEvent, (), (time, function, arg, intValue, floatValue, stringValue))

/// In content: <SpriteClip name="walk_down" frames="characters/hero_1;characters/hero_2" frameRate="8">
/// with <AnimationEvent time="0.1" function="Footstep"/> children; frames are atlas sprite names.
struct SpriteClip : Definition {
  std::vector<const Sprite*> frames;
  float frameRate = 12;  // frames per second
  bool loop = true;
  std::vector<AnimationEvent> events;

  /// Seconds for one pass over the frames; 0 for a clip without frames or pace.
  float length() const;
  /// The frame shown `time` seconds after the clip began: a looping clip wraps, another one holds
  /// its last frame. Null for a clip without frames.
  const Sprite* FrameAt(float time) const;
  int FrameIndexAt(float time) const;
};
BOOST_DESCRIBE_STRUCT(SpriteClip, (Definition), (frames, frameRate, loop, events))

}  // namespace ambrel
