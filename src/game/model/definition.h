// The base of every definition asset: its name, its name key and where it was authored.
// Definitions are immutable once loaded; nothing here may refer to a scene or a player.
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

namespace ambrel {

struct Sprite;  // a picture of the atlas; definitions only point at it

/// The three languages of the interface texts, as the stored language setting numbers them.
enum class Language : int { English = 0, Spanish = 1, Portuguese = 2 };

/// Where a definition was written, so a content error can name the file and line.
struct SourceLocation {
  std::string file;
  int line = 0;
};

class ScriptableObjectNonAlloc {
 public:
  virtual ~ScriptableObjectNonAlloc() = default;

  /// The definition's name, unique within its kind; the loader sets it from the `name` attribute.
  std::string name;
  /// Filled by the loader; empty for definitions built in code.
  SourceLocation origin;

  /// The name key of `name`, computed on first read: keys are read in every record look-up.
  int32_t NameKey() const;

 private:
  mutable bool keyed_ = false;
  mutable int32_t key_ = 0;

  BOOST_DESCRIBE_CLASS(ScriptableObjectNonAlloc, (), (), (), (name))
};

}  // namespace ambrel
