// The base of every game definition: its name key and where it was authored (the name itself is the
// content definition's).
// Definitions are immutable once loaded; nothing here may refer to a scene or a player.
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/content/definition.h"
#include "engine/render/sprite.h"

namespace ambrel {

/// The three languages of the interface texts, as the stored language setting numbers them.
enum class Language : int { English = 0, Spanish = 1, Portuguese = 2 };
BOOST_DESCRIBE_ENUM(Language, English, Spanish, Portuguese)

/// Where a definition was written, so a content error can name the file and line.
struct SourceLocation {
  std::string file;
  int line = 0;
};

class ScriptableObjectNonAlloc : public Definition {
 public:
  /// Filled when read from content; empty for definitions built in code.
  SourceLocation origin;

  /// The name key of `name`, computed on first read: keys are read in every record look-up.
  int32_t NameKey() const;

 private:
  mutable bool keyed_ = false;
  mutable int32_t key_ = 0;

  BOOST_DESCRIBE_CLASS(ScriptableObjectNonAlloc, (Definition), (), (), ())
};

}  // namespace ambrel
