/*
 * Gathers pictures in a pending list, packs them onto square CPU pages and turns those pages into
 * textures. Loading and sheet cutting feed the list, Pack empties it onto new pages and fills the
 * sprite table, and Place bypasses both to put a run-time picture into leftover room. All texels
 * are written through Put, which goes to the page's image before the page is a texture and to a
 * queue afterwards. Upload drains that queue, so it has to run again after each later placement.
 */
#include "engine/render/sprite_atlas.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fmt/format.h>

namespace ambrel {

namespace {

namespace fs = std::filesystem;

bool IsArt(const fs::path& file) {
  std::string ext = file.extension().string();
  return ext == ".png" || ext == ".xpm";
}

// The generic form uses forward slashes on every platform, so names match whatever the system's
// separator is.
std::string SpriteName(const fs::path& root, const fs::path& file) {
  fs::path relative = fs::relative(file, root);
  relative.replace_extension();
  return relative.generic_string();
}

/// The picture's own texels, inside the gutter of a rectangle whose corner is at (x, y).
UvRect UvOf(int x, int y, const Image& image, int padding, int pageSize) {
  // A 16 pixel wide picture whose gutter corner is at x = 0 spans u from 1/2048 to 17/2048.
  const float side = static_cast<float>(pageSize);
  return {float(x + padding) / side, float(y + padding) / side, float(x + padding + image.width) / side,
          float(y + padding + image.height) / side};
}

// Copies row by row because a frame's rows are not contiguous in the sheet. The rectangle must lie
// inside the sheet, which AddSheet ensures by requiring frame sizes that divide it.
Image Cut(const Image& sheet, int x, int y, int w, int h) {
  Image frame(w, h);
  for (int row = 0; row < h; ++row) {
    std::copy_n(sheet.Pixel(x, y + row), static_cast<size_t>(w) * 4, frame.Pixel(0, row));
  }
  return frame;
}

}  // namespace

bool SpriteAtlas::LoadFolder(const fs::path& artDir, std::string& error) {
  std::error_code code;
  if (!fs::is_directory(artDir, code)) {
    error = fmt::format("The art folder {} does not exist", artDir.string());
    return false;
  }
  // Sorted so that packing, and so every uv rect, is the same on every run and machine.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(artDir)) {
    if (entry.is_regular_file() && IsArt(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    if (!AddFile(file, SpriteName(artDir, file), error)) return false;
  }
  return Pack(error);
}

// A sidecar turns the picture into frames only; without one the whole picture is queued under its
// own name. Nothing is placed until Pack.
bool SpriteAtlas::AddFile(const fs::path& file, const std::string& name, std::string& error) {
  std::optional<Image> image = LoadImageFile(file.string(), error);
  if (!image) return false;
  fs::path sidecar = file;
  sidecar.replace_extension(".sheet");
  if (!fs::exists(sidecar)) {
    Add(name, std::move(*image));
    return true;
  }
  std::ifstream in(sidecar);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return AddSheet(name, *image, text, sidecar.string(), error);
}

bool SpriteAtlas::AddSheet(const std::string& name, const Image& image, std::string_view sheetText,
                           std::string_view sheetFile, std::string& error) {
  std::istringstream in{std::string(sheetText)};
  int frameW = 0, frameH = 0;
  // The sizes are tested for being positive before the remainders are taken, so a zero never
  // reaches the division.
  if (!(in >> frameW >> frameH) || frameW <= 0 || frameH <= 0 || image.width % frameW != 0 ||
      image.height % frameH != 0) {
    error = fmt::format("The sheet {} needs \"frameW frameH\" that divide the picture's {}x{}", sheetFile,
                        image.width, image.height);
    return false;
  }
  // The index runs on across rows: a 64x32 sheet with 16x16 frames gives _0 to _3 from the top row
  // and _4 to _7 from the bottom one.
  int index = 0;
  for (int y = 0; y < image.height; y += frameH) {
    for (int x = 0; x < image.width; x += frameW) {
      Add(fmt::format("{}_{}", name, index++), Cut(image, x, y, frameW, frameH));
    }
  }
  return true;
}

void SpriteAtlas::Add(std::string name, Image image) {
  pending_.push_back({std::move(name), std::move(image)});
}

// A page must stay at one address: the packer holds pointers into the node array and into itself.
// That is why the atlas keeps pages behind unique_ptr, so growing the list or moving the atlas
// leaves them in place.
struct SpriteAtlas::Page {
  Image image{kPageSize, kPageSize};
  // The packer stays with its page, so pictures placed later fill what packing left free.
  std::vector<stbrp_node> nodes = std::vector<stbrp_node>(kPageSize);
  stbrp_context packer;
  std::optional<UvRect> white;  // a single point, the centre of the page's white texel
  Texture texture;
  /// Rectangles written after the page became a texture, gutter included, waiting to be sent.
  std::vector<std::pair<glm::ivec2, Image>> unsent;
  Page() { stbrp_init_target(&packer, kPageSize, kPageSize, nodes.data(), static_cast<int>(nodes.size())); }
};

SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::~SpriteAtlas() = default;
SpriteAtlas::SpriteAtlas(SpriteAtlas&&) noexcept = default;
SpriteAtlas& SpriteAtlas::operator=(SpriteAtlas&&) noexcept = default;

const Image& SpriteAtlas::page(size_t index) const { return pages_[index]->image; }

SpriteAtlas::Page& SpriteAtlas::NewPage() { return *pages_.emplace_back(std::make_unique<Page>()); }

// Packs one white texel with its gutter, a 3x3 block. When that does not fit, the page's white
// stays unset and FlatOn passes over it.
void SpriteAtlas::AddWhite(Page& page) {
  Image white(1, 1);
  std::fill(white.rgba.begin(), white.rgba.end(), 255);
  stbrp_rect rect{0, 1 + 2 * kPadding, 1 + 2 * kPadding, 0, 0, 0};
  stbrp_pack_rects(&page.packer, &rect, 1);
  if (!rect.was_packed) return;  // a page filled by one picture: flat colour goes elsewhere
  Put(page, white, rect.x, rect.y);
  // The half texel reaches the centre: a block at x = 10 has its white texel at 11, so u is
  // 11.5/2048.
  const float u = (rect.x + kPadding + 0.5f) / kPageSize, v = (rect.y + kPadding + 0.5f) / kPageSize;
  page.white = UvRect{u, v, u, v};
}

// Walks the framed size and clamps each position back into the picture, which repeats edge texels
// into the gutter. For a height of 16, rows 0 and 1 both read picture row 0, and rows 16 and 17
// both read row 15. The picture must have at least one texel.
void SpriteAtlas::Put(Page& page, const Image& image, int x, int y) {
  const int w = image.width + 2 * kPadding, h = image.height + 2 * kPadding;
  // Before its texture exists the page itself takes the texels; afterwards only what is sent.
  const bool live = page.texture.id() != 0 || page.image.rgba.empty();
  Image local;
  if (live) local = Image(w, h);
  Image& target = live ? local : page.image;
  // The queued block holds just this picture and its gutter, so it is written from its own origin;
  // (x, y) is kept beside it for the upload.
  const int ox = live ? 0 : x, oy = live ? 0 : y;
  for (int row = 0; row < h; ++row) {
    const int from = std::clamp(row - kPadding, 0, image.height - 1);
    uint8_t* out = target.Pixel(ox, oy + row);
    const uint8_t* in = image.Pixel(0, from);
    for (int col = 0; col < w; ++col) {
      const int c = std::clamp(col - kPadding, 0, image.width - 1);
      std::copy_n(in + static_cast<size_t>(c) * 4, 4, out + static_cast<size_t>(col) * 4);
    }
  }
  if (live) page.unsent.emplace_back(glm::ivec2(x, y), std::move(local));
}

// All sizes are checked before anything is placed, so a failure changes no page and leaves the
// pending list as it was. The check also lets the loop below end: each picture fits an empty page,
// so every round places at least one.
bool SpriteAtlas::Pack(std::string& error) {
  for (const Pending& p : pending_) {
    if (p.image.width + 2 * kPadding > kPageSize || p.image.height + 2 * kPadding > kPageSize) {
      error = fmt::format("The picture {} ({}x{}) is larger than an atlas page", p.name, p.image.width,
                          p.image.height);
      return false;
    }
  }
  std::vector<stbrp_rect> rects(pending_.size());
  for (size_t i = 0; i < pending_.size(); ++i) {
    // The id is the index into the pending list, which still finds the picture after leftovers
    // have moved to a shorter list.
    rects[i] = {static_cast<int>(i),
                pending_[i].image.width + 2 * kPadding,
                pending_[i].image.height + 2 * kPadding,
                0,
                0,
                0};
  }
  // Each round fills a fresh page with what is left over.
  while (!rects.empty()) {
    size_t pageIndex = pages_.size();
    Page& page = NewPage();
    stbrp_pack_rects(&page.packer, rects.data(), static_cast<int>(rects.size()));
    std::vector<stbrp_rect> left;
    for (const stbrp_rect& r : rects) {
      if (!r.was_packed) {
        left.push_back(r);
        continue;
      }
      Pending& p = pending_[r.id];
      Put(page, p.image, r.x, r.y);
      Entry& entry = sprites_[p.name];
      // A name packed again reuses its Sprite object, so pointers handed out by Find stay valid
      // and show the new picture. Its texture goes back to 0 until Upload sets it.
      if (!entry.sprite) entry.sprite = std::make_unique<Sprite>();
      entry.page = pageIndex;
      Sprite& sprite = *entry.sprite;
      sprite = Sprite{};
      sprite.name = p.name;
      sprite.size = {p.image.width, p.image.height};
      sprite.uv = UvOf(r.x, r.y, p.image, kPadding, kPageSize);
    }
    AddWhite(page);  // after the pictures, so that it never takes a picture's place
    rects = std::move(left);
  }
  pending_.clear();
  return true;
}

// Tries the pages in order with a single rectangle and opens a new one only when all refuse. It
// makes no entry in the sprite table, so the caller must keep the returned placement to draw the
// picture.
std::optional<SpriteAtlas::Placement> SpriteAtlas::Place(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  if (image.width + 2 * kPadding > kPageSize || image.height + 2 * kPadding > kPageSize) return std::nullopt;
  stbrp_rect rect{0, image.width + 2 * kPadding, image.height + 2 * kPadding, 0, 0, 0};
  size_t at = 0;
  for (; at < pages_.size(); ++at) {
    stbrp_pack_rects(&pages_[at]->packer, &rect, 1);
    if (rect.was_packed) break;
  }
  const bool fresh = at == pages_.size();
  if (fresh) {
    NewPage();
    stbrp_pack_rects(&pages_[at]->packer, &rect, 1);
  }
  Put(*pages_[at], image, rect.x, rect.y);
  // Added after the picture, which may need the whole page.
  if (fresh) AddWhite(*pages_[at]);
  return Placement{at, UvOf(rect.x, rect.y, image, kPadding, kPageSize)};
}

// New pages are turned into textures first, so everything queued has a texture to go into.
// Dropping the page's image is also what makes AverageColor return nothing for it from then on.
void SpriteAtlas::Upload() {
  bool newPages = false;
  for (auto& page : pages_) {
    if (page->texture.id() == 0) {
      page->texture = Texture::FromImage(page->image);
      page->image = Image{};  // the GPU holds it now
      newPages = true;
    }
    for (const auto& [corner, texels] : page->unsent) page->texture.Update(texels, corner.x, corner.y);
    page->unsent.clear();
  }
  // Pack places sprites on new pages only, so without a new page no sprite is waiting for a
  // texture name.
  if (!newPages) return;  // called every frame for glyphs: nothing else to do then
  for (auto& [name, entry] : sprites_) entry.sprite->texture = pages_[entry.page]->texture.id();
}

uint32_t SpriteAtlas::textureOf(size_t page) const {
  return page < pages_.size() ? pages_[page]->texture.id() : 0;
}

// Prefers the given texture so the caller's batch is not broken, then settles for any page with a
// white spot.
std::optional<SpriteAtlas::Flat> SpriteAtlas::FlatOn(uint32_t texture) const {
  for (const auto& page : pages_) {
    if (page->texture.id() == texture && page->white) return Flat{texture, *page->white};
  }
  for (const auto& page : pages_) {
    if (page->white) return Flat{page->texture.id(), *page->white};
  }
  return std::nullopt;
}

std::optional<Color32> SpriteAtlas::AverageColor(std::string_view name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end() || it->second.page >= pages_.size()) return std::nullopt;
  const Image& image = pages_[it->second.page]->image;
  if (image.rgba.empty()) return std::nullopt;  // uploaded: the CPU copy is gone
  const UvRect& uv = it->second.sprite->uv;
  // Turns uv back into texels. Rounding absorbs float error, so 17/2048 on a 2048 page gives 17
  // rather than 16.
  const int x0 = static_cast<int>(std::lround(std::min(uv.u0, uv.u1) * image.width));
  const int x1 = static_cast<int>(std::lround(std::max(uv.u0, uv.u1) * image.width));
  const int y0 = static_cast<int>(std::lround(std::min(uv.v0, uv.v1) * image.height));
  const int y1 = static_cast<int>(std::lround(std::max(uv.v0, uv.v1) * image.height));
  double r = 0, g = 0, b = 0, a = 0;
  long count = 0;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
      const uint8_t* p = image.Pixel(x, y);
      // Weighting by alpha keeps the colour of invisible texels out of the mean. One opaque red
      // texel and one fully transparent green one give red 255, green 0 and alpha 128.
      r += p[0] * p[3];
      g += p[1] * p[3];
      b += p[2] * p[3];
      a += p[3];
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  // With no visible texel there is no colour to average, and the division below would be by zero.
  if (a == 0) return Color32{0, 0, 0, 0};
  auto channel = [&](double sum) { return static_cast<uint8_t>(std::lround(sum / a)); };
  return Color32{channel(r), channel(g), channel(b), static_cast<uint8_t>(std::lround(a / count))};
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.sprite.get();
}

}  // namespace ambrel
