/*
 * Enters the world's component types in the registry's content, each under a name spelled like its
 * class, then passes the registry on to the world objects and the timed events, which add their
 * own.
 */
#include "game/world/registration.h"

#include "game/model/world/grid_manager.h"
#include "game/world/camera_mmo.h"
#include "game/world/effects/status_auras.h"
#include "game/world/events/world_events.h"
#include "game/world/music.h"
#include "game/world/objects/world_objects.h"
#include "game/world/sound_effects.h"
#include "game/world/sprite_layers.h"
#include "game/world/template_helpers.h"
#include "game/world/world_time.h"
#include "game/world/zones.h"

namespace ambrel {

void RegisterWorld(GameRegistry& registry) {
  // A reference, so that the entries land in the caller's registry and not in a copy.
  auto& content = registry.content;
  // The name is a string separate from the type: renaming a class leaves it as it was, and
  // changing the string changes what the component is registered as.
  content.RegisterComponent<GridManager>("GridManager");
  content.RegisterComponent<OpenPVPZone>("OpenPVPZone");
  content.RegisterComponent<WorldTime>("WorldTime");
  content.RegisterComponent<WorldLight>("WorldLight");
  content.RegisterComponent<WorldTimeDisplay>("WorldTimeDisplay");
  content.RegisterComponent<MusicManager>("MusicManager");
  content.RegisterComponent<SFXPlay>("SFXPlay");
  content.RegisterComponent<SFXPlayOnEnable>("SFXPlayOnEnable");
  content.RegisterComponent<SoundFootStep>("SoundFootStep");
  content.RegisterComponent<CameraMMO2D>("CameraMMO2D");
  // PixelDensityOverrides has no entry beside its camera, since OverridesOf adds it in code on
  // first use.
  content.RegisterComponent<PixelDensityCamera>("PixelDensityCamera");
  content.RegisterComponent<SortByDepth>("SortByDepth");
  content.RegisterComponent<LayerChange>("LayerChange");
  content.RegisterComponent<SpriteHat>("SpriteHat");
  content.RegisterComponent<SpriteWeapon>("SpriteWeapon");
  content.RegisterComponent<RandomSprite>("RandomSprite");
  content.RegisterComponent<DefaultVelocity>("DefaultVelocity");
  content.RegisterComponent<CopyPosition>("CopyPosition");
  content.RegisterComponent<DestroyAfter>("DestroyAfter");
  content.RegisterComponent<TextMeshCopyText>("TextMeshCopyText");
  content.RegisterComponent<TextMeshFadeAlpha>("TextMeshFadeAlpha");
  content.RegisterComponent<ShieldVisualEffect>("ShieldVisualEffect");
  content.RegisterComponent<PowerVisualEffect>("PowerVisualEffect");
  content.RegisterComponent<StatusAuras>("StatusAuras");
  content.RegisterComponent<SpawnOnMove>("SpawnOnMove");
  // Takes the whole registry and not just its content, because it also registers the client body
  // of RpcTrigger.
  RegisterWorldObjects(registry);
  RegisterWorldEvents(registry);
}

}  // namespace ambrel
