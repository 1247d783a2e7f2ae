// The one material every player's body, weapons, pet and mount share: a palette-swap shader that
// reads the packed indexes of each sprite's vertex colour, and the palette strip it looks them up in,
// written once into the art's atlas. Set up once as the client starts; it never runs per frame and
// never copies the material per player.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/sprite_atlas.h"

namespace ambrel {

class Batcher;
class Scene;
struct Palettes;

/// 256 entries, one texel each: the first palette from 0, the second from 48, the skins from 193
/// (the index minus 63, modulo 256). Unused entries are transparent.
Image PaletteStrip(const Palettes& palettes);

/// Sets the scene's `PlayerLooks::materialGlobal`: the lit sprite shader with palette-indexed colours.
/// Art texels of the index colours (red 255, green 0, blue = role × 64 + shade × 16) take the palette
/// entry of their role's channel: role 1 outfit colour 1 (alpha), role 2 outfit colour 2 (red), role 3
/// the skin (green); shade 0 darkens, 2 lightens. Other texels keep their colour.
void InstallPlayerMaterial(Scene& scene);

/// Places the strip of the scene's palettes in `atlas`, uploads it and points the scene's renderer at it.
/// Once the palettes are filled (the network manager's first frame) and before players are drawn.
/// False with `error` when there is no material, no palette or no room.
bool WritePaletteStrip(Scene& scene, SpriteAtlas& atlas, std::string& error);

}  // namespace ambrel
