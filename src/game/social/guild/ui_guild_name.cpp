/*
 * Copies a player's guild name onto a label and colours it by comparing that name with the local
 * player's guild and the guild board's first entry. Start finds the player and the label;
 * LateUpdate does the rest while the player is in view. The caches carry the last name and colour
 * state between frames.
 */
#include "game/social/guild/ui_guild_name.h"

#include "engine/scene/scene.h"
#include "game/player/player.h"
#include "game/player/pvp_rules.h"

namespace ambrel {

namespace {

/// The board of the guilds among the local player's leaderboards.
constexpr size_t kGuildBoard = 7;

}  // namespace

void UIGuildName::Start() {
  player_ = gameObject().GetComponentInParent<Player>(true);
  if (!text) text = GetComponent<TextRenderer>();
}

void UIGuildName::LateUpdate() {
  Player* local = scene().Get<Players>().localPlayer.get();
  Player* p = player_.get();
  if (!local || !p || !text || !p->isInCameraView) return;
  const std::string guild = p->guild.get().value_or(std::string());
  // The cache starts as "-1", so a player without a guild still differs on the first pass and gets
  // the label blanked and disabled.
  if (guild != cacheName_) {
    text->text = guild;
    cacheName_ = guild;
    text->SetEnabled(!guild.empty());
  }
  const auto& boards = local->listTop();
  if (boards.size() >= kGuildBoard + 1 && !boards[kGuildBoard].name.empty()) {
    if (InGuild(*p) && guild == boards[kGuildBoard].name.front()) {
      if (!cacheTop_) text->settings.color = topGuild;
      cacheTop_ = true;
    } else if (cacheTop_) {
      // Losing the top place passes through the ally state, so the checks below can still turn the
      // label to the enemy colour in the same frame.
      text->settings.color = colorAlly;
      cacheAlly_ = true;
      cacheTop_ = false;
    }
  }
  if (cacheTop_) return;
  const std::string mine = local->guild.get().value_or(std::string());
  if (InGuild(*local) && mine == guild && !cacheAlly_) {
    text->settings.color = colorAlly;
    cacheAlly_ = true;
  }
  if (!InGuild(*local)) {
    text->settings.color = colorEnemy;
    cacheAlly_ = false;
    return;
  }
  if (mine != guild && cacheAlly_) {
    text->settings.color = colorEnemy;
    cacheAlly_ = false;
  }
}

}  // namespace ambrel
