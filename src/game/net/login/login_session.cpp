/*
 * Turns a connection state into fixed text; a value outside the four cases drops out of the switch
 * as "Offline".
 */
#include "game/net/login/login_session.h"

namespace ambrel {

std::string_view NetworkStateName(NetworkState state) {
  switch (state) {
    case NetworkState::Offline:
      return "Offline";
    case NetworkState::Handshake:
      return "Handshake";
    case NetworkState::Lobby:
      return "Lobby";
    case NetworkState::World:
      return "World";
  }
  return "Offline";
}

}  // namespace ambrel
