// The switches of the options and in-game settings windows, as the stored settings left them: a scene
// service that the windows owning a switch write, and that whatever a switch changes reads (the world's
// camera reads the close-camera switch). Values only; nothing here reads or writes the settings store.
#pragma once

#include <string>
#include <vector>

namespace ambrel {

/// Scene service: the switches as the settings left them; the windows that own them read them here.
struct GameSwitches {
  bool hasRateApp = false;
  bool pvpPanel = true;
  /// The on-screen joystick is shown.
  bool joystickPanel = true;
  bool showFps = false;
  bool showChat = true;
  bool guildName = true;
  bool showLoot = true;
  /// The close camera: the world camera keeps its full density (a wider view when off).
  bool zoom = true;
  bool oldDamage = true;
  bool mageDirect = false;
  bool showHealthBar = true;
  bool floatingChat = true;
  bool showMonsterName = true;
  bool showMonsterLevel = true;
  bool showMonsterBuff = true;
  bool showPlayerBuff = true;
  bool showAutoAttack = true;
  /// The screen may turn to portrait (phones).
  bool allowPortrait = false;
  std::vector<std::string> mutedPlayers;
};

}  // namespace ambrel
