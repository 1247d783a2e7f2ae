/*
 * Decides when the language, terms and changelog pop-ups open, and records the answers in the
 * settings store. The language pop-up and the changelog poll in Update because the local player
 * may not exist yet; their cache flag ends the polling once the decision is made. The language
 * pop-up also waits until the terms are closed.
 */
#include "game/hud/options/first_run.h"

#include "engine/content/registry.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "game/hud/common/localized_text.h"
#include "game/hud/common/show.h"
#include "game/hud/options/ui_config.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/player/player.h"

namespace ambrel {

namespace {

/// The per-character key of the language pop-up: the player's id in decimal.
std::string PopupNewKey(const Player& p) { return std::to_string(p.id.get()) + "_PopupNew"; }

}  // namespace

void UIPopupNew::Update() {
  if (cache) return;
  Player* p = scene().Get<Players>().localPlayer.get();
  if (!p || Shown(termsAndConditions)) return;
  const SettingsStore* s = Settings(scene());
  // Without a store the pop-up opens, since nothing tells that it was answered.
  if (!s || s->GetInt(PopupNewKey(*p), 0) == 0) Show(panel, true);
  cache = true;
}

void UIPopupNew::Select(int language) {
  scene().Get<InterfaceLanguage>().language = static_cast<Language>(language);
  Store(scene(), "Language", language);
  Player* p = scene().Get<Players>().localPlayer.get();
  SettingsStore* s = Settings(scene());
  // The language is already applied; only a character's first choice goes on to panel2. For player
  // id 42 the key is "42_PopupNew".
  if (!p || !s || s->GetInt(PopupNewKey(*p), 0) != 0) return;
  Show(panel2, true);
  s->SetInt(PopupNewKey(*p), 1);
}

void UIPopupTerms::Start() {
  const SettingsStore* s = Settings(scene());
  if (s && s->GetInt("TermsAndConditions", 0) == 1) gameObject().SetActive(false);
}

void UIPopupTerms::AcceptTerms() {
  Store(scene(), "TermsAndConditions", 1);
  gameObject().SetActive(false);
}

void UIUpdateChangelog::Update() {
  if (cache || !scene().Get<Players>().localPlayer) return;
  SettingsStore* s = Settings(scene());
  // Without a store the changelog stays closed. Storing the version at once makes the next run
  // skip it.
  if (s && s->GetString("applicationVersion", "") != kAppVersion) {
    Show(panel, true);
    s->SetString("applicationVersion", kAppVersion);
  }
  cache = true;
}

void UIUpdateChangelog::OpenPanel() {
  if (SettingsStore* s = Settings(scene())) s->SetString("applicationVersion", kAppVersion);
}

void RegisterFirstRun(ContentRegistry& registry) {
  registry.RegisterComponent<UIPopupNew>("UIPopupNew");
  registry.RegisterComponent<UIPopupTerms>("UIPopupTerms");
  registry.RegisterComponent<UIUpdateChangelog>("UIUpdateChangelog");
}

}  // namespace ambrel
