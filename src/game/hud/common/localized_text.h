// Interface labels in the player's language: a widget's own table of its text in English, Spanish and
// Portuguese, chosen by the scene's interface language. Labels only: texts that code builds stay English.
#pragma once

#include <string>

#include <boost/describe.hpp>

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

  void LateUpdate() override;
  /// The entry for `language`.
  const std::string& For(Language language) const;

 private:
  Ref<Text> text_;
};
BOOST_DESCRIBE_STRUCT(LocalizedText, (), (en, es, pt))

class ContentRegistry;
void RegisterLocalizedText(ContentRegistry& registry);

}  // namespace ambrel
