// The guild label over a player: the player's guild, written when it changes and blank outside a
// guild, in the ally colour for the local player's own guild, the enemy colour for any other, and the
// top colour for the guild that leads the guild board.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class Player;

class UIGuildName : public Component {
 public:
  Ref<TextRenderer> text;
  Color32 colorAlly{155, 212, 100, 255}, colorEnemy{226, 115, 86, 255}, topGuild{240, 189, 74, 255};

  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Player> player_;
  std::string cacheName_ = "-1";
  bool cacheAlly_ = true, cacheTop_ = true;
};
BOOST_DESCRIBE_STRUCT(UIGuildName, (), (text, colorAlly, colorEnemy, topGuild))

}  // namespace ambrel
