// The stored settings the game applies once at start-up, before the player signs in: the switches
// that the options and in-game settings windows show, the mixer levels, the frame rate, the language
// and the muted players. It reads the settings; it never writes one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/common/game_switches.h"

namespace ambrel {

class Scene;
class SettingsStore;

/// A mixer, zoom or layout step runs 0..5.
inline constexpr int kMaxStep = 5;
/// A step read from the store, kept within 0..5 whatever the file holds.
int ClampStep(int step);
int ReadStep(const SettingsStore& settings, std::string_view key);

/// A level of 0..5 in decibels: (L × 20) × 0.3 − 10, and silence (−80) for 0.
float MixerDecibels(int level);

/// Reads every start-up setting into the scene: GameSwitches, the Audio levels, the target frame
/// rate and the InterfaceLanguage. The key bindings are the Actions service's own.
void ApplyStartupSettings(Scene& scene, const SettingsStore& settings);

}  // namespace ambrel
