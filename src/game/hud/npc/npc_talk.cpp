/*
 * Installs Talk as the scene's NpcDialogueOpener callback while the component lives, and turns a
 * talk to a teleporting NPC into a command sent through the local player.
 */
#include "game/hud/npc/npc_talk.h"

#include "engine/content/registry.h"
#include "engine/scene/scene.h"
#include "game/hud/nameplates/world_indicators.h"
#include "game/model/entity/npc.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"

namespace ambrel {

void NpcTalk::Awake() {
  Scene* self = &scene();
  scene().Get<NpcDialogueOpener>().open = [self](Entity& entity) { Talk(*self, entity); };
}

// Drops the callback, which holds a raw scene pointer.
void NpcTalk::OnDestroy() { scene().Get<NpcDialogueOpener>().open = nullptr; }

void NpcTalk::Talk(Scene& scene, Entity& entity) {
  Player* local = scene.Get<Players>().localPlayer.get();
  // The kind must be checked before the static_cast below, which verifies nothing.
  if (!local || entity.kind() != EntityKind::Npc) return;
  const auto& npc = static_cast<const Npc&>(entity);
  if (npc.teleportTo) local->Send(CmdNpcTeleport);
}

void RegisterNpcTalk(ContentRegistry& registry) { registry.RegisterComponent<NpcTalk>("NpcTalk"); }

}  // namespace ambrel
