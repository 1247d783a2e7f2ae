/*
 * Rasterises glyphs with SDL_ttf the first time they are asked for, then packs them into texture
 * pages. A lookup that misses renders the glyph and copies its pixels into the host atlas if one
 * is set and has room, otherwise into a page of the font's own. At that point the glyph has
 * metrics and UVs but its texture id is still to come: it waits in a queue that Upload empties. So
 * Upload has to run after the lookups of a frame and before their glyphs are drawn.
 */
#include "engine/render/font.h"

#include "engine/render/sprite_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace ambrel {

namespace {

namespace fs = std::filesystem;

// Debian's font folders; no font configuration service is asked.
constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts",
                                        "/usr/local/share/fonts"};
constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
// One empty texel between glyphs keeps neighbours from bleeding.
constexpr int kGlyphPadding = 1;

// These have an advance but no picture, so Get returns them without rendering or packing anything.
bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000; }

Image FromSurface(SDL_Surface* surface) {
  std::string error;
  return ImageFromSurface(surface, "glyph", error).value_or(Image{});
}

}  // namespace

int ClampFontSize(int size) { return std::clamp(size, Font::kMinSize, Font::kMaxSize); }

// For each folder, tries the file directly inside it before walking the whole tree below, and
// returns the first match. The error_code overloads keep a missing or unreadable folder from
// throwing, so the search goes on with the next one.
std::optional<std::string> FindFontFile(std::string_view fileName, std::string& error) {
  std::error_code code;
  for (const char* folder : kFontFolders) {
    fs::path direct = fs::path(folder) / fileName;
    if (fs::is_regular_file(direct, code)) return direct.string();
    if (!fs::is_directory(folder, code)) continue;
    for (auto it = fs::recursive_directory_iterator(folder, code); it != fs::recursive_directory_iterator();
         it.increment(code)) {
      if (code) break;
      if (it->path().filename() == fileName) return it->path().string();
    }
  }
  error = fmt::format("The font {} is not installed (package fonts-dejavu-core)", fileName);
  return std::nullopt;
}

struct Font::Face {
  TTF_Font* font = nullptr;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

// The packer keeps pointers into `nodes` and into itself, so a page must stay where it was built;
// pages_ holds pointers for that reason. One node per pixel of width is what stb_rect_pack needs
// to never run out of them.
struct Font::Page {
  Image image{kPageSize, kPageSize};
  std::vector<stbrp_node> nodes = std::vector<stbrp_node>(kPageSize);
  stbrp_context packer;
  Texture texture;
  bool dirty = true;
  Page() { stbrp_init_target(&packer, kPageSize, kPageSize, nodes.data(), static_cast<int>(nodes.size())); }
};

Font::Font() = default;

// A Font exists only after a successful TTF_Init, which counts its callers.
Font::~Font() {
  // Faces must close while the library is still running; left to the member's own destruction,
  // they would close after TTF_Quit.
  faces_.clear();
  TTF_Quit();
}

std::unique_ptr<Font> Font::OpenDefault(std::string& error) {
  std::optional<std::string> regular = FindFontFile(kRegularFile, error);
  if (!regular) return nullptr;
  std::optional<std::string> bold = FindFontFile(kBoldFile, error);
  if (!bold) return nullptr;
  return Open(*regular, *bold, error);
}

std::unique_ptr<Font> Font::Open(const std::string& regularPath, const std::string& boldPath,
                                 std::string& error) {
  if (TTF_Init() != 0) {
    error = fmt::format("Cannot start the font library: {}", TTF_GetError());
    return nullptr;
  }
  // From here on the destructor's TTF_Quit balances the TTF_Init above, also when a face fails to
  // open and `font` is dropped.
  std::unique_ptr<Font> font(new Font());
  font->regularPath_ = regularPath;
  font->boldPath_ = boldPath;
  // Opening both faces now turns a missing or broken file into an error here, not a blank later.
  for (uint8_t style : {kRegular, kBold}) {
    if (!font->FaceFor(16, style).font) {
      error =
          fmt::format("Cannot open the font {}: {}", style == kBold ? boldPath : regularPath, TTF_GetError());
      return nullptr;
    }
  }
  return font;
}

// Opens a face on first use and caches it under style and clamped size. A failed open is cached
// too, with a null `font`, so it is not tried again and callers have to check for null.
Font::Face& Font::FaceFor(int size, uint8_t style) {
  size = ClampFontSize(size);
  auto& face = faces_[{style, size}];
  if (face) return *face;
  face = std::make_unique<Face>();
  face->font = TTF_OpenFont((style & kBold) ? boldPath_.c_str() : regularPath_.c_str(), size);
  // Bold comes from a file of its own, while italic is a slant the library applies to either file.
  if (face->font && (style & kItalic)) TTF_SetFontStyle(face->font, TTF_STYLE_ITALIC);
  return *face;
}

int Font::Ascent(int size, uint8_t style) {
  Face& face = FaceFor(size, style);
  return face.font ? TTF_FontAscent(face.font) : size;
}

int Font::LineHeight(int size, uint8_t style) {
  Face& face = FaceFor(size, style);
  return face.font ? TTF_FontHeight(face.font) : size;
}

float Font::Kerning(char32_t left, char32_t right, int size, uint8_t style) {
  Face& face = FaceFor(size, style);
  if (!face.font) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, left, right));
}

// Draws a hollow box that stands on the baseline, in place of a glyph that cannot be shown. At
// size 16 with an ascent of 15 it is 8 wide and 11 high with a border of 1, sits 4 below the top
// of the line and advances by 10.
void Font::MakeMark(Glyph& mark, int size, uint8_t style) {
  int ascent = Ascent(size, style);
  int width = std::max(3, size / 2);
  int height = std::max(3, ascent * 3 / 4);
  int border = std::max(1, size / 12);
  Image box(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool edge = x < border || y < border || x >= width - border || y >= height - border;
      if (edge) std::fill_n(box.Pixel(x, y), 4, uint8_t{255});
    }
  }
  // Get may already have written metrics before rendering failed, so they are reset first.
  mark = Glyph{};
  mark.missing = true;
  mark.offsetY = static_cast<float>(ascent - height);
  mark.advance = static_cast<float>(width + std::max(1, size / 6));
  Place(mark, box);
}

const Glyph& Font::Get(char32_t codePoint, int size, uint8_t style) {
  // Clamped before the key is built, so that sizes out of range share the entry of the nearest
  // limit.
  size = ClampFontSize(size);
  Face& face = FaceFor(size, style);
  bool provided =
      face.font && codePoint != kReplacementCharacter && TTF_GlyphIsProvided32(face.font, codePoint);
  // All missing code points of a size share one box.
  Key key{style, size, provided ? codePoint : kReplacementCharacter};
  auto& slot = glyphs_[key];
  if (slot) return *slot;
  // On the heap, because awaitingTexture_ keeps the glyph's address while glyphs_ may grow.
  slot = std::make_unique<Glyph>();
  Glyph& glyph = *slot;
  if (!provided) {
    MakeMark(glyph, size, style);
    return glyph;
  }
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(face.font, codePoint, &minX, &maxX, &minY, &maxY, &advance);
  glyph.advance = static_cast<float>(advance);
  // Only a glyph reaching left of the pen is shifted: minX -2 gives -2, minX 3 gives 0.
  glyph.offsetX = static_cast<float>(std::min(0, minX));
  if (IsBlank(codePoint)) return glyph;
  // Rendered white so that the sprite shader's vertex colour can tint it.
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(face.font, codePoint, SDL_Color{255, 255, 255, 255});
  if (!surface) {
    MakeMark(glyph, size, style);
    return glyph;
  }
  Place(glyph, FromSurface(surface));
  return glyph;
}

// An empty bitmap is turned down and not queued, which leaves the glyph's sprite as it was. A host
// without room is no failure: the font's own pages take over.
bool Font::Place(Glyph& glyph, const Image& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return false;
  if (host_) {
    if (std::optional<SpriteAtlas::Placement> at = host_->Place(bitmap)) {
      glyph.sprite.size = {bitmap.width, bitmap.height};
      glyph.sprite.pixelsPerUnit = 1;
      glyph.sprite.uv = at->uv;
      awaitingTexture_.push_back({&glyph, at->page, host_});
      return true;
    }
  }
  // Cropped at the right and bottom if need be, so that the padded rectangle fits an empty page
  // and the second attempt at packing succeeds.
  int w = std::min(bitmap.width, kPageSize - kGlyphPadding);
  int h = std::min(bitmap.height, kPageSize - kGlyphPadding);
  stbrp_rect rect{0, w + kGlyphPadding, h + kGlyphPadding, 0, 0, 0};
  // A full page is left as it is; the glyph goes onto a new one.
  if (pages_.empty() || (stbrp_pack_rects(&pages_.back()->packer, &rect, 1), !rect.was_packed)) {
    // The condition above does the packing itself, and only on the newest page; older pages are
    // not tried again.
    pages_.push_back(std::make_unique<Page>());
    stbrp_pack_rects(&pages_.back()->packer, &rect, 1);
  }
  Page& page = *pages_.back();
  for (int row = 0; row < h; ++row)
    std::copy_n(bitmap.Pixel(0, row), w * 4, page.image.Pixel(rect.x, rect.y + row));
  page.dirty = true;
  glyph.sprite.size = {w, h};
  glyph.sprite.pixelsPerUnit = 1;
  glyph.sprite.uv = {float(rect.x) / kPageSize, float(rect.y) / kPageSize, float(rect.x + w) / kPageSize,
                     float(rect.y + h) / kPageSize};
  // The null atlas tells Upload that the page number counts in pages_.
  awaitingTexture_.push_back({&glyph, pages_.size() - 1, nullptr});
  return true;
}

// Pixels go up before any id is read, since a new page has no texture until its first upload.
void Font::Upload() {
  for (const Awaiting& a : awaitingTexture_) {
    if (a.atlas) a.atlas->Upload();  // once per atlas in practice: it sends only what is new
  }
  for (auto& page : pages_) {
    if (!page->dirty) continue;
    if (page->texture.id() == 0) {
      page->texture = Texture::FromImage(page->image);
    } else {
      // Updated in place rather than made anew, because glyphs placed earlier already hold this
      // texture's id.
      page->texture.Update(page->image, 0, 0);
    }
    page->dirty = false;
  }
  for (const Awaiting& a : awaitingTexture_)
    a.glyph->sprite.texture = a.atlas ? a.atlas->textureOf(a.page) : pages_[a.page]->texture.id();
  awaitingTexture_.clear();
}

}  // namespace ambrel
