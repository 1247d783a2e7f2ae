/*
 * On the server, Update checks each frame whether the player's tile has changed, and if so
 * TakeTileZones writes that tile's flags into flagArea. It then copies flagArea into _flagArea and
 * runs the timer last. The command bodies stand apart from this loop: they change only the PvP
 * state, and are reached once RegisterPvpStandingCalls has bound them to their calls.
 */
#include "sandbox/pvp_standing.h"

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"
#include "game/model/world/world_tile.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/player_zones.h"
#include "game/player/pvp_rules.h"
#include "sandbox/battle_royal_standin.h"

namespace ambrel {
namespace {

void ActivePvp(Player& player) { player.SetPvpState(kPvpStateHighest); }

void ChangePvpStateValue(Player& player, uint8_t value) {
  if (value > kPvpStateHighest) {
    spdlog::warn("CmdChangePvpStateValue from {} refused: there is no PvP state {}",
                 player.gameObject().name(), value);
    return;
  }
  player.SetPvpState(value);
}

/// The button without its confirmation: peaceful players take up arms, the others lay them down.
void ChangePvpState(Player& player) {
  player.SetPvpState(player.pvpState() == kPvpStatePeaceful ? kPvpStateHighest : kPvpStatePeaceful);
}

}  // namespace

void PvpStanding::Update() {
  Player* player = GetComponent<Player>();
  if (!player || !player->isServer()) return;
  // Leaving for no tile is remembered too, but TakeTileZones then returns early and the last
  // tile's flags stay.
  if (player->currentWorldTile != tile_) {
    tile_ = player->currentWorldTile;
    TakeTileZones(*player);
  }
  // The hook runs on clients only; the server's tests read its own copy of what it sent.
  player->_flagArea = static_cast<eZoneType>(static_cast<uint32_t>(player->flagArea.get()));
  RunPvpTimer(*player, scene().time().deltaTime);
}

void TakeTileZones(Player& player) {
  const WorldTile* tile = player.currentWorldTile;
  if (!tile) return;
  eZoneType flags = tile->flags;
  if (player.scene().Get<SandboxBattleRoyal>().everywhere) flags |= eZoneType::BattleRoyal;
  player.flagArea = static_cast<int32_t>(static_cast<uint32_t>(flags));
}

void RunPvpTimer(Player& player, float deltaTime) {
  const double left = pvpTimer(player);
  // The test is for equality after the mask, so a second kPvpZones bit beside Pvp also halts the
  // timer.
  if (left <= 0 || (ZonesOf(player) & kPvpZones) != eZoneType::Pvp) return;
  // The last step may go below zero: 0.01 left and a frame of 0.02 pass -0.01.
  SetPvpTimerOnServer(player, left - deltaTime);
}

void RegisterPvpStandingCalls(CallRegistry& calls) {
  calls.Handle(CmdActivePvp, &ActivePvp);
  calls.Handle(CmdChangePvpStateValue, &ChangePvpStateValue);
  calls.Handle(CmdChangePvpState, &ChangePvpState);
}

}  // namespace ambrel
