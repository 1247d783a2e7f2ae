#include "engine/render/sprite_atlas.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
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

std::string SpriteName(const fs::path& root, const fs::path& file) {
  fs::path relative = fs::relative(file, root);
  relative.replace_extension();
  return relative.generic_string();
}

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
  if (!(in >> frameW >> frameH) || frameW <= 0 || frameH <= 0 || image.width % frameW != 0 ||
      image.height % frameH != 0) {
    error = fmt::format("The sheet {} needs \"frameW frameH\" that divide the picture's {}x{}", sheetFile,
                        image.width, image.height);
    return false;
  }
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

bool SpriteAtlas::Pack(std::string& error) {
  for (const Pending& p : pending_) {
    if (p.image.width + kPadding > kPageSize || p.image.height + kPadding > kPageSize) {
      error = fmt::format("The picture {} ({}x{}) is larger than an atlas page", p.name, p.image.width,
                          p.image.height);
      return false;
    }
  }
  std::vector<stbrp_rect> rects(pending_.size());
  for (size_t i = 0; i < pending_.size(); ++i) {
    rects[i] = {static_cast<int>(i),
                pending_[i].image.width + kPadding,
                pending_[i].image.height + kPadding,
                0,
                0,
                0};
  }
  // Each round fills a fresh page with what is left over.
  std::vector<stbrp_node> nodes(kPageSize);
  while (!rects.empty()) {
    stbrp_context context;
    stbrp_init_target(&context, kPageSize, kPageSize, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    size_t pageIndex = pages_.size();
    Image& page = pages_.emplace_back(kPageSize, kPageSize);
    std::vector<stbrp_rect> left;
    for (const stbrp_rect& r : rects) {
      if (!r.was_packed) {
        left.push_back(r);
        continue;
      }
      Pending& p = pending_[r.id];
      page.Blit(p.image, r.x, r.y);
      Entry& entry = sprites_[p.name];
      if (!entry.sprite) entry.sprite = std::make_unique<Sprite>();
      entry.page = pageIndex;
      Sprite& sprite = *entry.sprite;
      sprite = Sprite{};
      sprite.name = p.name;
      sprite.size = {p.image.width, p.image.height};
      sprite.uv = {float(r.x) / kPageSize, float(r.y) / kPageSize, float(r.x + p.image.width) / kPageSize,
                   float(r.y + p.image.height) / kPageSize};
    }
    rects = std::move(left);
  }
  pending_.clear();
  return true;
}

void SpriteAtlas::Upload() {
  for (size_t i = textures_.size(); i < pages_.size(); ++i)
    textures_.push_back(Texture::FromImage(pages_[i]));
  for (auto& [name, entry] : sprites_) entry.sprite->texture = textures_[entry.page].id();
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.sprite.get();
}

}  // namespace ambrel
