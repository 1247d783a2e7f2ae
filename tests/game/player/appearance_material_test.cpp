// The players' shared material on a real GL context: art drawn in index colours comes out in the
// palette entries that the packed vertex colour names, and every other texel as drawn.
#include "game/player/appearance_material.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/batcher.h"
#include "engine/render/render_system.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/appearance.h"
#include "tests/engine/render/offscreen.h"

namespace ambrel {
namespace {

using Rgba = std::array<int, 4>;

Rgba Of(Color32 c) { return {c.r, c.g, c.b, c.a}; }

void Texel(Image& image, int x, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* p = image.Pixel(x, 0);
  p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
}

TEST(PlayerMaterial, PaletteIndexesReachTheShaderUnchanged) {
  auto window = testing::OpenOffscreen();
  ASSERT_TRUE(window);
  std::string error;
  auto batcher = Batcher::CreateGl(error);
  ASSERT_TRUE(batcher) << error;

  Scene scene;
  Palettes& palettes = scene.Get<Palettes>();
  for (int i = 0; i < 48; ++i) palettes.paletteColor1.push_back({uint8_t(i * 5), 10, 20, 255});
  for (int i = 0; i < 30; ++i) palettes.paletteColor2.push_back({30, uint8_t(i * 8), 40, 255});
  for (int i = 0; i < 63; ++i) palettes.paletteColorSkin.push_back({50, 60, uint8_t(i * 4), 255});

  // Five texels: outfit colour 1, outfit colour 2 and the skin, each as chosen; the skin's dark shade;
  // and a plain colour that is not an index.
  Image art(5, 1);
  Texel(art, 0, 255, 0, 64 + 16);
  Texel(art, 1, 255, 0, 128 + 16);
  Texel(art, 2, 255, 0, 192 + 16);
  Texel(art, 3, 255, 0, 192);
  Texel(art, 4, 90, 80, 70);
  SpriteAtlas atlas;
  atlas.Add("characters/hero_0", art);
  ASSERT_TRUE(atlas.Pack(error)) << error;
  atlas.Upload();
  InstallPlayerMaterial(scene);
  ASSERT_TRUE(WritePaletteStrip(scene, atlas, error)) << error;
  const Material& material = *scene.Get<PlayerLooks>().materialGlobal;
  const Sprite& sprite = *atlas.Find("characters/hero_0");

  auto target = RenderTarget::Create(5, 1, error);
  ASSERT_TRUE(target) << error;
  struct Case {
    uint8_t c1, c2, skin;
    bool graded;
  } cases[] = {{7, 3, 0, false}, {47, 0, 62, false}, {0, 29, 5, true}, {12, 12, 40, true}};
  for (const Case& c : cases) {
    const CheckedColors checked = CheckColors(c.c1, c.c2, c.skin, c.graded, palettes);
    batcher->Begin(glm::ortho(0.f, 5.f, 0.f, 1.f), target->size(), target->framebuffer());
    batcher->Clear({0, 0, 0, 1});
    batcher->SetLight({1, 1, 1, 1});
    batcher->SetShader(material.shader);
    batcher->SetMaterialParams(material.params);
    batcher->SetPalette(scene.Get<RenderSystem>().paletteStrip);
    batcher->SetBlend(BlendMode::kOpaque);
    // One art pixel to one target pixel: the sprite's pivot at the left edge's middle.
    glm::mat3 place(1);
    place[0] = Vec3(kPixelsPerUnit, 0, 0);
    place[1] = Vec3(0, kPixelsPerUnit, 0);
    place[2] = Vec3(2.5f, 0.5f, 1);
    batcher->Draw(sprite, place, PackShaderColor(checked.index1, checked.index2, SkinByte(checked.skin), 0),
                  Vec4(0, 0, 0, material.palette ? 1 : 0));
    batcher->End();
    const auto pixels = target->ReadPixels();
    const auto& outfit = c.graded ? palettes.paletteColor2 : palettes.paletteColor1;
    const Color32 skin = palettes.paletteColorSkin[c.skin];
    EXPECT_EQ(testing::PixelAt(pixels, 5, 0, 0), Of(outfit[c.c1]));
    EXPECT_EQ(testing::PixelAt(pixels, 5, 1, 0), Of(outfit[c.c2]));
    EXPECT_EQ(testing::PixelAt(pixels, 5, 2, 0), Of(skin));
    const Rgba dark = testing::PixelAt(pixels, 5, 3, 0);
    EXPECT_NEAR(dark[2], skin.b * 0.7, 1.0) << "the dark shade";
    EXPECT_EQ(testing::PixelAt(pixels, 5, 4, 0), (Rgba{90, 80, 70, 255})) << "not an index: as drawn";
  }
}

}  // namespace
}  // namespace ambrel
