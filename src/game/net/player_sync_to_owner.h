// The player's state that only its owning client receives: its experience by kind, its learned skills
// and the extra spells it unlocked. On every other client the lists stay empty, so a reader of another
// player's copy gets the defaults. Replicated state only; the rules that change it live elsewhere.
#pragma once

#include <cstdint>

#include <boost/describe.hpp>

#include "game/model/enums.h"
#include "game/model/record_lists.h"
#include "replication/net/network_behaviour.h"

namespace ambrel {

class PlayerSyncToOwner : public NetworkBehaviour {
 public:
  bool ownerOnly() const override { return true; }

  /// One entry per ExperienceType, indexed by it.
  SyncList<Experience> experienceSkillList{this};
  SyncListSkill skills{this};
  /// One byte per class: 1 once its extra spell is learned.
  SyncList<uint8_t> spellExtra{this};

  /// The level of a kind; 1 before the list has arrived.
  int32_t GetLevel(ExperienceType type) const;
};
BOOST_DESCRIBE_STRUCT(PlayerSyncToOwner, (NetworkBehaviour), ())

}  // namespace ambrel
