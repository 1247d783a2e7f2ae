/*
 * Carries a player's casts and class changes from the client to the server's verdict. The Try
 * functions test locally and send only an index or an offset; UseSkillRule and UseSpellRule judge
 * that number afresh on the server and both end in CastSpell, where cooldowns and mana are
 * written. Skill cooldowns are kept as end times compared with NetworkTime, so nothing counts them
 * down. One marker object, held in player.indicator, is shared by the functions that place, attach
 * and clear it.
 */
#include "game/player/player_actions.h"

#include <spdlog/spdlog.h>

#include "engine/animation/animator.h"
#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "game/common/cells.h"
#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/entity/npc.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/skill_definition.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"

namespace ambrel {
namespace {

// Skills lie in one flat list, class after class, so an index is the offset plus currentClass
// times this width: with four per class, offset 1 of class 2 is index 9.
constexpr int32_t kSpellOffsets = Player::kSkillsPerClass;
/// The four classes' slots come first; the harvesting skills after them.
constexpr int32_t kClassSkillSlots = 4 * kSpellOffsets;
/// Offsets 2 and 3 are the special spells.
constexpr int32_t kFirstSpecialOffset = 2;
/// The skills that resetCooldownsSpecial restarts.
constexpr const char* kSpecialSkills[] = {"Mage2", "Warrior2", "Hunter"};

// A negative index is refused before the cast to size_t would turn it into a huge number. The
// pointer leads into the synced list, so copy the entry before writing to that list.
const Skill* SkillAt(const Player& player, int32_t index) {
  const SyncListSkill& skills = player.skills();
  if (index < 0 || static_cast<size_t>(index) >= skills.size()) return nullptr;
  return &skills[static_cast<size_t>(index)];
}

bool SpecialAllowed(const Player& player, int32_t offset) {
  return offset < kFirstSpecialOffset || player.currentSpecialSpellClass() == player.currentClass;
}

bool Idle(const Player& player) {
  return player.state() == Entity::kIdle || player.state() == Entity::kMoving;
}

// Created on first need and then reused. Null when the scene has no Prefabs or the player no
// prefab for it; the callers then leave without placing anything.
GameObject* Marker(Player& player) {
  if (player.indicator) return player.indicator.get();
  Prefabs* prefabs = player.scene().Find<Prefabs>();
  if (!prefabs || !player.indicatorPrefab) return nullptr;
  player.indicator = &prefabs->Instantiate(*player.indicatorPrefab);
  return player.indicator.get();
}

// Puts the skill on its full cooldown counted from now, even if it was ready. The entry is changed
// as a copy and stored through Set; one whose hash has no definition stays as it was, since its
// cooldown length is unknown.
void RestartCooldown(Player& player, size_t index) {
  SyncListSkill& skills = player.owned().skills;
  Skill skill = skills[index];
  const ScriptableSkill* data = Catalogues::Get().FindSkill(skill.hash);
  if (!data) return;
  skill.cooldownEnd = player.NetworkTime() + data->cooldown;
  skills.Set(index, skill);
}

template <typename Pick>
void ResetWhere(Player& player, std::string_view signature, Pick pick) {
  if (!player.isServer()) {
    spdlog::warn("[Server] function '{}' called when server was not active", signature);
    return;
  }
  for (size_t i = 0; i < player.skills().size(); ++i) {
    if (pick(i)) RestartCooldown(player, i);
  }
}

void OnTargetSetIndicatorViaPosition(Player& player, Vec2 pos) { SetIndicatorViaPosition(player, pos); }

void OnTargetSetIndicator(Player& player, Vec2 point) {
  Entity* aimed = player.target();
  if (player.isLocalPlayer() && aimed && aimed->kind() == EntityKind::Npc)
    SetIndicatorViaPosition(player, point);
}

void OnRpcLaunchAnim(Player& player, std::string anim) {
  if (player.animator) player.animator->SetTrigger(anim);
  // The attack faces its target for a moment, then the walk's facing is back.
  if (anim.find("Attack") != std::string::npos) player.StartRoutine(player.ResetInAttack());
}

}  // namespace

float ItemCooldownLeft(const Player& player, const std::string& cooldownCategory) {
  const double* end = player.itemCooldowns.Find(GetStableHashCode(cooldownCategory));
  if (!end) return 0;
  // The subtraction is made in double and only the small remainder becomes a float: an end of
  // 100.5 at time 98 gives 2.5. An end equal to now already counts as over.
  const double now = player.NetworkTime();
  return now >= *end ? 0.f : static_cast<float>(*end - now);
}

void TryUseSkill(Player& player, int32_t skillIndex) {
  const Skill* skill = SkillAt(player, skillIndex);
  if (skill && player.CastCheckSelf(*skill) && player.CastCheckTarget(*skill))
    player.Send(CmdUseSkill, skillIndex);
}

void TryUseSpell(Player& player, int32_t indexOffset) {
  // Only the offset is sent, and UseSpellRule adds the class the server knows. The target check is
  // left to that rule too, so the server may still refuse a spell sent from here.
  const Skill* skill = SkillAt(player, indexOffset + player.currentClass * Player::kSkillsPerClass);
  if (skill && player.CastCheckSelf(*skill)) player.Send(CmdUseSpell, indexOffset);
}

void SwitchClass(Player& player, uint8_t chooseClass) {
  player.Send(CmdSetClass, chooseClass);
  // Shown at once; the setter runs the class hook, which refreshes what the class shows.
  player.currentClass = chooseClass;
}

int32_t GetSkillIndexByName(const Player& player, const std::string& name) {
  const SyncListSkill& skills = player.skills();
  for (size_t i = 0; i < skills.size(); ++i) {
    const ScriptableSkill* data = Catalogues::Get().FindSkill(skills[i].hash);
    if (data && data->name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

void SetIndicatorViaPosition(Player& player, Vec2 pos) {
  GameObject* marker = Marker(player);
  if (!marker) return;
  // Detached before it is placed, or a marker that followed an object would go on moving with it.
  marker->transform().SetParent(nullptr);
  marker->transform().SetPosition(Vec3(WorldToCellCenterClient(pos), 0));
}

void SetIndicatorViaParent(Player& player, GameObject& parent) {
  GameObject* marker = Marker(player);
  if (!marker) return;
  marker->transform().SetParent(&parent.transform());
  marker->transform().SetPosition(parent.transform().position());
}

void ClearIndicatorIfNoParent(Player& player) {
  if (!player.indicator || player.indicator->transform().parent()) return;
  player.scene().Destroy(*player.indicator);
  // Forgotten once destroyed, so the next placement makes a new marker.
  player.indicator = nullptr;
}

const ScriptableSkill* UseSkillRule(Player& player, int32_t skillIndex) {
  if (!Idle(player) || !SkillAt(player, skillIndex)) {
    spdlog::warn("CmdUseSkill from {} ignored: no skill {} to use now", player.gameObject().name(),
                 skillIndex);
    return nullptr;
  }
  // A class skill goes through the same gate as a spell: the class being played, and the special
  // spells only while their class is the current one. The harvesting skills are every class's.
  if (skillIndex < kClassSkillSlots) {
    // Another class's skill lands below 0 or past the last offset. For class 1, skill 6 gives 2
    // and goes to the special gate, while skill 3 gives -1 and skill 9 gives 5, both refused.
    const int32_t offset = skillIndex - player.currentClass * kSpellOffsets;
    if (offset < 0 || offset >= kSpellOffsets || !SpecialAllowed(player, offset)) {
      spdlog::warn("CmdUseSkill from {} ignored: skill {} is not its class's to cast",
                   player.gameObject().name(), skillIndex);
      return nullptr;
    }
  }
  return CastSpell(player, skillIndex);
}

const ScriptableSkill* UseSpellRule(Player& player, int32_t indexOffset) {
  // Unlike UseSkillRule, this asks for a living player and not for Idle, so a spell is not refused
  // here for the state alone.
  if (player.health() < 1) return nullptr;
  if (indexOffset < 0 || indexOffset >= kSpellOffsets || !SpecialAllowed(player, indexOffset)) {
    spdlog::warn("CmdUseSpell from {} ignored: offset {}", player.gameObject().name(), indexOffset);
    return nullptr;
  }
  const int32_t index = indexOffset + player.currentClass * kSpellOffsets;
  const Skill* skill = SkillAt(player, index);
  if (!skill || !player.CastCheckSelf(*skill) || !player.CastCheckTarget(*skill)) return nullptr;
  return CastSpell(player, index);
}

const ScriptableSkill* CastSpell(Player& player, int32_t skillIndex) {
  if (!player.isServer()) {
    spdlog::warn("[Server] function 'void Player::CastSpell(int)' called when server was not active");
    return nullptr;
  }
  const Skill* learned = SkillAt(player, skillIndex);
  if (!learned) return nullptr;
  // A copy, because the cast and the writes below may change the list that learned points into.
  const Skill skill = *learned;
  const ScriptableSkill* data = Catalogues::Get().FindSkill(skill.hash);
  const double now = player.NetworkTime();
  // The refusals all come before the first change, so a failed cast costs neither mana nor
  // cooldown.
  if (!data || !skill.IsReady(now) || !data->CheckSelf(player) || !data->CheckTarget(player)) return nullptr;
  // The cost is taken as the cast found it, before the cast changes what it would be.
  const int32_t cost = data->getManaCost(&player);
  player.CastSkill(skill);
  const double end = now + data->cooldown;
  SyncListSkill& skills = player.owned().skills;
  // The slot is read again after CastSkill, so whatever the cast wrote to it is kept and only the
  // cooldown end is replaced.
  Skill cast = skills[static_cast<size_t>(skillIndex)];
  cast.cooldownEnd = end;
  skills.Set(static_cast<size_t>(skillIndex), cast);
  // A basic attack puts every class's basic attack on the same cooldown: switching class does not
  // give a second blow.
  if (skillIndex % kSpellOffsets == 0) {
    // Index 8 leaves no remainder by 4, so slots 0, 4, 8 and 12 all get the end time of the skill
    // cast, not one from their own definitions. Slots beyond a short list are passed over.
    for (int32_t slot : kBasicAttackSlots) {
      if (static_cast<size_t>(slot) >= skills.size()) continue;
      Skill shared = skills[static_cast<size_t>(slot)];
      shared.cooldownEnd = end;
      skills.Set(static_cast<size_t>(slot), shared);
    }
  }
  player.SetMana(player.mana() - cost);
  return data;
}

void SetUntargetRule(Player& player) { player.SetTarget(nullptr); }

std::optional<Vec2> NpcTeleportRule(Player& player) {
  // The cast gives null both for no target and for a target that is no Npc, so one test below
  // covers the two.
  auto* npc = dynamic_cast<Npc*>(player.target());
  if (player.state() != Entity::kIdle || !npc || npc->health() < 1 || !npc->teleportTo) return std::nullopt;
  if (player.cacheTarget != npc) player.cacheTarget = npc;
  // Only from beside the NPC: a far teleport would skip the walk there.
  if (player.EventTargetTooFarToInteract()) {
    spdlog::warn("CmdNpcTeleport from {} ignored: the NPC is out of reach", player.gameObject().name());
    return std::nullopt;
  }
  if (player.movementManager) player.movementManager->Warp(*npc->teleportTo);
  player.SetTarget(nullptr);
  return npc->teleportTo;
}

void resetCooldowns(Player& player) {
  ResetWhere(player, "void Player::resetCooldowns()", [](size_t) { return true; });
}

void resetCooldownsBasics(Player& player) {
  ResetWhere(player, "void Player::resetCooldownsBasics()",
             [](size_t i) { return i % static_cast<size_t>(kSpellOffsets) == 0; });
}

void resetCooldownsSpecial(Player& player) {
  ResetWhere(player, "void Player::resetCooldownsSpecial()", [&player](size_t i) {
    // Found by definition name, so it does not matter in which slot a special skill lies.
    const ScriptableSkill* data = Catalogues::Get().FindSkill(player.skills()[i].hash);
    if (!data) return false;
    for (const char* name : kSpecialSkills) {
      if (data->name == name) return true;
    }
    return false;
  });
}

void RegisterPlayerActionCalls(CallRegistry& calls) {
  calls.Handle(TargetSetIndicatorViaPosition, &OnTargetSetIndicatorViaPosition);
  calls.Handle(TargetSetIndicator, &OnTargetSetIndicator);
  calls.Handle(RpcLaunchAnim, &OnRpcLaunchAnim);
}

}  // namespace ambrel
