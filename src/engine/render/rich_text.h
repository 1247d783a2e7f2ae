// The rich-text tags, read in one place for the world's text and the UI's alike: <color=#rrggbb[aa]>,
// <b>, <i> and <size=N>, each closed by its own </color>, </b>, </i> or </size>, and <sprite name="x">.
// A tag it does not know, or one with a bad value, is not a tag: the caller shows it as typed.
// Knows no font and never measures or draws.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ambrel {

/// How the text at a point is styled.
struct RichStyle {
  float size = 16;  // in the caller's units
  bool bold = false;
  bool italic = false;
  Color32 color;
};

/// Walks the tags of one text, keeping what is open. Closing a tag that is not open does nothing.
class RichTextReader {
 public:
  /// Sizes a tag may ask for; outside them a line would vanish or swamp the screen.
  static constexpr float kMinSize = 1;
  static constexpr float kMaxSize = 200;

  explicit RichTextReader(const RichStyle& base) : base_(base) {}

  /// The style after the tags read so far.
  RichStyle Current() const;
  /// Reads the tag at the start of `text` (which starts with '<') and returns its length in bytes, or
  /// 0 when it is not a tag. A picture tag also names its picture in `sprite`; other tags clear it.
  size_t Read(std::string_view text, std::string& sprite);

 private:
  RichStyle base_;
  std::vector<float> sizes_;
  std::vector<Color32> colors_;
  int bold_ = 0, italic_ = 0;
};

}  // namespace ambrel
