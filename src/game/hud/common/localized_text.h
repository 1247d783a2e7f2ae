// Labels in the player's language: an interface label's own table of its text in English, Spanish and
// Portuguese, and a world text's table of entries, each chosen by the scene's interface language.
// Labels only: texts that code builds stay English.
#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/model/definition.h"

namespace ambrel {

class Scene;

/// Scene service: the stored "Language" setting, once applied at start-up.
struct InterfaceLanguage {
  Language language = Language::English;
};

/// Sets the Text on its own object (or, on a window's root, the window's title) to the entry of the current
/// language (English when that one is empty).
class LocalizedText : public Component {
 public:
  std::string en;
  std::string es;
  std::string pt;

  /// Also when shown: a label shown during a frame's update starts only on the next frame, and would
  /// otherwise be drawn once empty.
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;
  /// The entry for `language`.
  const std::string& For(Language language) const;

 private:
  Ref<Text> text_;
};
BOOST_DESCRIBE_STRUCT(LocalizedText, (), (en, es, pt))

/// One entry of a world text's language table: the text shown in `langue`.
struct LangueText {
  Language langue = Language::English;
  std::string str;
};
BOOST_DESCRIBE_STRUCT(LangueText, (), (langue, str))

/// A text in the world (a board's caption) in the player's language. Each time it is set, the last entry
/// of `langueConf` in the current language wins; with none, the text stays as it was. It is set at start,
/// when enabled and in any frame in which the language changed.
class InGameLangue : public Component {
 public:
  std::vector<LangueText> langueConf;
  /// The world text; unset, the one on this object.
  Ref<TextRenderer> textMesh;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  Language cacheLangue_ = Language::English;
};
BOOST_DESCRIBE_STRUCT(InGameLangue, (), (langueConf, textMesh))

class ContentRegistry;
void RegisterLocalizedText(ContentRegistry& registry);

}  // namespace ambrel
