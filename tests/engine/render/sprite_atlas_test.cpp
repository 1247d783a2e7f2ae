/*
 * Builds sprite atlases from temporary art folders, the game's own art and images made in memory,
 * then checks names, sizes, texels, paging and error messages. Most tests run without a GL context
 * and read the packed page in main memory; the last opens a hidden window, because textures need a
 * context. Images are added first, packed into pages next and uploaded last, and sprites are
 * looked up by name after packing. LoadFolder covers the adding and packing for a folder on disk.
 */
#include "engine/render/sprite_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/texture.h"
#include "tests/engine/render/offscreen.h"

namespace ambrel {
namespace {

namespace fs = std::filesystem;

// A throwaway art folder.
class ArtFolder {
 public:
  // The process id keeps test programs running side by side apart. Within one process every
  // ArtFolder has the same path, so only one may live at a time: a second would wipe the first.
  // Leftovers from a run that died are removed before the folder is made.
  ArtFolder() : root_(fs::temp_directory_path() / ("ambrel-art-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~ArtFolder() { fs::remove_all(root_); }

  const fs::path& root() const { return root_; }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before an
    // atlas reads the folder.
    std::ofstream(root_ / relative) << text;
  }
  /// A solid w x h PNG of one colour.
  void WritePng(const std::string& relative, int w, int h, SDL_Color c) {
    fs::create_directories((root_ / relative).parent_path());
    // RGBA32 means the bytes r, g, b, a in memory order on any machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    IMG_SavePNG(s, (root_ / relative).c_str());
    SDL_FreeSurface(s);
  }

 private:
  fs::path root_;
};

// 4 x 2: left half red, right half blue, as XPM text.
constexpr const char* kRedBlueXpm = R"(/* XPM */
static char* xpm[] = {
"4 2 2 1",
"r c #FF0000",
"b c #0000FF",
"rrbb",
"rrbb"};
)";

// Only page 0 is read, so the sprite must have been packed there. Fractions stay below 1, as 1
// would land on the texel past the sprite. For a sprite 4 wide, 0.1 falls 0.4 texels in, column 0,
// and 0.9 falls 3.6 in, column 3.
std::array<int, 4> AtlasPixel(const SpriteAtlas& atlas, const Sprite& s, float fx, float fy) {
  // Reads the page texel under a fraction of the sprite, as the GPU would sample it.
  const Image& page = atlas.page(0);
  float u = s.uv.u0 + (s.uv.u1 - s.uv.u0) * fx;
  float v = s.uv.v0 + (s.uv.v1 - s.uv.v0) * fy;
  const uint8_t* p = page.Pixel(int(u * page.width), int(v * page.height));
  return {p[0], p[1], p[2], p[3]};
}

TEST(SpriteAtlas, PacksAFolderHeadlessWithNamesFromPaths) {
  ArtFolder art;
  art.Write("items/flag.xpm", kRedBlueXpm);
  art.WritePng("items/potion_red.png", 3, 5, {200, 10, 20, 255});
  // A sheet of two 2 x 2 frames; the whole picture is not a sprite.
  art.Write("fx/spark.xpm", kRedBlueXpm);
  // Frames of 2 x 2 cut the 4 x 2 picture into a red one, number 0, and a blue one, number 1.
  art.Write("fx/spark.sheet", "2 2\n");

  SpriteAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.LoadFolder(art.root(), error)) << error;

  const Sprite* potion = atlas.Find("items/potion_red");
  ASSERT_TRUE(potion);
  EXPECT_EQ(potion->size, Vec2(3, 5));
  EXPECT_EQ(potion->texture, 0u);  // no GL context: uploaded later
  EXPECT_EQ(AtlasPixel(atlas, *potion, 0.5f, 0.5f), (std::array<int, 4>{200, 10, 20, 255}));

  const Sprite* flag = atlas.Find("items/flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(AtlasPixel(atlas, *flag, 0.1f, 0.5f), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(AtlasPixel(atlas, *flag, 0.9f, 0.5f), (std::array<int, 4>{0, 0, 255, 255}));

  EXPECT_FALSE(atlas.Find("fx/spark"));
  const Sprite* frame0 = atlas.Find("fx/spark_0");
  const Sprite* frame1 = atlas.Find("fx/spark_1");
  ASSERT_TRUE(frame0 && frame1);
  EXPECT_FALSE(atlas.Find("fx/spark_2"));
  EXPECT_EQ(frame1->size, Vec2(2, 2));
  EXPECT_EQ(AtlasPixel(atlas, *frame0, 0.5f, 0.5f), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(AtlasPixel(atlas, *frame1, 0.5f, 0.5f), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_FALSE(atlas.Find("items/missing"));
}

TEST(SpriteAtlas, TheGamesArtLoadsAndEveryIconIsOneCell) {
  const fs::path artDir = fs::path(AMBREL_SOURCE_DIR) / "content/art";
  SpriteAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.LoadFolder(artDir, error)) << error;

  // Item windows, quest logs and the chat draw these in one-cell slots; outfits sit on a one-cell hero.
  int icons = 0;
  for (const char* folder : {"items", "mounts", "quests", "emojis", "outfits"}) {
    // Every entry directly in these folders must be a picture known by its folder and file name
    // without the extension; any other file, or a subfolder, fails the test. A missing folder
    // makes the iterator throw.
    for (const auto& entry : fs::directory_iterator(artDir / folder)) {
      std::string name = std::string(folder) + "/" + entry.path().stem().string();
      const Sprite* icon = atlas.Find(name);
      ASSERT_TRUE(icon) << name;
      EXPECT_EQ(icon->size, Vec2(16, 16)) << name;
      ++icons;
    }
  }
  // Without this, empty folders would pass with nothing checked.
  EXPECT_GT(icons, 0);
  const Sprite* potion = atlas.Find("items/health_potion");
  ASSERT_TRUE(potion);
  EXPECT_EQ(AtlasPixel(atlas, *potion, 0.5f, 0.7f)[3], 255);  // the flask's body is opaque
}

TEST(SpriteAtlas, OverflowGoesOntoAnotherPage) {
  SpriteAtlas atlas;
  // Two side by side would need 2400 texels.
  for (int i = 0; i < 5; ++i) atlas.Add("big_" + std::to_string(i), Image(1200, 1200));
  std::string error;
  ASSERT_TRUE(atlas.Pack(error)) << error;
  EXPECT_EQ(atlas.pageCount(), 5u);  // no two fit on one 2048 page
  // One texel wider than a page, so no number of pages helps. Packing again after a successful
  // pack must report it by name.
  atlas.Add("huge", Image(SpriteAtlas::kPageSize + 1, 1));
  EXPECT_FALSE(atlas.Pack(error));
  EXPECT_NE(error.find("huge"), std::string::npos) << error;
}

TEST(SpriteAtlas, ABrokenFileIsNamedInTheError) {
  struct Case {
    const char* file;
    const char* text;
    const char* named;
  } cases[] = {
      {"tiles/broken.png", "not a picture", "broken.png"},
      {"tiles/odd.xpm", "/* XPM */ nonsense", "odd.xpm"},
      {"tiles/sheet.xpm", kRedBlueXpm, "sheet.sheet"},  // frames that do not divide the picture
  };
  for (const Case& c : cases) {
    ArtFolder art;
    art.Write(c.file, c.text);
    // Written in every case, but only the last has the picture it cuts: 4 columns do not divide
    // into frames 3 wide. In the other cases the error must still name the broken picture.
    art.Write("tiles/sheet.sheet", "3 2");
    SpriteAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.LoadFolder(art.root(), error)) << c.file;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  SpriteAtlas atlas;
  std::string error;
  EXPECT_FALSE(atlas.LoadFolder("/nonexistent/art", error));
  EXPECT_NE(error.find("/nonexistent/art"), std::string::npos) << error;
}

TEST(Texture, MadeFromDownloadedBytesOrRefusedWithTheirName) {
  // Opened first and kept to the end, since creating textures and uploading pages both need its GL
  // context.
  auto window = testing::OpenOffscreen();
  ASSERT_TRUE(window);
  std::string error;
  std::string xpm = kRedBlueXpm;
  std::vector<uint8_t> bytes(xpm.begin(), xpm.end());
  auto texture = Texture::FromImageBytes(bytes, "avatar", error);
  ASSERT_TRUE(texture) << error;
  EXPECT_NE(texture->id(), 0u);
  EXPECT_EQ(texture->width(), 4);

  // Begins like a PNG but stops after seven bytes, so it cannot be decoded. The caller's label,
  // spaces included, must appear in the error.
  std::vector<uint8_t> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(Texture::FromImageBytes(garbage, "avatar of Ann", error));
  EXPECT_NE(error.find("avatar of Ann"), std::string::npos) << error;

  SpriteAtlas atlas;
  // Dereferenced unchecked: these same bytes already made a texture above.
  atlas.Add("flag", *DecodeImage(bytes, "flag", error));
  ASSERT_TRUE(atlas.Pack(error));
  atlas.Upload();
  // With a context, uploading gives the sprite a real texture id, where the headless atlas left 0.
  EXPECT_NE(atlas.Find("flag")->texture, 0u);
}

}  // namespace
}  // namespace ambrel
