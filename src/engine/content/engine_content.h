// The engine's own content elements: its components and definition kinds, under the names content
// uses for them, and how content names a sprite. Called once at start-up before any game folder
// registers its own; never registers anything of the game.
#pragma once

#include "engine/content/registry.h"

namespace ambrel {

class SpriteAtlas;

/// Registers SpriteRenderer, TextRenderer, SortingGroup, CameraComponent, Animator, AudioSource,
/// TilemapRenderer and OnScreenJoystick as components, SpriteClip and AnimatorController as
/// definitions, each under its C++ name, and the widgets (engine/ui/widgets.h).
void RegisterEngineContent(ContentRegistry& registry);

/// Lets content name a sprite by its atlas name ("characters/hero_0"); `atlas` must outlive the loads.
void SetSpriteResolver(ContentRegistry& registry, const SpriteAtlas& atlas);

}  // namespace ambrel
