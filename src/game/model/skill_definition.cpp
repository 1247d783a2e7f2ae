#include "game/model/skill_definition.h"

#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/entity/entity.h"

namespace ambrel {

bool ScriptableSkill::CheckSelf(Entity& caster) const {
  if (caster.health() <= 0 && !canCastOnDeath) return false;
  return caster.mana() >= getManaCost(&caster);
}

bool ScriptableSkill::CheckTarget(Entity&) const { return false; }

bool ScriptableSkill::Apply(Entity&) const { return false; }

int32_t ScriptableSkill::getManaCost(const Entity*) const { return manaCosts; }

const BuffSkill* FindBuffSkill(const Buff& buff) {
  return dynamic_cast<const BuffSkill*>(Catalogues::Get().FindSkill(buff.hash));
}

const AuraSkill* FindAuraSkill(const Aura& aura) {
  return dynamic_cast<const AuraSkill*>(Catalogues::Get().FindSkill(GetStableHashCode(aura.name)));
}

}  // namespace ambrel
