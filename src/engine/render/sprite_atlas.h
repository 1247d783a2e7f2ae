// Packs the project's pictures into a few large pages so that a frame draws from few textures.
// Packing runs on the CPU with no GL context; Upload() makes the textures once a context exists.
// Pictures made at run time (glyphs drawn on demand) may be placed in the pages' free space later, so
// that text and sprites share a texture and batch together. Never loads anything at draw time.
//
// Every picture is framed by a gutter of copies of its own edge texels, so that a sample that lands
// just outside its rectangle (a tile edge on a pixel centre at an odd window size) still reads the
// picture and never its neighbour or the empty page.
//
// Every page also holds a spot of plain white, packed after its pictures, so that a flat colour drawn
// between pictures of a page (a panel behind a window's text) keeps their texture and draw call.
//
// Naming: every content/art/**/*.png or *.xpm is a sprite named by its path below the art folder
// without extension ("items/potion_red"). A picture with a sidecar "<name>.sheet" holding
// "frameW frameH" is a sheet instead: it is cut left to right, top to bottom into frames named
// "<name>_0" .. "<name>_<N-1>", and the whole picture is not a sprite itself.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace ambrel {

class SpriteAtlas {
 public:
  SpriteAtlas();
  ~SpriteAtlas();
  SpriteAtlas(SpriteAtlas&&) noexcept;
  SpriteAtlas& operator=(SpriteAtlas&&) noexcept;

  /// Side of a page in pixels: the smallest maximum texture size ES 2.0 drivers commonly give.
  static constexpr int kPageSize = 2048;
  /// Texels of gutter on each side of a picture, copies of its edge.
  static constexpr int kPadding = 1;

  /// Where a picture placed at run time went.
  struct Placement {
    size_t page = 0;
    UvRect uv;
  };

  /// Adds and packs every picture below `artDir`. On a missing or broken file sets `error` naming it.
  bool LoadFolder(const std::filesystem::path& artDir, std::string& error);
  /// Adds one picture to be packed by the next Pack(); a name given twice keeps the last picture.
  void Add(std::string name, Image image);
  /// Adds the frames of a sheet: `sheetText` is the sidecar's "frameW frameH", both positive and
  /// dividing the picture. On anything else sets `error` naming `sheetFile` and adds nothing.
  bool AddSheet(const std::string& name, const Image& image, std::string_view sheetText,
                std::string_view sheetFile, std::string& error);
  /// Places the pictures added since the last call onto pages. Fails for a picture larger than a page.
  bool Pack(std::string& error);
  /// Puts `image` in the first page with room for it (a new page when none has), to be drawn once
  /// uploaded. Null for a picture larger than a page.
  std::optional<Placement> Place(const Image& image);
  /// Makes one texture per new page, sends what was placed since into the textures, and points the
  /// sprites at them. Needs a GL context. The pages' CPU copies are released once they are textures.
  void Upload();
  /// The texture of a page; 0 before Upload.
  uint32_t textureOf(size_t page) const;

  /// Where to draw plain colour: the white spot of the page whose texture is `texture`, or of the first
  /// page that has one when `texture` is none of this atlas's (or its page was filled by one picture).
  /// The four corners are one texel's centre, so every filter reads exactly white. None while no page
  /// has one.
  struct Flat {
    uint32_t texture = 0;
    UvRect uv;
  };
  std::optional<Flat> FlatOn(uint32_t texture) const;

  const Sprite* Find(std::string_view name) const;
  /// The mean of a picture's texels (colour weighted by alpha, alpha the plain mean), read from its
  /// page's CPU copy; none for an unknown name or once that page is a texture.
  std::optional<Color32> AverageColor(std::string_view name) const;
  size_t size() const { return sprites_.size(); }
  size_t pageCount() const { return pages_.size(); }
  /// The CPU copy of a page; empty once uploaded.
  const Image& page(size_t index) const;

 private:
  struct Page;
  struct Pending {
    std::string name;
    Image image;
  };
  struct Entry {
    std::unique_ptr<Sprite> sprite;  // stable address: others keep `const Sprite*`
    size_t page = 0;
  };

  bool AddFile(const std::filesystem::path& file, const std::string& name, std::string& error);
  Page& NewPage();
  /// Gives a page its white spot where the pictures left room.
  static void AddWhite(Page& page);
  /// Writes `image` and its gutter into `page` with the gutter's corner at (x, y).
  static void Put(Page& page, const Image& image, int x, int y);

  std::vector<Pending> pending_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::map<std::string, Entry, std::less<>> sprites_;
};

}  // namespace ambrel
