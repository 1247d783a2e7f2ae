#include "game/player/appearance_material.h"

#include <spdlog/spdlog.h>

#include "engine/render/batcher.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/appearance.h"

namespace ambrel {

namespace {

constexpr int kStripEntries = 256;
/// Drawn with the index colours, so the strip must share their page.
constexpr std::string_view kIndexArt = "characters/hero_0";

// u_params: x = u of entry 0's texel centre, y = v of the strip's centre, z = u from one entry to the
// next. The costume flag (blue) brightens the outfit colours a little, as a costume's finish.
constexpr std::string_view kSource = R"(
float Byte(float channel) { return floor(channel * 255.0 + 0.5); }
vec4 Entry(float index) { return texture2D(u_texture, vec2(u_params.x + index * u_params.z, u_params.y)); }
void main() {
  vec4 t = texture2D(u_texture, v_uv);
  if (Byte(t.r) == 255.0 && Byte(t.g) == 0.0 && t.a > 0.0) {
    float marker = Byte(t.b);
    float role = floor(marker / 64.0);
    float shade = floor(mod(marker, 64.0) / 16.0);
    float index = role == 1.0 ? Byte(v_color.a) : role == 2.0 ? Byte(v_color.r) : Byte(v_color.g);
    if (role >= 1.0 && role <= 3.0) {
      vec3 c = Entry(index).rgb * (shade == 0.0 ? 0.7 : shade == 2.0 ? 1.25 : 1.0);
      if (role < 3.0 && v_color.b > 0.0 && v_color.b < 0.5) c *= 1.15;
      t = vec4(min(c, vec3(1.0)), t.a);
    }
  }
  gl_FragColor = vec4(t.rgb * u_light.rgb, t.a);
}
)";

void Put(Image& strip, int index, Color32 c) {
  uint8_t* p = strip.Pixel(index, 0);
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

}  // namespace

std::string_view PaletteSwapShaderSource() { return kSource; }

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

bool InstallPlayerMaterial(Scene& scene, Batcher& batcher, std::string& error) {
  const std::optional<ShaderId> shader = batcher.AddShader(kSource, error);
  if (!shader) return false;
  auto material = std::make_shared<Material>();
  material->shader = *shader;
  scene.Get<PlayerLooks>().materialGlobal = std::move(material);
  return true;
}

bool WritePaletteStrip(Scene& scene, SpriteAtlas& atlas, std::string& error) {
  Material* material = scene.Get<PlayerLooks>().materialGlobal.get();
  const Palettes& palettes = scene.Get<Palettes>();
  if (!material) {
    error = "the players' material is not installed";
    return false;
  }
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
  material->params = {uv.u0 + step / 2, (uv.v0 + uv.v1) / 2, step, 0};
  const Sprite* art = atlas.Find(kIndexArt);
  if (art && art->texture != atlas.textureOf(placed->page))
    spdlog::error(
        "the palette strip landed on another page than the players' art; their colours will be wrong");
  return true;
}

}  // namespace ambrel
