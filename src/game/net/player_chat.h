// The player's chat component as far as the server's notices need it: the owner call that adds one
// line to the owner's chat, and the lines a client received, for the chat window to show. The chat
// channels, commands and the window itself build on it. Never draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/scene/signal.h"
#include "game/model/enums.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/remote_call.h"

namespace ambrel {

/// (sender, message, r, g, b, channel) one chat line for the owner; an empty sender is the game's own.
inline constexpr Target<std::string, std::string, uint8_t, uint8_t, uint8_t, ChatType> TargetMsgCustom{
    "TargetMsgCustom", 0x23CC};

/// One line of the chat as it arrived.
struct ChatLine {
  std::string sender;
  std::string message;
  Color32 color;
  ChatType channel = ChatType::generalChanel;
};

class PlayerChat : public NetworkBehaviour {
 public:
  /// The colour of the game's own notices.
  static constexpr Color32 kNoticeColor{250, 226, 93, 255};

  /// Server: a notice in the owner's chat, on the general channel.
  void SendNotice(const std::string& message);

  /// The lines received, oldest first; the chat window trims what it shows.
  std::vector<ChatLine> lines;
  Signal<const ChatLine&> received;

  /// Client body of TargetMsgCustom.
  void OnMsgCustom(std::string sender, std::string message, uint8_t r, uint8_t g, uint8_t b,
                   ChatType channel);
};
BOOST_DESCRIBE_STRUCT(PlayerChat, (NetworkBehaviour), ())

/// Registers the client body of the chat's owner call.
void RegisterChatCalls(CallRegistry& calls);

/// A name or text from a player, made safe to put into a rich-text line: its tags show as typed.
std::string EscapeRichText(std::string_view text);

}  // namespace ambrel
