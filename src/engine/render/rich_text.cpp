/*
 * Keeps a stack of open sizes and colours and a counter of open bold and italic tags. Read moves
 * past one tag and updates that state, and Current folds it over the base style, so a caller
 * alternates the two along its text.
 */
#include "engine/render/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/text.h"

namespace ambrel {

namespace {

template <typename T>
void Pop(std::vector<T>& stack) {
  if (!stack.empty()) stack.pop_back();
}

constexpr std::string_view kSpritePrefix = "sprite name=";

}  // namespace

// The innermost open size or colour wins. Bold and italic only add to the base, so closing tags
// cannot switch off a bold base.
RichStyle RichTextReader::Current() const {
  RichStyle s = base_;
  if (!sizes_.empty()) s.size = sizes_.back();
  if (!colors_.empty()) s.color = colors_.back();
  s.bold = s.bold || bold_ > 0;
  s.italic = s.italic || italic_ > 0;
  return s;
}

// A result of 0 leaves the open styles untouched.
size_t RichTextReader::Read(std::string_view text, std::string& sprite) {
  sprite.clear();
  if (text.empty() || text.front() != '<') return 0;
  const size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  const std::string_view tag = text.substr(1, close - 1);
  const size_t used = close + 1;
  if (tag == "b") return ++bold_, used;
  if (tag == "/b") return bold_ = std::max(0, bold_ - 1), used;
  if (tag == "i") return ++italic_, used;
  if (tag == "/i") return italic_ = std::max(0, italic_ - 1), used;
  if (tag == "/color") return Pop(colors_), used;
  if (tag == "/size") return Pop(sizes_), used;
  if (tag.starts_with("color=#")) {
    std::optional<Color32> c = ParseHexColor(tag.substr(7));
    if (!c) return 0;
    colors_.push_back(*c);
    return used;
  }
  if (tag.starts_with("size=")) {
    const std::string_view n = tag.substr(5);
    float size = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), size);
    // The number must fill the whole value, so "12px" is refused. The negated range test also
    // refuses NaN.
    if (ec != std::errc() || end != n.data() + n.size() || !(size >= kMinSize && size <= kMaxSize)) return 0;
    sizes_.push_back(size);
    return used;
  }
  if (tag.starts_with(kSpritePrefix)) {
    std::string_view name = tag.substr(kSpritePrefix.size());
    // Quotes come off only as a pair.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (name.empty()) return 0;
    sprite = std::string(name);
    return used;
  }
  return 0;
}

}  // namespace ambrel
