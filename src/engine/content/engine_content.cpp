/*
 * Fills a ContentRegistry with the engine's element names and with the way a sprite name becomes a
 * Sprite. The two functions don't depend on each other's results, but both must have run before
 * content that uses those elements and sprites is built.
 */
#include "engine/content/engine_content.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/input/joystick.h"
#include "engine/map/map_overview.h"
#include "engine/map/tilemap_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/render/camera_component.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/widgets.h"

namespace ambrel {

// The strings are what content files write as element names, so renaming one breaks the files that
// use it, whatever the C++ type is called.
void RegisterEngineContent(ContentRegistry& registry) {
  registry.RegisterComponent<SpriteRenderer>("SpriteRenderer");
  registry.RegisterComponent<TextRenderer>("TextRenderer");
  registry.RegisterComponent<SortingGroup>("SortingGroup");
  registry.RegisterComponent<CameraComponent>("CameraComponent");
  registry.RegisterComponent<Animator>("Animator");
  registry.RegisterComponent<AudioSource>("AudioSource");
  registry.RegisterComponent<TilemapRenderer>("TilemapRenderer");
  registry.RegisterComponent<MapOverviewRenderer>("MapOverviewRenderer");
  registry.RegisterComponent<OnScreenJoystick>("OnScreenJoystick");
  registry.RegisterComponent<Body2D>("Body2D");
  registry.RegisterDefinition<SpriteClip>("SpriteClip");
  registry.RegisterDefinition<AnimatorController>("AnimatorController");
  RegisterWidgets(registry);
}

void SetSpriteResolver(ContentRegistry& registry, const SpriteAtlas& atlas) {
  // Registered for const Sprite, the type handed out. The lambda holds a reference to the atlas
  // and asks it at each resolve, so it copies no sprites.
  registry.SetResolver<const Sprite>(
      [&atlas](std::string_view name, const ResolveContext&) { return atlas.Find(name); });
}

}  // namespace ambrel
