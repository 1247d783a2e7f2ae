/*
 * Sends the game's own notices through the owner call and, on the receiving client, stores each
 * arriving line before announcing it; a separate helper turns tag openers into a look-alike.
 */
#include "game/net/player_chat.h"

namespace ambrel {

namespace {
// A tag opens with '<'; its look-alike keeps the text readable and can open none.
constexpr std::string_view kTagOpenLookAlike = "\u2039";
}  // namespace

void PlayerChat::SendNotice(const std::string& message) {
  Send(TargetMsgCustom, std::string(), message, kNoticeColor.r, kNoticeColor.g, kNoticeColor.b,
       ChatType::generalChanel);
}

void PlayerChat::OnMsgCustom(std::string sender, std::string message, uint8_t r, uint8_t g, uint8_t b,
                             ChatType channel) {
  // Stored before the signal, so a listener already finds the line in the list.
  lines.push_back({std::move(sender), std::move(message), Color32{r, g, b, 255}, channel});
  received.Emit(lines.back());
}

void RegisterChatCalls(CallRegistry& calls) { calls.Handle(TargetMsgCustom, &PlayerChat::OnMsgCustom); }

std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Testing single bytes suits UTF-8, where '<' never occurs inside a longer character; "<b>"
    // becomes "‹b>".
    if (c == '<') {
      out += kTagOpenLookAlike;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace ambrel
