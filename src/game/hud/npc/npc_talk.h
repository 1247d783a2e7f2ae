// What talking to an NPC does before its dialogue window exists: an NPC that teleports asks the server
// to take the local player to its destination, and no window opens; the others have nothing to offer
// here yet. The server checks the talk and moves the player; nothing is moved on this side.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/component.h"

namespace ambrel {

class ContentRegistry;
class Entity;
class Scene;

/// On the world: while it lives, reaching a targeted NPC talks to it.
class NpcTalk : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  /// The local player talks to `entity`: an NPC with a destination sends CmdNpcTeleport.
  static void Talk(Scene& scene, Entity& entity);
};
BOOST_DESCRIBE_STRUCT(NpcTalk, (Component), ())

void RegisterNpcTalk(ContentRegistry& registry);

}  // namespace ambrel
