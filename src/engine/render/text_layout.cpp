/*
 * Turns a string into positioned quads and draws them. Itemise decodes the text and its tags into
 * items with metrics, BreakLines gives them x positions and splits them into lines, and Shape
 * aligns the lines and stacks them downwards into quads. Set guards that work and repeats it only
 * when an input changes. DrawText then maps the stored quads through a transform and hands them to
 * the batcher, without shaping again.
 */
#include "engine/render/text_layout.h"

#include <utf8.h>
#include <algorithm>
#include <cmath>

#include "engine/core/text.h"
#include "engine/render/batcher.h"
#include "engine/render/font.h"
#include "engine/render/rich_text.h"
#include "engine/render/sprite_atlas.h"

namespace ambrel {

namespace {

struct Attributes {
  int size;
  uint8_t style;
  Color32 color;
};

/// One glyph, picture or line break, before lines are placed.
struct Item {
  const Sprite* sprite = nullptr;
  Vec2 size{0, 0};
  // Measured from the start of the item's line; BreakLines sets it and shifts it when the item
  // wraps.
  float x = 0;
  float offsetX = 0, offsetY = 0;
  float advance = 0;
  float ascent = 0, lineHeight = 0;
  Color32 color;
  bool blank = false, newline = false, emoji = false;
  char32_t codePoint = 0;
  // Size and style are kept per item so that kerning can tell whether two neighbours come from the
  // same face.
  int fontSize = 0;
  uint8_t style = 0;
};

// The blank or newline that ended a line belongs to no line.
struct Line {
  size_t first, last;  // items [first, last)
};

/// The font's terms for the style at a point of the text.
Attributes FontAttributes(const RichStyle& s) {
  const int size = ClampFontSize(static_cast<int>(std::lround(s.size)));
  const uint8_t style = static_cast<uint8_t>((s.bold ? kBold : 0) | (s.italic ? kItalic : 0));
  return {size, style, s.color};
}

Item GlyphItem(Font& font, char32_t c, const Attributes& a) {
  if (c == '\t') c = ' ';
  const Glyph& g = font.Get(c, a.size, a.style);
  Item item;
  // The item points at the sprite inside the font's glyph, so the glyph must stay where it is
  // while quads use it. A glyph without width, such as a space, gets no sprite but still advances
  // the pen.
  item.sprite = g.sprite.size.x > 0 ? &g.sprite : nullptr;
  item.size = g.sprite.size;
  item.offsetX = g.offsetX;
  item.offsetY = g.offsetY;
  item.advance = g.advance;
  item.blank = c == ' ';
  item.codePoint = c;
  return item;
}

Item PictureItem(Font& font, const Sprite& picture, const Attributes& a) {
  Item item;
  item.sprite = &picture;
  float height = static_cast<float>(ClampFontSize(a.size));
  // The height follows the font size and the width keeps the picture's proportions: a 32x16
  // picture at size 20 becomes 40x20.
  float aspect = picture.size.y > 0 ? picture.size.x / picture.size.y : 1.f;
  item.size = {height * aspect, height};
  // The picture stands on the baseline.
  item.offsetY = std::max(0.f, font.Ascent(a.size, a.style) - height);
  item.advance = item.size.x + 1;
  item.emoji = true;
  return item;
}

std::vector<Item> Itemise(Font& font, std::string_view raw, const TextSettings& settings,
                          const SpriteAtlas* atlas) {
  // Broken byte sequences become the replacement character, which draws as the missing-glyph box.
  std::string text;
  // Must come before the loop, which decodes with the unchecked reader and relies on valid UTF-8.
  utf8::replace_invalid(raw.begin(), raw.end(), std::back_inserter(text), kReplacementCharacter);
  std::vector<Item> items;
  RichTextReader tags({static_cast<float>(settings.size), (settings.style & kBold) != 0,
                       (settings.style & kItalic) != 0, settings.color});
  auto it = text.begin();
  while (it != text.end()) {
    std::string spriteName;
    if (settings.richText && *it == '<') {
      size_t used = tags.Read(std::string_view(&*it, text.end() - it), spriteName);
      // A style tag yields no item, while a picture tag goes on with its name set. When nothing
      // was read, the '<' is decoded below as an ordinary character.
      if (used > 0) {
        it += static_cast<std::ptrdiff_t>(used);
        if (spriteName.empty()) continue;
      }
    }
    Attributes a = FontAttributes(tags.Current());
    Item item;
    if (!spriteName.empty()) {
      const Sprite* picture = atlas ? atlas->Find(spriteName) : nullptr;
      // An unknown picture name, or no atlas, shows the replacement glyph instead of dropping the
      // tag silently.
      item = picture ? PictureItem(font, *picture, a) : GlyphItem(font, kReplacementCharacter, a);
    } else {
      char32_t c = utf8::unchecked::next(it);
      if (c == '\r') continue;
      item = c == '\n' ? Item{} : GlyphItem(font, c, a);
      item.newline = c == '\n';
    }
    item.color = a.color;
    item.fontSize = ClampFontSize(a.size);
    item.style = a.style;
    item.ascent = static_cast<float>(font.Ascent(a.size, a.style));
    item.lineHeight = static_cast<float>(font.LineHeight(a.size, a.style));
    items.push_back(item);
  }
  return items;
}

// Kerning needs two glyphs of one size and style on the same line; pictures and line breaks have
// none.
float KerningBefore(Font& font, const std::vector<Item>& items, size_t i) {
  if (i == 0) return 0;
  const Item& a = items[i - 1];
  const Item& b = items[i];
  if (a.emoji || b.emoji || a.newline || a.fontSize != b.fontSize || a.style != b.style) return 0;
  return font.Kerning(a.codePoint, b.codePoint, b.fontSize, b.style);
}

/// Places items along lines, breaking at '\n' and, past the wrap width, after the last blank
/// (or before the item when a word is wider than the line).
std::vector<Line> BreakLines(Font& font, std::vector<Item>& items, float wrapWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  std::optional<size_t> lastBlank;
  float pen = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    if (item.newline) {
      lines.push_back({start, i});
      start = i + 1, pen = 0, lastBlank.reset();
      continue;
    }
    item.x = i > start ? pen + KerningBefore(font, items, i) : 0;
    // With advances of 10, no kerning and a width of 40, "ab cd" overflows at d (40 + 10). The
    // line ends before the blank, c starts the next one, and the shift of 30 moves c to 0 and d to
    // 10. An item that starts a line never wraps, so each line makes progress.
    if (wrapWidth > 0 && !item.blank && i > start && item.x + item.advance > wrapWidth) {
      size_t next = lastBlank ? *lastBlank + 1 : i;
      lines.push_back({start, lastBlank ? *lastBlank : i});
      start = next, lastBlank.reset();
      float shift = items[start].x;
      // Items after i have no position yet, so only those up to i are moved.
      for (size_t k = start; k <= i; ++k) items[k].x -= shift;
    }
    pen = item.x + item.advance;
    if (item.blank) lastBlank = i;
  }
  // Added even when empty, so an empty text still has one line and a trailing newline opens
  // another.
  lines.push_back({start, items.size()});
  return lines;
}

// Blanks do not count, so trailing spaces do not push centred or right-aligned text aside.
float LineWidth(const std::vector<Item>& items, const Line& line) {
  float width = 0;
  for (size_t i = line.first; i < line.last; ++i) {
    if (!items[i].blank) width = std::max(width, items[i].x + items[i].advance);
  }
  return width;
}

}  // namespace

bool TextLayout::Set(Font& font, std::string_view text, const TextSettings& settings,
                     const SpriteAtlas* atlas) {
  // Font and atlas are compared by address; a change inside them does not cause a new shaping.
  if (shaped_ && text == text_ && settings == settings_ && &font == font_ && atlas == atlas_) return false;
  text_ = std::string(text);
  settings_ = settings;
  font_ = &font;
  atlas_ = atlas;
  Shape(font, atlas);
  shaped_ = true;
  ++shapeCount_;
  return true;
}

void TextLayout::Shape(Font& font, const SpriteAtlas* atlas) {
  quads_.clear();
  std::vector<Item> items = Itemise(font, text_, settings_, atlas);
  std::vector<Line> lines = BreakLines(font, items, settings_.wrapWidth);
  std::vector<float> widths;
  float widest = 0;
  for (const Line& line : lines) widest = std::max(widest, widths.emplace_back(LineWidth(items, line)));
  float boxWidth = settings_.wrapWidth > 0 ? settings_.wrapWidth : widest;
  float alignFactor = settings_.align == TextAlign::kLeft     ? 0.f
                      : settings_.align == TextAlign::kCenter ? 0.5f
                                                              : 1.f;
  float top = 0;
  float emptyHeight = static_cast<float>(font.LineHeight(settings_.size, settings_.style));
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float ascent = 0, height = 0;
    for (size_t i = line.first; i < line.last; ++i) {
      ascent = std::max(ascent, items[i].ascent);
      height = std::max(height, items[i].lineHeight);
    }
    // A line without items takes the height of the base style.
    if (height == 0) height = emptyHeight;
    // Rounded to keep lines on whole layout units: a width of 33 centred in 100 starts at 34, not
    // 33.5.
    float left = std::round((boxWidth - widths[l]) * alignFactor);
    for (size_t i = line.first; i < line.last; ++i) {
      const Item& item = items[i];
      if (!item.sprite) continue;
      // Items share the baseline of the tallest: beside an ascent of 20, one with 12 is lowered by
      // 8.
      Vec2 topLeft{left + item.x + item.offsetX, top + ascent - item.ascent + item.offsetY};
      quads_.push_back({item.sprite, topLeft, item.size, item.color, item.emoji});
    }
    // Spacing applies between lines only: two lines of height 10 at spacing 1.5 make 25, not 30.
    top += (l + 1 < lines.size() ? height * settings_.lineSpacing : height);
  }
  size_ = {boxWidth, top};
  lineCount_ = static_cast<int>(lines.size());
}

void DrawText(Batcher& batcher, Font& font, const TextLayout& layout, const glm::mat3& transform, Color tint,
              Vec4 material, const VertexGradient* gradient) {
  // Comes before the loop, which reads each sprite's texture name.
  font.Upload();
  const bool plain = tint == Color{};  // a white tint changes no byte: skip the float round trip
  auto place = [&](Vec2 p) { return Vec2(transform * Vec3(p, 1)); };
  // Layout y runs down: a glyph's first corners (bottom) are the layout's larger y.
  const std::array<Color, 4> corners =
      gradient ? std::array<Color, 4>{Color::From(gradient->bottomLeft), Color::From(gradient->bottomRight),
                                      Color::From(gradient->topRight), Color::From(gradient->topLeft)}
               : std::array<Color, 4>{};
  for (const GlyphQuad& q : layout.quads()) {
    // Pictures keep their own colours and take only the alpha of the text around them.
    Color32 color = q.emoji ? Color32{255, 255, 255, q.color.a} : q.color;
    Color32 tinted = plain ? color : (Color::From(color) * tint).To32();
    Vec2 a = q.topLeft, b = q.topLeft + q.size;
    const std::array<Vec2, 4> at{place({a.x, b.y}), place({b.x, b.y}), place({b.x, a.y}), place({a.x, a.y})};
    std::array<Color32, 4> colors{tinted, tinted, tinted, tinted};
    if (gradient) {
      // The gradient multiplies the tinted colour, so a corner of white leaves it as it is.
      const Color base = Color::From(tinted);
      for (size_t i = 0; i < colors.size(); ++i) colors[i] = (base * corners[i]).To32();
    }
    batcher.DrawGradientQuad(q.sprite->texture, at, q.sprite->uv, colors, material);
  }
}

}  // namespace ambrel
