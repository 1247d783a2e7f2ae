// The game's own messages, as the server and this client exchange them: each a record whose fields
// go out in order after its 2-byte id. Rows only: the session registers their handlers, and nothing
// here logs a field, since the sign-in messages carry tokens and passwords.
#pragma once

#include <string>

#include "replication/wire/message.h"

namespace ambrel {

/// Client to server: signs in with an ID token, or with an account and password.
struct LoginMsg {
  std::string idToken;
  std::string account;
  std::string password;
  std::string version;
};

/// Server to client: a text to show, and whether the server closes the connection after it.
struct ErrorMsg {
  std::string text;
  bool causesDisconnect = false;
};

/// Server to client: forget the stored sign-in token.
struct ClearTokenMsg {};

/// Server to client: the new character has been created.
struct CharacterCreateFinishMsg {};

/// Server to client: signed in; the token to sign in with next time.
struct LoginSuccessMsg {
  std::string token;
};

/// Server to client: a kill in the battle royal the player is in, for the panel's kill lines.
struct BattleRoyalKillMsg {
  std::string killer;
  std::string killed;
};

// Each id is the low 16 bits of the name key of the bare type name.
inline constexpr Message<LoginMsg> kLoginMsg{"LoginMsg", 0xF88F};
inline constexpr Message<ErrorMsg> kErrorMsg{"ErrorMsg", 0x1D90};
inline constexpr Message<ClearTokenMsg> kClearTokenMsg{"ClearTokenMsg", 0xD15E};
inline constexpr Message<CharacterCreateFinishMsg> kCharacterCreateFinishMsg{"CharacterCreateFinishMsg",
                                                                             0x0520};
inline constexpr Message<LoginSuccessMsg> kLoginSuccessMsg{"LoginSuccessMsg", 0x4FB0};
inline constexpr Message<BattleRoyalKillMsg> kBattleRoyalKillMsg{"BattleRoyalKillMsg", 0xD78B};

}  // namespace ambrel
