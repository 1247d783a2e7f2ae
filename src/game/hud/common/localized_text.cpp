#include "game/hud/common/localized_text.h"

#include "engine/content/registry.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace ambrel {

void LocalizedText::LateUpdate() {
  if (!text_) text_ = gameObject().GetComponent<Text>();
  if (!text_) return;
  text_->text = For(scene().Get<InterfaceLanguage>().language);
}

const std::string& LocalizedText::For(Language language) const {
  const std::string& chosen = language == Language::Spanish ? es : language == Language::Portuguese ? pt : en;
  return chosen.empty() ? en : chosen;
}

void RegisterLocalizedText(ContentRegistry& registry) {
  registry.RegisterComponent<LocalizedText>("LocalizedText");
}

}  // namespace ambrel
