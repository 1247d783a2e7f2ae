// Whether a player may use an item of its inventory, and what using it does: the checks of every
// usable kind with their refusal toasts, the equipment slot search, and the server's part of each
// use. The definitions stay immutable data; these rules take the player they act on. `Use` and
// `UseOutside` run only where a server is active.
#pragma once

#include <cstdint>

namespace ambrel {

class EquipmentItem;
class Player;
class RuneItem;
class TargetProjectileSkill;
class UsableItem;

/// Whether the item in slot `index` may be used now. A refusal with a reason shows its toast (sent to
/// the owner where a server is active).
bool CanUse(const UsableItem& item, Player& player, int32_t index);
/// Server: what using the item in slot `index` does. The caller has asked CanUse.
void Use(const UsableItem& item, Player& player, int32_t index);
/// Server: a rune fired by the rune commands: only its cooldown starts here.
void UseOutside(const RuneItem& rune, Player& player, int32_t index);

/// The first equipment slot that takes the item in slot `index`, else -1.
int32_t FindEquipableSlotFor(const EquipmentItem& item, Player& player, int32_t index);
/// Whether equipment slot `equipmentIndex` takes the item in slot `index`.
bool CanEquip(const EquipmentItem& item, Player& player, int32_t index, int32_t equipmentIndex);

/// Server: one unit of the worn weapon's ammunition leaves the equipment.
void ConsumeRequiredWeaponsAmmo(const TargetProjectileSkill& skill, Player& player);

}  // namespace ambrel
