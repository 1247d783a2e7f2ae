/*
 * Copies the player's stored choices into the scene, so that later code can read GameSwitches,
 * Audio, the scene time and InterfaceLanguage instead of the store. Mixer levels and the language
 * are clamped on the way in, so an edited or damaged settings file cannot give a value outside
 * their range. Switches follow one of three tests: equal to 1, different from 0, or above 0.
 */
#include "game/hud/login/startup_settings.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "game/hud/common/localized_text.h"

namespace ambrel {

namespace {

// A stored level of 0 is silence rather than the formula's −10 dB.
constexpr float kMutedDecibels = -80.f;
// With no stored level a group starts at 5, which MixerDecibels turns into 20 dB.
constexpr int kDefaultLevel = 5;
constexpr int kDefaultFrameRate = 60;
constexpr int kLastLanguage = 2;

// Only a stored 1 is on: a 2 reads as off here, but as on in the "!= 0" switches further down.
bool Flag(const SettingsStore& s, const char* key, int fallback) { return s.GetInt(key, fallback) == 1; }

}  // namespace

int ClampStep(int step) { return std::clamp(step, 0, kMaxStep); }

int ReadStep(const SettingsStore& s, std::string_view key) { return ClampStep(s.GetInt(key, kDefaultLevel)); }

// Level 1 gives 20 × 0.3 − 10 = −4 dB. The level is not clamped here, so callers pass it through
// ReadStep first.
float MixerDecibels(int level) {
  if (level == 0) return kMutedDecibels;
  return static_cast<float>(level * 20) * 0.3f - 10.f;
}

void ApplyStartupSettings(Scene& scene, const SettingsStore& s) {
  GameSwitches& g = scene.Get<GameSwitches>();
  g.hasRateApp = Flag(s, "HasAlreadyRateAmb", 0);
  g.pvpPanel = Flag(s, "PvpPanel", 1);
  // The stored joystick and sound choices hold from the start, not only once their buttons are pressed.
  g.joystickPanel = Flag(s, "Joystick", 1);
  g.showFps = Flag(s, "ShowFps", 0);
  g.showChat = Flag(s, "ShowChat", 1);
  g.guildName = Flag(s, "GuildName", 1);
  g.showLoot = Flag(s, "ShowLoot", 1);
  g.zoom = Flag(s, "Zoom", 1);
  g.oldDamage = Flag(s, "OldDamage", 1);
  g.mageDirect = Flag(s, "mageDirect", 0);
  g.showHealthBar = Flag(s, "ShowHealthBar", 1);
  g.floatingChat = Flag(s, "FloatingChat", 1);
  // These are on unless stored as 0.
  g.showMonsterName = s.GetInt("ShowMonsterName", 1) != 0;
  g.showMonsterLevel = s.GetInt("ShowMonsterLevel", 1) != 0;
  g.showMonsterBuff = s.GetInt("ShowMonsterBuff", 1) != 0;
  g.showPlayerBuff = s.GetInt("ShowPlayerBuff", 1) != 0;
  g.showAutoAttack = s.GetInt("AutoAttack", 1) != 0;
  g.allowPortrait = s.GetInt("Vertical", 0) > 0;

  const std::pair<const char*, MixerGroup> levels[] = {{"soundLevel", MixerGroup::kMusic},
                                                       {"sfxLevel", MixerGroup::kEffects},
                                                       {"UILevel", MixerGroup::kInterface}};
  Audio& audio = scene.Get<Audio>();
  for (const auto& [key, group] : levels) audio.SetLevel(group, MixerDecibels(ReadStep(s, key)));
  audio.SetPaused(s.GetInt("Sound", 1) == 0);

  scene.time().targetFrameRate = s.GetInt("FpsValue", kDefaultFrameRate);

  // The clamp comes before the cast: a stored 7 becomes 2 and a −1 becomes 0.
  scene.Get<InterfaceLanguage>().language =
      static_cast<Language>(std::clamp(s.GetInt("Language", 0), 0, kLastLanguage));

  // Cleared first, so a second call replaces the names instead of doubling them. A count of 0 or
  // less reads no name.
  g.mutedPlayers.clear();
  const int muted = s.GetInt("muteNumber", 0);
  for (int i = 0; i < muted; ++i) {
    std::string name = s.GetString("mute_" + std::to_string(i), "");
    if (!name.empty()) g.mutedPlayers.push_back(std::move(name));
  }
}

}  // namespace ambrel
