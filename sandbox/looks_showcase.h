// Dressed-up stand-in players in the village, for looking at how players are drawn: each
// class in a few colour choices and outfits, a player killer with its skull, auras, a pet and a
// mount. They belong to no connection and do nothing but stand. Server side only.
#pragma once

namespace ambrel {

class Scene;

/// Spawns them in two staggered rows, above and below the players' spawn point.
void SpawnLooksShowcase(Scene& scene);

}  // namespace ambrel
