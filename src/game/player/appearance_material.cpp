/*
 * Packs the three palettes into a strip 256 texels wide and one high, and ties it to the material
 * and the renderer. InstallPlayerMaterial has to run before WritePaletteStrip, which fails without
 * a material or with unfilled palettes. The renderer receives only the strip's position in the
 * atlas, from which an index becomes a texture coordinate.
 */
#include "game/player/appearance_material.h"

#include <spdlog/spdlog.h>

#include "engine/render/batcher.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/appearance.h"

namespace ambrel {

namespace {

constexpr int kStripEntries = 256;
/// Drawn with the index colours, so the strip must share their page.
constexpr std::string_view kIndexArt = "characters/hero_0";

// Has no bounds check of its own; the loops in PaletteStrip keep the index below the strip's 256
// entries.
void Put(Image& strip, int index, Color32 c) {
  uint8_t* p = strip.Pixel(index, 0);
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

}  // namespace

Image PaletteStrip(const Palettes& palettes) {
  Image strip(kStripEntries, 1);
  // Written in this order so that an oversized palette gives way to the next range, never wraps.
  for (size_t i = 0; i < palettes.paletteColor1.size() && i < kSecondPaletteOffset; ++i)
    Put(strip, static_cast<int>(i), palettes.paletteColor1[i]);
  for (size_t i = 0; i < palettes.paletteColor2.size() && kSecondPaletteOffset + i < kStripEntries; ++i)
    Put(strip, static_cast<int>(kSecondPaletteOffset + i), palettes.paletteColor2[i]);
  for (size_t i = 0; i < palettes.paletteColorSkin.size() && i < kStripEntries; ++i)
    Put(strip, SkinByte(static_cast<uint8_t>(i)), palettes.paletteColorSkin[i]);
  return strip;
}

void InstallPlayerMaterial(Scene& scene) {
  // Lit like every other figure, so players, monsters and the rest share one draw call.
  auto material = std::make_shared<Material>();
  material->shader = kLitShader;
  material->palette = true;
  scene.Get<PlayerLooks>().materialGlobal = std::move(material);
}

bool WritePaletteStrip(Scene& scene, SpriteAtlas& atlas, std::string& error) {
  Material* material = scene.Get<PlayerLooks>().materialGlobal.get();
  const Palettes& palettes = scene.Get<Palettes>();
  if (!material) {
    error = "the players' material is not installed";
    return false;
  }
  // An empty second outfit palette is accepted; its entries then stay as the new image left them.
  if (palettes.paletteColor1.empty() || palettes.paletteColorSkin.empty()) {
    error = "the palettes are empty";
    return false;
  }
  const std::optional<SpriteAtlas::Placement> placed = atlas.Place(PaletteStrip(palettes));
  if (!placed) {
    error = "no room for the palette strip";
    return false;
  }
  atlas.Upload();
  const UvRect& uv = placed->uv;
  const float step = (uv.u1 - uv.u0) / kStripEntries;
  // Holds the centre of entry 0 and the width of one entry, so entry i is centred at x + i * z.
  // For a strip from u 0 to 0.25 the step is 0.25 / 256, about 0.00098, and the first centre is
  // about 0.00049.
  scene.Get<RenderSystem>().paletteStrip = {uv.u0 + step / 2, (uv.v0 + uv.v1) / 2, step, 0};
  // A page mismatch is logged but does not fail the call, and the check is skipped when the art is
  // not in the atlas.
  const Sprite* art = atlas.Find(kIndexArt);
  if (art && art->texture != atlas.textureOf(placed->page))
    spdlog::error(
        "the palette strip landed on another page than the players' art; their colours will be wrong");
  return true;
}

}  // namespace ambrel
