// Dressed-up stand-in players in the village, for looking at how players are drawn: each
// class in a few colour choices and outfits, a player killer with its skull, auras, a pet and a
// mount, facing all four ways. They belong to no connection; each takes one step onto its cell, so
// that clients see it face its way, and then only stands. Server side only.
#pragma once

namespace ambrel {

class Scene;

/// Spawns them in two staggered rows, above and below the players' spawn point.
void SpawnLooksShowcase(Scene& scene);

}  // namespace ambrel
