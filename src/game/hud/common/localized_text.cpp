/*
 * Keeps labels in the language held by the scene's `InterfaceLanguage`, by polling it rather than
 * by any signal. Interface labels compare their text in each late update, so a text written over
 * them is replaced. World texts compare only the language with their cached one and reapply their
 * table when the two differ.
 */
#include "game/hud/common/localized_text.h"

#include "engine/content/registry.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/window_frame.h"

namespace ambrel {

void LocalizedText::LateUpdate() {
  const std::string& chosen = For(scene().Get<InterfaceLanguage>().language);
  // A Text takes precedence: the window title is set only when the object has no Text.
  if (!text_) text_ = gameObject().GetComponent<Text>();
  if (text_) {
    if (text_->text != chosen) text_->text = chosen;
    return;
  }
  // On a window's root it names the window.
  if (auto* frame = gameObject().GetComponent<WindowFrame>(); frame && frame->title != chosen)
    frame->title = chosen;
}

// Spanish with an empty `es` gives `en`. The result refers to a member, so it lives as long as the
// label.
const std::string& LocalizedText::For(Language language) const {
  const std::string& chosen = language == Language::Spanish ? es : language == Language::Portuguese ? pt : en;
  return chosen.empty() ? en : chosen;
}

void InGameLangue::Start() { Apply(); }

void InGameLangue::OnEnable() { Apply(); }

void InGameLangue::Update() {
  if (scene().Get<InterfaceLanguage>().language != cacheLangue_) Apply();
}

void InGameLangue::Apply() {
  cacheLangue_ = scene().Get<InterfaceLanguage>().language;
  if (!textMesh) textMesh = GetComponent<TextRenderer>();
  if (!textMesh) return;
  for (const LangueText& entry : langueConf) {
    if (entry.langue == cacheLangue_) textMesh->text = entry.str;
  }
}

void RegisterLocalizedText(ContentRegistry& registry) {
  registry.RegisterComponent<LocalizedText>("LocalizedText");
  registry.RegisterComponent<InGameLangue>("InGameLangue");
}

}  // namespace ambrel
