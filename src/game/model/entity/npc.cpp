/*
 * Drives the server and client update hooks of an NPC, which keeps its current state, and picks
 * its gossip text by language.
 */
#include "game/model/entity/npc.h"

namespace ambrel {

std::string Npc::UpdateServer() {
  if (!ServerGuard("std::string Npc::UpdateServer()")) return {};
  return state();
}

void Npc::UpdateClient() { ClientGuard("void Npc::UpdateClient()"); }

const std::string& Npc::GossipIn(const std::string& language) const {
  // Static because the function returns a reference: an empty list has no text to refer to.
  static const std::string kNone;
  for (const NpcGossip& line : langueGossip)
    if (line.language == language) return line.text;
  return langueGossip.empty() ? kNone : langueGossip.front().text;
}

}  // namespace ambrel
