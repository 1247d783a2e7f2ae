// Glyphs from the system's font package, drawn on demand into glyph atlas pages, or into the free
// space of a sprite atlas's pages so that text and sprites share a texture and batch together.
// Any code point can be asked for; one the font lacks (or a broken byte sequence, reported as
// kReplacementCharacter) gets a visible box instead. Never lays out text (text_layout.h does).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace ambrel {

class SpriteAtlas;

/// Bit flags.
enum FontStyle : uint8_t { kRegular = 0, kBold = 1, kItalic = 2 };

/// What a decoder yields for bytes that are not UTF-8; it draws as the missing-glyph box.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Glyph {
  Sprite sprite;         // null-sized for blanks; texture set once its page is uploaded
  float offsetX = 0;     // from the pen position to the bitmap's left edge, in pixels
  float offsetY = 0;     // from the line's top (ascent line) to the bitmap's top edge
  float advance = 0;     // pen movement in pixels
  bool missing = false;  // drawn as the box
};

/// Where to look for a font file by name; the first folder holding it (at any depth) wins.
std::optional<std::string> FindFontFile(std::string_view fileName, std::string& error);

class Font {
 public:
  /// Side of a glyph page in pixels.
  static constexpr int kPageSize = 512;
  /// Sizes outside this range are clamped: a server may send any number.
  static constexpr int kMinSize = 4;
  static constexpr int kMaxSize = 160;

  /// DejaVu Sans and DejaVu Sans Bold. Null, with `error` naming the missing file, if not installed.
  static std::unique_ptr<Font> OpenDefault(std::string& error);
  static std::unique_ptr<Font> Open(const std::string& regularPath, const std::string& boldPath,
                                    std::string& error);
  ~Font();

  /// The glyph at `size` pixels; rasterised into a page on first use.
  const Glyph& Get(char32_t codePoint, int size, uint8_t style);
  float Kerning(char32_t left, char32_t right, int size, uint8_t style);
  /// Ascent (baseline below the line's top) and line height in pixels.
  int Ascent(int size, uint8_t style);
  int LineHeight(int size, uint8_t style);

  /// From now on new glyphs go into `atlas`'s pages instead of the font's own (null: the font's own).
  /// The atlas must outlive the glyphs drawn from it.
  void DrawInto(SpriteAtlas* atlas) { host_ = atlas; }

  /// Sends new glyphs to the GPU and points their sprites at the pages. Needs a GL context.
  void Upload();
  /// The font's own pages.
  size_t pageCount() const { return pages_.size(); }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Face;
  struct Page;
  using Key = std::tuple<uint8_t, int, char32_t>;

  Font();
  Face& FaceFor(int size, uint8_t style);
  /// Fills `glyph` in place: its page records the glyph's address.
  void MakeMark(Glyph& glyph, int size, uint8_t style);
  bool Place(Glyph& glyph, const Image& bitmap);

  std::string regularPath_, boldPath_;
  std::map<std::pair<uint8_t, int>, std::unique_ptr<Face>> faces_;
  std::map<Key, std::unique_ptr<Glyph>> glyphs_;
  std::vector<std::unique_ptr<Page>> pages_;
  struct Awaiting {
    Glyph* glyph;
    size_t page;
    SpriteAtlas* atlas;  // whose page; null: the font's own
  };
  std::vector<Awaiting> awaitingTexture_;
  SpriteAtlas* host_ = nullptr;
};

int ClampFontSize(int size);

}  // namespace ambrel
