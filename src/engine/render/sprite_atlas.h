// Packs the project's pictures into a few large pages so that a frame draws from few textures.
// Packing runs on the CPU with no GL context; Upload() makes the textures once a context exists.
// Never loads anything at draw time.
//
// Naming: every content/art/**/*.png or *.xpm is a sprite named by its path below the art folder
// without extension ("items/potion_red"). A picture with a sidecar "<name>.sheet" holding
// "frameW frameH" is a sheet instead: it is cut left to right, top to bottom into frames named
// "<name>_0" .. "<name>_<N-1>", and the whole picture is not a sprite itself.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace ambrel {

class SpriteAtlas {
 public:
  /// Side of a page in pixels: the smallest maximum texture size ES 2.0 drivers commonly give.
  static constexpr int kPageSize = 2048;
  /// Empty texels between pictures, so neighbours never bleed into each other.
  static constexpr int kPadding = 1;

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
  /// Makes (or refreshes) one texture per page and points the sprites at them. Needs a GL context.
  void Upload();

  const Sprite* Find(std::string_view name) const;
  size_t size() const { return sprites_.size(); }
  size_t pageCount() const { return pages_.size(); }
  const Image& page(size_t index) const { return pages_[index]; }

 private:
  struct Pending {
    std::string name;
    Image image;
  };
  struct Entry {
    std::unique_ptr<Sprite> sprite;  // stable address: others keep `const Sprite*`
    size_t page = 0;
  };

  bool AddFile(const std::filesystem::path& file, const std::string& name, std::string& error);

  std::vector<Pending> pending_;
  std::vector<Image> pages_;
  std::vector<Texture> textures_;
  std::map<std::string, Entry, std::less<>> sprites_;
};

}  // namespace ambrel
